# The build's identity, which each module carries and its loader compares with its own: what the layouts of
# the types that cross into the modules depend on.

# matrix_abi_flags(OUT FLAG...): of the compiler flags given, those that change how C++ lays out or passes
# what crosses: the C++ library's debug mode and ABI (-D_GLIBCXX_DEBUG, -D_GLIBCXX_USE_CXX11_ABI), the
# target's options (-m32, -mabi=...), the C++ ABI's version, packed structures, short enums and wchar_t.
# Flags that only name places of this machine (-ffile-prefix-map=...) are left out, so that a build in another
# folder has the same identity and the packages stay reproducible.
function(matrix_abi_flags out)
  set(kept)
  set(option_of_next "")
  foreach(flag IN LISTS ARGN)
    # -D and -U may stand apart from the macro they name.
    set(flag "${option_of_next}${flag}")
    set(option_of_next "")
    if(flag STREQUAL "-D" OR flag STREQUAL "-U")
      set(option_of_next "${flag}")
    elseif(flag MATCHES "^-[DU]_GLIBCXX_|^-m|^-fabi-version=|^-fpack-struct|^-fshort-(enums|wchar)$")
      list(APPEND kept "${flag}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# matrix_build_identity(OUT HEADER...): a hash of the version, the compiler, the flags of this folder's C++
# compilations that change the ABI, and the headers (relative to the top folder) that declare the types that
# cross. The same source, compiler and flags give the same identity.
function(matrix_build_identity out)
  separate_arguments(flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS}")
  if(CMAKE_BUILD_TYPE)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
    separate_arguments(build_type_flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS_${build_type}}")
    list(APPEND flags ${build_type_flags})
  endif()
  get_directory_property(options COMPILE_OPTIONS)
  get_directory_property(definitions COMPILE_DEFINITIONS)
  list(TRANSFORM definitions PREPEND -D)
  matrix_abi_flags(abi_flags ${flags} ${options} ${definitions})

  set(sources "${PROJECT_VERSION} ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${abi_flags}")
  foreach(header IN LISTS ARGN)
    file(SHA256 ${PROJECT_SOURCE_DIR}/${header} header_hash)
    string(APPEND sources " ${header_hash}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${header})
  endforeach()
  string(SHA256 identity "${sources}")
  set(${out} ${identity} PARENT_SCOPE)
endfunction()
