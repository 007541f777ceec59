/*
 * Checks module_file::RefusalOf and module_file::LoadTable against a sample module whose path is
 * the SAMPLE_MODULE macro. The helpers load the module into a byte vector and copy ELF structures
 * out of it and back into it by file offset. The table of damages pairs an edit of those bytes
 * with the refusal it must bring; one test applies each edit to a fresh copy, writes that to a
 * scratch folder and compares the message. The other tests cover paths that cannot be read and
 * symbols looked up in the undamaged module.
 */
#include "forms/fltk/module_file.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    // Opening truncates, so one path can serve every damage in turn: a shorter copy keeps no tail
    // of the longer one before it.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own for the files of one test, gone with it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string name = (std::filesystem::path(testing::TempDir()) / "module_file_test.XXXXXX").string();
        // mkdtemp replaces the six X's inside `name` itself, so path_ can be set only after it
        // succeeds.
        if (!mkdtemp(name.data()))
            throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
        path_ = name;
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    // Not copyable: two objects would own one folder, and the first to go would remove it under
    // the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Throws where the `size` bytes at `offset` are not all in `bytes`: a test's damage past the sample's end.
void CheckInside(const Bytes& bytes, std::uint64_t offset, std::size_t size)
{
    // The offset is checked first so that the subtraction cannot wrap; offset + size could, with
    // an offset taken from a header.
    if (offset > bytes.size() || size > bytes.size() - offset)
        throw std::out_of_range("byte " + std::to_string(offset) + " is past the end of the sample module");
}

