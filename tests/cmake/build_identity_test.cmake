# The flags that the build's identity takes, of those a user or a distribution may set.
# Usage: cmake -P build_identity_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/BuildIdentity.cmake)

matrix_abi_flags(kept -O2 -g -D_GLIBCXX_DEBUG -ffile-prefix-map=OLD=NEW -D _GLIBCXX_USE_CXX11_ABI=0
  -D_FORTIFY_SOURCE=2 -m32 -march=armv7-a -fabi-version=11 -fpack-struct=4 -fshort-enums -fshort-wchar
  -fstack-protector-strong -DNDEBUG -U_GLIBCXX_ASSERTIONS -Wall)
set(expected -D_GLIBCXX_DEBUG -D_GLIBCXX_USE_CXX11_ABI=0 -m32 -march=armv7-a -fabi-version=11 -fpack-struct=4
  -fshort-enums -fshort-wchar -U_GLIBCXX_ASSERTIONS)
if(NOT kept STREQUAL expected)
  message(FATAL_ERROR "the identity takes the flags\n  ${kept}\nexpected\n  ${expected}")
endif()
message(STATUS "PASS")
