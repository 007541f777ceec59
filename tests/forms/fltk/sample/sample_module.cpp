// A module as the program's loaders expect one, for the tests of its file's check: this build's identity note
// (build_identity_note.cpp, linked beside this), a table, and a name defined as the address 0.
extern "C" [[gnu::visibility("default")]] const int sample_module_table = 1;

asm(".globl sample_module_null\n"
    ".set sample_module_null, 0");
