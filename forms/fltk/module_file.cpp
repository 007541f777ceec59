// Implements module_file.h: the module's ELF headers and notes read with pread, never mapped, before dlopen.
#include "forms/fltk/module_file.h"

#include "runtime/character_set.h"
#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace module_file {
namespace {

using runtime::Translatable;
using runtime::Translated;

// A reason to refuse the module, thrown from the check that finds it to RefusalOf.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Refusal Damaged(const std::filesystem::path& path, const std::string& why)
{
    return Refusal(Translated("the module {1} is damaged: {2}", {path.string(), why}));
}

// MESSAGE, in English, names the path as {1} and errno's words as {2}.
Refusal FileError(const char* message, const std::filesystem::path& path)
{
    const std::string reason = runtime::ErrnoText(errno);
    return Refusal(Translated(message, {path.string(), reason}));
}

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path)
        : path_(path), descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (descriptor_ < 0)
            throw FileError(Translatable("cannot open {1}: {2}"), path);
        struct stat status = {};
        if (fstat(descriptor_, &status) != 0) {
            const Refusal error = FileError(Translatable("cannot read the length of {1}: {2}"), path);
            close(descriptor_);
            throw error;
        }
        length_ = static_cast<std::uint64_t>(status.st_size);
    }
    ~OpenFile() { close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::uint64_t Length() const { return length_; }
    // Reads `size` bytes at `offset`; false if the file ends before them. A read that fails is refused with
    // the system's words.
    bool ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const
    {
        const ssize_t count = pread(descriptor_, buffer, size, static_cast<off_t>(offset));
        if (count < 0)
            throw FileError(Translatable("cannot read {1}: {2}"), path_);
        return static_cast<std::size_t>(count) == size;
    }

private:
    std::filesystem::path path_;
    int descriptor_;
    std::uint64_t length_ = 0;
};

// The end of `length` bytes at `offset`, or the largest value if it is past what a file can hold.
std::uint64_t EndOf(std::uint64_t offset, std::uint64_t length)
{
    return offset > UINT64_MAX - length ? UINT64_MAX : offset + length;
}

// The ELF header of the calling file, the program or a module, which the linker places at the start of its
// first segment.
extern "C" [[gnu::visibility("hidden")]] const ElfW(Ehdr) __ehdr_start;

// The machine an ELF file is for, in the words of its header; the common machines by name.
std::string MachineOf(const unsigned char* ident, ElfW(Half) machine)
{
    struct MachineName {
        ElfW(Half) machine;
        const char* name;
    };
    constexpr MachineName kNames[] = {
        {EM_386, "x86"}, {EM_X86_64, "x86-64"}, {EM_ARM, "ARM"}, {EM_AARCH64, "AArch64"}, {EM_RISCV, "RISC-V"},
    };
    std::string words = ident[EI_CLASS] == ELFCLASS32   ? "32-bit"
                        : ident[EI_CLASS] == ELFCLASS64 ? "64-bit"
                                                        : Translated("unknown-size");
    words += ident[EI_DATA] == ELFDATA2LSB ? " little-endian " : ident[EI_DATA] == ELFDATA2MSB ? " big-endian " : " ";
    for (const MachineName& known : kNames)
        if (known.machine == machine)
            return words + known.name;
    return words + Translated("machine {1}", {std::to_string(machine)});
}

// A module is loaded only into a process of its own word size, byte order and machine. The fields that say
// so come first in every ELF header, whatever its class, so they are read before the rest.
void CheckMachine(const std::filesystem::path& path, const OpenFile& file)
{
    ElfW(Ehdr) header = {};
    if (!file.ReadAt(&header, offsetof(ElfW(Ehdr), e_version), 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        throw Damaged(path, Translated("it has no ELF header"));
    const ElfW(Ehdr)& own = __ehdr_start;
    const bool same_order = header.e_ident[EI_DATA] == own.e_ident[EI_DATA];
    const ElfW(Half) machine = same_order ? header.e_machine : __builtin_bswap16(header.e_machine);
    if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] || !same_order || machine != own.e_machine)
        throw Refusal(Translated("the module {1} is for another machine ({2}), not this program's ({3})",
                                 {path.string(), MachineOf(header.e_ident, machine),
                                  MachineOf(own.e_ident, own.e_machine)}));
}

// The ELF header, of this program's word size and byte order, as CheckMachine found it.
ElfW(Ehdr) ReadHeader(const std::filesystem::path& path, const OpenFile& file)
{
    ElfW(Ehdr) header = {};
    if (!file.ReadAt(&header, sizeof header, 0))
        throw Damaged(path, Translated("its ELF header is cut short"));
    if (header.e_phentsize != sizeof(ElfW(Phdr)))
        throw Damaged(path, Translated("its program headers are {1} bytes each, not {2}",
                                       {std::to_string(header.e_phentsize), std::to_string(sizeof(ElfW(Phdr)))}));
    return header;
}

