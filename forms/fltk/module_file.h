// A module's file checked, then loaded, for the program's loader of the FLTK module and the FLTK module's
// loader of the accessibility module alike, and the build identity note each module carries.
//
// dlopen trusts the file it is given: a file cut short ends the process with SIGBUS, and a module of another
// machine or build fails late or, worse, runs with other layouts of what crosses. The ELF headers and the note
// say so before any of the module's code runs.
#pragma once

#include <link.h>

#include <filesystem>
#include <optional>
#include <string>

namespace module_file {

// An ELF note, as a module's file holds it: the header, then the owner's name and the descriptor, each
// padded to four bytes. The descriptor is MATRIX_BUILD_IDENTITY, which the build derives from what the
// layouts of the types that cross into the modules depend on.
struct BuildIdentityNote {
    ElfW(Nhdr) header;
    char owner[(sizeof MATRIX_PROGRAM_NAME + 3) / 4 * 4];
    char identity[(sizeof MATRIX_BUILD_IDENTITY + 3) / 4 * 4];
};

static_assert(sizeof(BuildIdentityNote) ==
              sizeof(ElfW(Nhdr)) + sizeof BuildIdentityNote::owner + sizeof BuildIdentityNote::identity,
              "a note has no padding but that of its name and descriptor");

inline constexpr BuildIdentityNote kBuildIdentityNote = {
    {sizeof MATRIX_PROGRAM_NAME, sizeof BuildIdentityNote::identity, NT_VERSION},
    MATRIX_PROGRAM_NAME,
    MATRIX_BUILD_IDENTITY,
};

// Why the file at `path` must not be loaded into this process, in words that follow "cannot ...: " in a
// message (it cannot be read, it is cut short of what its ELF headers describe or its headers or notes are
// damaged, it is for another word size, byte order or machine than the file that calls this, or it lacks this
// build's identity note); nothing if it may be. It reads the file and never maps or runs any of it.
std::optional<std::string> RefusalOf(const std::filesystem::path& path);

// The table that the module at `path` exports as `table_name`. Null, with `refusal` saying why as RefusalOf
// does, when RefusalOf refuses the file, or when dlopen or dlsym fails; a module without the table is closed
// again.
//
// The file is checked through a descriptor of its own, and dlopen opens it again by its path, so a file put in
// its place between the two would be loaded unchecked. That gap does not matter: whoever may write the
// module's folder (root for a package, the user for a build or an install in the home folder) can put any
// code there before the check as well, and the check is against accidents (a file cut short, or left by
// another build), which do not fall in a gap of microseconds; an upgrade that replaces the file while the
// program runs does so before the check, which then refuses a module of another build. Loading the checked
// descriptor (/proc/self/fd/N) instead would give the module that name, where the FLTK module finds its own
// folder, and the accessibility module beside it, through dladdr.
const void* LoadTable(const std::filesystem::path& path, const char* table_name, std::string& refusal);

}  // namespace module_file