// Copies the value out instead of casting the pointer, as an offset in the file need not be
// aligned for T. T must be trivially copyable.
template <typename T>
T At(const Bytes& bytes, std::uint64_t offset)
{
    CheckInside(bytes, offset, sizeof(T));
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Overwrites in place and does not lengthen the vector; a damage that needs a longer file resizes
// it itself.
template <typename T>
void Put(Bytes& bytes, std::uint64_t offset, const T& value)
{
    CheckInside(bytes, offset, sizeof value);
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

ElfW(Ehdr) HeaderOf(const Bytes& module) { return At<ElfW(Ehdr)>(module, 0); }

// The place of a program header in the file: in a 64-bit module with e_phoff 64, header 2 is at 64
// + 2 * 56 = 176.
std::uint64_t SegmentOffset(const Bytes& module, std::size_t index)
{
    return HeaderOf(module).e_phoff + index * sizeof(ElfW(Phdr));
}

std::vector<ElfW(Phdr)> SegmentsOf(const Bytes& module)
{
    std::vector<ElfW(Phdr)> segments;
    for (std::size_t i = 0; i < HeaderOf(module).e_phnum; ++i)
        segments.push_back(At<ElfW(Phdr)>(module, SegmentOffset(module, i)));
    return segments;
}

// Where this build's identity note starts in the module's file.
std::uint64_t IdentityNoteOffset(const Bytes& module)
{
    // The whole note linked into this test is searched for, so it is found only in a module that
    // carries the same identity.
    const auto* note = reinterpret_cast<const unsigned char*>(&module_file::kBuildIdentityNote);
    const auto found = std::search(module.begin(), module.end(), note, note + sizeof module_file::kBuildIdentityNote);
    if (found == module.end())
        throw std::runtime_error("the sample module has no identity note");
    return static_cast<std::uint64_t>(found - module.begin());
}

// The index of the segment of notes that holds the identity note.
std::size_t IdentityNoteSegment(const Bytes& module)
{
    const std::uint64_t note = IdentityNoteOffset(module);
    const std::vector<ElfW(Phdr)> segments = SegmentsOf(module);
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (segments[i].p_type == PT_NOTE && note >= segments[i].p_offset &&
            note < segments[i].p_offset + segments[i].p_filesz)
            return i;
    throw std::runtime_error("the sample module's identity note is in no segment of notes");
}

// Counts p_filesz, not p_memsz, since the zero-filled tail of a segment takes no room in the file.
// Gives 0 when nothing is loaded.
std::uint64_t LoadedEnd(const Bytes& module)
{
    std::uint64_t end = 0;
    for (const ElfW(Phdr)& segment : SegmentsOf(module))
        if (segment.p_type == PT_LOAD)
            end = std::max(end, segment.p_offset + segment.p_filesz);
    return end;
}

struct Damage {
    const char* name;
    void (*damage)(Bytes& module);
    const char* refusal;  // a pattern (fnmatch(3): * stands for any text) of what follows "the module PATH "
};

// The lengths are left as patterns because they depend on how the sample was built.
const char* const kCutShort = "is damaged: it is * bytes long, and its ELF headers need *";

const Damage kDamages[] = {
    {"cut to its first byte", [](Bytes& m) { m.resize(1); }, "is damaged: it has no ELF header"},
    {"cut within its ELF header", [](Bytes& m) { m.resize(sizeof(ElfW(Ehdr)) - 1); },
     "is damaged: its ELF header is cut short"},
    {"cut by one byte", [](Bytes& m) { m.pop_back(); }, kCutShort},
    {"without section headers, cut in its segments",
     [](Bytes& m) {
         ElfW(Ehdr) header = HeaderOf(m);
         header.e_shoff = 0;
         header.e_shnum = 0;
         header.e_shstrndx = 0;
         Put(m, 0, header);
         // With no section headers claimed, only the segments can need more bytes than the file
         // has, and half of the loaded end falls short of the last one.
         m.resize(LoadedEnd(m) / 2);
     },
     kCutShort},
    {"with program headers of another size",
     [](Bytes& m) {
         // 100 is the size of neither a 32-bit program header (32 bytes) nor a 64-bit one (56).
         ElfW(Ehdr) header = HeaderOf(m);
         header.e_phentsize = 100;
         Put(m, 0, header);
     },
     "is damaged: its program headers are 100 bytes each, not *"},
    // The machine's number written in the other byte order too: only the byte order says it is not ours.
    {"of the other byte order",
     [](Bytes& m) {
         ElfW(Ehdr) header = HeaderOf(m);
         header.e_ident[EI_DATA] = header.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
         // For example, x86-64's 0x003E becomes 0x3E00, which reads as 0x003E again in the flipped
         // order.
         header.e_machine = __builtin_bswap16(header.e_machine);
         Put(m, 0, header);
     },
     "is for another machine (*-bit *-endian *), not this program's (*-bit *-endian *)"},
    {"with its notes past its end",
     [](Bytes& m) {
         // The index is found before the edit, because the search relies on the p_offset that is
         // about to change.
         const std::size_t index = IdentityNoteSegment(m);
         ElfW(Phdr) notes = SegmentsOf(m)[index];
         notes.p_offset = m.size();
         Put(m, SegmentOffset(m, index), notes);
     },
     kCutShort},
    {"with a segment of notes longer than any",
     [](Bytes& m) {
         const std::size_t index = IdentityNoteSegment(m);
         ElfW(Phdr) notes = SegmentsOf(m)[index];
         notes.p_filesz = 70000;
         Put(m, SegmentOffset(m, index), notes);
         // Lengthens the file to hold the claimed 70000 bytes, so that the segment's size is
         // refused and not a file cut short. With notes at byte 800 it needs 70800 bytes; the max
         // keeps a longer file whole.
         m.resize(std::max<std::uint64_t>(m.size(), notes.p_offset + notes.p_filesz));
     },
     "is damaged: a segment of notes is 70000 bytes long, more than 65536"},
    {"with a note whose name's size runs past its segment",
     [](Bytes& m) { Put(m, IdentityNoteOffset(m), ElfW(Word){0xFFFFFFF0}); },
     "is damaged: a note at byte * of its notes runs past their end"},
    {"with another build's identity", [](Bytes& m) { m[IdentityNoteOffset(m) + 28] ^= 1; },
     "was built for another version of the program"},
};

TEST(ModuleFile, RefusesADamagedModuleWithItsReason)
{
    const Bytes sample = ReadFile(SAMPLE_MODULE);
    // The untouched sample must pass first, or a refusal below would not show that the damage
    // caused it.
    ASSERT_EQ(std::nullopt, module_file::RefusalOf(SAMPLE_MODULE));
    const ScratchFolder scratch;
    const std::filesystem::path copy = scratch.Path() / "module.so";
    for (const Damage& c : kDamages) {
        SCOPED_TRACE(c.name);
        Bytes damaged = sample;
        c.damage(damaged);
        WriteFile(copy, damaged);
        const std::string prefix = "the module " + copy.string() + " ";
        // A copy accepted by mistake becomes "(none)", which fails the prefix check with a
        // readable message.
        const std::string refusal = module_file::RefusalOf(copy).value_or("(none)");
        // The path is compared literally, as it could hold characters special to fnmatch. It must
        // be an ASSERT: substr below throws when the refusal is shorter than the prefix.
        ASSERT_EQ(prefix, refusal.substr(0, prefix.size())) << refusal;
        EXPECT_EQ(0, fnmatch(c.refusal, refusal.substr(prefix.size()).c_str(), 0)) << refusal;
    }
}

TEST(ModuleFile, RefusesAFileThatCannotBeRead)
{
    const ScratchFolder scratch;
    const std::filesystem::path missing = scratch.Path() / "missing.so";
    EXPECT_EQ("cannot open " + missing.string() + ": No such file or directory", module_file::RefusalOf(missing));
    // A folder can be opened for reading but not read, so this reaches the failure after the one
    // for a missing file.
    EXPECT_EQ("cannot read " + scratch.Path().string() + ": Is a directory", module_file::RefusalOf(scratch.Path()));
}

TEST(ModuleFile, LoadsTheTableOrSaysWhyNot)
{
    std::string refusal;
    const void* table = module_file::LoadTable(SAMPLE_MODULE, "sample_module_table", refusal);
    // Stops the test here on null, since the next line reads through the pointer.
    ASSERT_NE(nullptr, table) << refusal;
    EXPECT_EQ(1, *static_cast<const int*>(table));

    EXPECT_EQ(nullptr, module_file::LoadTable(SAMPLE_MODULE, "no_such_table", refusal));
    EXPECT_NE(std::string::npos, refusal.find("undefined symbol: no_such_table")) << refusal;

    // This name is defined, with the address 0, so the refusal has to differ from the one for an
    // undefined symbol.
    EXPECT_EQ(nullptr, module_file::LoadTable(SAMPLE_MODULE, "sample_module_null", refusal));
    EXPECT_EQ("the module " SAMPLE_MODULE " exports sample_module_null as a null address", refusal);
}

}  // namespace
