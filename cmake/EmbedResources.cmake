# embed_resources(TARGET NAME FILE [NAME FILE ...]): compiles the files into TARGET as named resources,
# for forms::ResourceBytes on platforms without a resource section of their own.
set(EMBED_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/write_embedded_resources.cmake)

function(embed_resources target)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(pairs "")
  set(files "")
  while(ARGN)
    list(POP_FRONT ARGN name file)
    get_filename_component(file ${file} ABSOLUTE)
    list(APPEND pairs "${name}=${file}")
    list(APPEND files ${file})
  endwhile()
  string(REPLACE ";" "|" pairs "${pairs}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DRESOURCES=${pairs}" -P ${EMBED_RESOURCES_SCRIPT}
    DEPENDS ${files} ${EMBED_RESOURCES_SCRIPT}
    COMMENT "Embedding resources in ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
