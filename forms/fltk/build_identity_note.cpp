// The build's identity, in a note of each module's file, where its loader reads it before it loads the module.
#include "forms/fltk/module_file.h"

[[gnu::section(".note." MATRIX_PROGRAM_NAME), gnu::used, gnu::aligned(4)]] static const module_file::BuildIdentityNote
    kModuleBuildIdentity = module_file::kBuildIdentityNote;
