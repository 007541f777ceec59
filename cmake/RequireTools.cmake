# require_tools(WHAT PACKAGES SKIP TOOL...): stops the configuration when a TOOL is not on the PATH, naming
# the missing ones, the Debian PACKAGES that bring them and the SKIP option that does without WHAT.
function(require_tools what packages skip)
  set(missing "")
  foreach(tool IN LISTS ARGN)
    find_program(MATRIX_HAS_${tool} ${tool})
    if(NOT MATRIX_HAS_${tool})
      list(APPEND missing ${tool})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "${what} need ${missing} (Debian packages ${packages}); install them, or configure "
      "with ${skip}.")
  endif()
endfunction()
