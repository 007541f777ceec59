# The Windows program, cross-compiled with mingw-w64 from this source tree beside the Linux build, once, in
# the configuration it ships in (MinSizeRel, stripped), with the Wine tests' probe. The Wine tests and the
# benchmark run it from MATRIX_WINDOWS_PROGRAM and MATRIX_WINDOWS_PROBE.
find_program(MATRIX_MINGW_CXX x86_64-w64-mingw32-g++-win32)
if(MATRIX_MINGW_CXX AND BUILD_TESTING)
  set(windows_build_default ON)
else()
  set(windows_build_default OFF)
endif()
option(MATRIX_WINDOWS_BUILD "Cross-compile the Windows program with mingw-w64 and test it under Wine"
  ${windows_build_default})
if(NOT MATRIX_WINDOWS_BUILD)
  return()
endif()

include(ExternalProject)
set(windows_binary_dir ${CMAKE_BINARY_DIR}/windows)
set(MATRIX_WINDOWS_PROGRAM ${windows_binary_dir}/app/matrix-exercise.exe)
set(MATRIX_WINDOWS_PROBE ${windows_binary_dir}/tests/wine/probe/matrix-exercise-probe.exe)
ExternalProject_Add(matrix-exercise-windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${windows_binary_dir}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DBUILD_TESTING=OFF
    -DMATRIX_WINDOWS_PROBES=ON
    -DMATRIX_WERROR=${MATRIX_WERROR}
  INSTALL_COMMAND ""
  # The outer build cannot see the sources the inner one depends on, so the inner build decides each time.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${MATRIX_WINDOWS_PROGRAM} ${MATRIX_WINDOWS_PROBE})
