# Adds the probe (probe.cpp) to the Windows build, which includes this file at the end of its project() call:
# the Wine tests pass it as CMAKE_PROJECT_matrix-exercise_INCLUDE. The probe's target is defined once the
# top-level CMakeLists.txt has run, so that it is built with the program's settings and links its libraries.
# It carries the program's own resources, to look them up as the program does.
function(add_probe)
  set(program_resources ${PROJECT_SOURCE_DIR}/app/resources.rc)
  add_executable(matrix-exercise-probe ${PROJECT_SOURCE_DIR}/tests/wine/probe/probe.cpp ${program_resources})
  target_link_libraries(matrix-exercise-probe PRIVATE forms forms_native)
  target_compile_options(matrix-exercise-probe PRIVATE ${MATRIX_WARNINGS})
  # The files the resource script reads, as the program's folder lists them.
  get_source_file_property(resource_files ${program_resources} DIRECTORY ${PROJECT_SOURCE_DIR}/app OBJECT_DEPENDS)
  set_source_files_properties(${program_resources} PROPERTIES OBJECT_DEPENDS "${resource_files}")
endfunction()
cmake_language(DEFER CALL add_probe)
