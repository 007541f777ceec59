// Implements native.h by loading the FLTK back end, a module installed with the program, the first time
// the window system is needed. The dialogue before it pays nothing for FLTK and X, and it runs to its end
// on a machine that lacks them. Linux's own here: the program's file found through /proc/self/exe (macOS
// has _NSGetExecutablePath, the BSDs sysctl), and the ELF files of the program and the module.
#include "forms/native.h"

#include "forms/fltk/native_fltk_module.h"
#include "forms/resources.h"
#include "runtime/diagnostics.h"
#include "runtime/exception.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace native {
namespace {

const ModuleFunctions* loaded_module = nullptr;

// The module's place is fixed relative to the program's own file, never looked up in a search path.
std::filesystem::path ModulePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw Exception("cannot show the window: cannot find the program's own file: " + error.message());
    return (program.parent_path() / MATRIX_BACK_END_MODULE).lexically_normal();
}

Exception DamagedModule(const std::filesystem::path& path, const std::string& why)
{
    return Exception("cannot show the window: the module " + path.string() + " is damaged: " + why);
}

Exception ModuleFileError(const std::string& what, const std::filesystem::path& path)
{
    return Exception("cannot show the window: cannot " + what + " " + path.string() + ": " + std::strerror(errno));
}

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path) : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (descriptor_ < 0)
            throw ModuleFileError("open", path);
        struct stat status = {};
        if (fstat(descriptor_, &status) != 0) {
            const Exception error = ModuleFileError("read the length of", path);
            close(descriptor_);
            throw error;
        }
        length_ = static_cast<std::uint64_t>(status.st_size);
    }
    ~OpenFile() { close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::uint64_t Length() const { return length_; }
    // Reads `size` bytes at `offset`; false if the file ends before them, or they cannot be read.
    bool ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const
    {
        return pread(descriptor_, buffer, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
    }

private:
    int descriptor_;
    std::uint64_t length_ = 0;
};

// The end of `length` bytes at `offset`, or the largest value if it is past what a file can hold.
std::uint64_t EndOf(std::uint64_t offset, std::uint64_t length)
{
    return offset > UINT64_MAX - length ? UINT64_MAX : offset + length;
}

// The program's own ELF header, which the linker places at the start of the program's first segment.
extern "C" const ElfW(Ehdr) __ehdr_start;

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
    std::string words = ident[EI_CLASS] == ELFCLASS32 ? "32-bit" : ident[EI_CLASS] == ELFCLASS64 ? "64-bit" : "unknown-size";
    words += ident[EI_DATA] == ELFDATA2LSB ? " little-endian " : ident[EI_DATA] == ELFDATA2MSB ? " big-endian " : " ";
    for (const MachineName& known : kNames)
        if (known.machine == machine)
            return words + known.name;
    return words + "machine " + std::to_string(machine);
}

