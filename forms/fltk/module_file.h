// A module's file checked, then loaded, for the program's loader of the FLTK module and the FLTK module's
// loader of the accessibility module alike, and the build identity note each module carries.
//
// dlopen trusts the file it is given: a file cut short ends the process with SIGBUS, and a module of another
// machine or build fails late or, worse, runs with other layouts of what crosses. The ELF headers and the note
// say so before any of the module's code runs.
#pragma once

#include <link.h>

#include <filesystem>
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

// The table that the module at `path` exports as `table_name`. Null, with `refusal` saying why in words that
// follow "cannot ...: " in a message, when the file must not be loaded into this process (it cannot be read,
// it is cut short of what its ELF headers describe, it is for another word size, byte order or machine than
// the file that calls this, or it lacks this build's identity note), or when dlopen or dlsym fails; a module
// without the table is closed again.
const void* LoadTable(const std::filesystem::path& path, const char* table_name, std::string& refusal);

}  // namespace module_file