// The segments that the module's program headers describe.
std::vector<ElfW(Phdr)> ReadSegments(const std::filesystem::path& path, const OpenFile& file, const ElfW(Ehdr)& header)
{
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    const std::size_t size = segments.size() * sizeof(ElfW(Phdr));
    if (!file.ReadAt(segments.data(), size, header.e_phoff))
        throw Damaged(path, Translated("it is {1} bytes long, and its program headers end at {2}",
                                       {std::to_string(file.Length()), std::to_string(EndOf(header.e_phoff, size))}));
    return segments;
}

// dlopen maps the module's segments from its file, and touching a page past the end of a file cut short
// ends the process with SIGBUS. The ELF headers say how long the file must be: as long as each segment
// (those to load, and the notes that CheckBuild reads) and the section headers, which the linker writes last.
void CheckLength(const std::filesystem::path& path, const OpenFile& file, const ElfW(Ehdr)& header,
                 const std::vector<ElfW(Phdr)>& segments)
{
    std::uint64_t needed = EndOf(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize);
    for (const ElfW(Phdr)& segment : segments)
        needed = std::max(needed, EndOf(segment.p_offset, segment.p_filesz));
    const std::uint64_t length = file.Length();
    if (length < needed)
        throw Damaged(path, Translated("it is {1} bytes long, and its ELF headers need {2}",
                                       {std::to_string(length), std::to_string(needed)}));
}

// True if the notes of one segment, each a header, an owner's name and a descriptor padded to the
// segment's alignment, hold this build's identity note; a note that runs past its segment is damage.
bool HoldsBuildIdentity(const std::filesystem::path& path, const std::vector<unsigned char>& notes,
                        std::uint64_t alignment)
{
    const std::uint64_t unit = alignment == 8 ? 8 : 4;
    const auto padded = [unit](std::uint64_t length) { return (length + unit - 1) / unit * unit; };
    std::size_t at = 0;
    while (notes.size() - at >= sizeof(ElfW(Nhdr))) {
        if (notes.size() - at >= sizeof kBuildIdentityNote &&
            std::memcmp(&notes[at], &kBuildIdentityNote, sizeof kBuildIdentityNote) == 0)
            return true;
        ElfW(Nhdr) note = {};
        std::memcpy(&note, &notes[at], sizeof note);
        const std::uint64_t length = sizeof note + padded(note.n_namesz) + padded(note.n_descsz);
        if (length > notes.size() - at)
            throw Damaged(path,
                          Translated("a note at byte {1} of its notes runs past their end", {std::to_string(at)}));
        at += static_cast<std::size_t>(length);
    }
    return false;
}

// A module of another build, even one whose every function looks the same, may lay out what crosses
// differently; it is refused before dlopen runs any of its code.
void CheckBuild(const std::filesystem::path& path, const OpenFile& file, const std::vector<ElfW(Phdr)>& segments)
{
    constexpr std::uint64_t kMostNoteBytes = 65536;  // far more than the linker writes, far less than memory
    for (const ElfW(Phdr)& segment : segments) {
        if (segment.p_type != PT_NOTE)
            continue;
        if (segment.p_filesz > kMostNoteBytes)
            throw Damaged(path, Translated("a segment of notes is {1} bytes long, more than {2}",
                                           {std::to_string(segment.p_filesz), std::to_string(kMostNoteBytes)}));
        std::vector<unsigned char> notes(segment.p_filesz);
        // CheckLength found the file long enough: one that ends before its notes now was cut meanwhile.
        if (!file.ReadAt(notes.data(), notes.size(), segment.p_offset))
            throw Damaged(path, Translated("it ends before its notes"));
        if (HoldsBuildIdentity(path, notes, segment.p_align))
            return;
    }
    throw Refusal(Translated("the module {1} was built for another version of the program", {path.string()}));
}

}  // namespace

std::optional<std::string> RefusalOf(const std::filesystem::path& path)
{
    try {
        const OpenFile file(path);
        CheckMachine(path, file);
        const ElfW(Ehdr) header = ReadHeader(path, file);
        const std::vector<ElfW(Phdr)> segments = ReadSegments(path, file, header);
        CheckLength(path, file, header, segments);
        CheckBuild(path, file, segments);
    } catch (const Refusal& refusal) {
        return refusal.what();
    }
    return std::nullopt;
}

const void* LoadTable(const std::filesystem::path& path, const char* table_name, std::string& refusal)
{
    if (const std::optional<std::string> refused = RefusalOf(path)) {
        refusal = *refused;
        return nullptr;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const void* table = module ? dlsym(module, table_name) : nullptr;
    if (!table) {
        // dlerror has no words where the module defines the table's name as the address 0.
        const char* error = dlerror();
        refusal = error ? runtime::Utf8OfLocaleText(error)
                        : Translated("the module {1} exports {2} as a null address", {path.string(), table_name});
        if (module)
            dlclose(module);
    }
    return table;
}

}  // namespace module_file