// A module is loaded only into a program of its own word size, byte order and machine. The fields that say
// so come first in every ELF header, whatever its class, so they are read before the rest.
void CheckModuleMachine(const std::filesystem::path& path, const OpenFile& file)
{
    ElfW(Ehdr) header = {};
    if (!file.ReadAt(&header, offsetof(ElfW(Ehdr), e_version), 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        throw DamagedModule(path, "it has no ELF header");
    const ElfW(Ehdr)& program = __ehdr_start;
    const bool same_order = header.e_ident[EI_DATA] == program.e_ident[EI_DATA];
    const ElfW(Half) machine = same_order ? header.e_machine : __builtin_bswap16(header.e_machine);
    if (header.e_ident[EI_CLASS] != program.e_ident[EI_CLASS] || !same_order || machine != program.e_machine)
        throw Exception("cannot show the window: the module " + path.string() + " is for another machine (" +
                        MachineOf(header.e_ident, machine) + "), not this program's (" +
                        MachineOf(program.e_ident, program.e_machine) + ")");
}

ElfW(Ehdr) ReadHeader(const std::filesystem::path& path, const OpenFile& file)
{
    ElfW(Ehdr) header = {};
    if (!file.ReadAt(&header, sizeof header, 0) || header.e_phentsize != sizeof(ElfW(Phdr)))
        throw DamagedModule(path, "its ELF header is cut short or names no program headers");
    return header;
}

// The segments that the module's program headers describe.
std::vector<ElfW(Phdr)> ReadSegments(const std::filesystem::path& path, const OpenFile& file, const ElfW(Ehdr)& header)
{
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    const std::size_t size = segments.size() * sizeof(ElfW(Phdr));
    if (!file.ReadAt(segments.data(), size, header.e_phoff))
        throw DamagedModule(path, "it is " + std::to_string(file.Length()) + " bytes long, and its program headers end at " +
                                      std::to_string(EndOf(header.e_phoff, size)));
    return segments;
}

// dlopen maps the module's segments from its file, and touching a page past the end of a file cut short
// ends the process with SIGBUS. The ELF headers say how long the file must be: as long as each segment
// to load and the section headers, which the linker writes last.
void CheckModuleLength(const std::filesystem::path& path, const OpenFile& file, const ElfW(Ehdr)& header,
                       const std::vector<ElfW(Phdr)>& segments)
{
    std::uint64_t needed = EndOf(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize);
    for (const ElfW(Phdr)& segment : segments)
        if (segment.p_type == PT_LOAD)
            needed = std::max(needed, EndOf(segment.p_offset, segment.p_filesz));
    const std::uint64_t length = file.Length();
    if (length < needed)
        throw DamagedModule(path, "it is " + std::to_string(length) + " bytes long, and its ELF headers need " +
                                      std::to_string(needed));
}

// True if the notes of one segment, each a header, an owner's name and a descriptor padded to the
// segment's alignment, hold the program's own build identity note.
bool HoldsBuildIdentity(const std::vector<unsigned char>& notes, std::uint64_t alignment)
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
            return false;
        at += static_cast<std::size_t>(length);
    }
    return false;
}

// A module of another build, even one whose every function looks the same, may lay out what crosses
// differently; it is refused before dlopen runs any of its code.
void CheckModuleBuild(const std::filesystem::path& path, const OpenFile& file, const std::vector<ElfW(Phdr)>& segments)
{
    constexpr std::uint64_t kMostNoteBytes = 65536;  // far more than the linker writes, far less than memory
    for (const ElfW(Phdr)& segment : segments) {
        if (segment.p_type != PT_NOTE || segment.p_filesz > kMostNoteBytes)
            continue;
        std::vector<unsigned char> notes(segment.p_filesz);
        if (file.ReadAt(notes.data(), notes.size(), segment.p_offset) && HoldsBuildIdentity(notes, segment.p_align))
            return;
    }
    throw Exception("cannot show the window: the module " + path.string() +
                    " was built for another version of the program");
}

void CheckModuleFile(const std::filesystem::path& path)
{
    const OpenFile file(path);
    CheckModuleMachine(path, file);
    const ElfW(Ehdr) header = ReadHeader(path, file);
    const std::vector<ElfW(Phdr)> segments = ReadSegments(path, file, header);
    CheckModuleLength(path, file, header, segments);
    CheckModuleBuild(path, file, segments);
}

const ModuleFunctions& LoadModule()
{
    if (loaded_module)
        return *loaded_module;
    const std::filesystem::path path = ModulePath();
    CheckModuleFile(path);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw Exception(std::string("cannot show the window: ") + dlerror());
    const void* functions = dlsym(module, NATIVE_FLTK_MODULE_TABLE);
    if (!functions)
        throw Exception(std::string("cannot show the window: ") + dlerror());
    loaded_module = static_cast<const ModuleFunctions*>(functions);
    return *loaded_module;
}

}  // namespace

// The module decodes the icon; its bytes are among the resources the program carries. Its error messages
// go through the program's own reporting, which knows whether the dialogue left a line open.
void RunUntilClosed(const FormView& form)
{
    LoadModule().run_until_closed(form, forms::ResourceBytes(form.icon_resource), runtime::ReportError);
}

void AlertIfDisplayOpen(const std::string& message)
{
    // Only the module opens a display; before it is loaded there is none.
    if (loaded_module)
        loaded_module->alert_if_display_open(message);
}

}  // namespace native
