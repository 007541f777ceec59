# Runs a command with <TRANSCRIPT>.in piped to its standard input and its standard output written to <ACTUAL>.
# Passes when it exits with EXIT_STATUS, its standard output equals <TRANSCRIPT>.out byte for byte, its
# standard error holds no sanitizer report and, where <TRANSCRIPT>.err exists, contains that file's text.
# Usage: cmake -DTRANSCRIPT=<dir>/<case> -DACTUAL=<file> -DEXIT_STATUS=<n> -P run_transcript.cmake
#              -- <command> [<argument>...]
cmake_minimum_required(VERSION 3.25)

set(command)
set(past_separator FALSE)
math(EXPR last_argument "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last_argument})
  if(past_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(past_separator TRUE)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "no command to run after --")
endif()
if(NOT DEFINED EXIT_STATUS)
  message(FATAL_ERROR "EXIT_STATUS, the expected exit status, is not set")
endif()
if(NOT EXISTS "${TRANSCRIPT}.in" OR NOT EXISTS "${TRANSCRIPT}.out")
  message(FATAL_ERROR "'${TRANSCRIPT}' needs both a .in and a .out file")
endif()

get_filename_component(actual_dir "${ACTUAL}" DIRECTORY)
file(MAKE_DIRECTORY "${actual_dir}")
# A pipe rather than a file redirect, as when a user pipes input in; the bound keeps a hang from
# waiting on CTest's own timeout.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E cat "${TRANSCRIPT}.in"
  COMMAND ${command}
  OUTPUT_FILE "${ACTUAL}"
  ERROR_VARIABLE diagnostics
  RESULTS_VARIABLE statuses
  TIMEOUT 20)

list(GET statuses -1 status)
if(NOT status STREQUAL EXIT_STATUS)
  message(SEND_ERROR "exit status: ${status}, expected ${EXIT_STATUS}\nstandard error:\n${diagnostics}")
endif()
# A sanitizer's exit status can equal the expected one, so its report is looked for as well.
if(diagnostics MATCHES "Sanitizer|runtime error: ")
  message(SEND_ERROR "sanitizer report on standard error:\n${diagnostics}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${ACTUAL}" "${TRANSCRIPT}.out"
                RESULT_VARIABLE output_differs)
if(output_differs)
  file(READ "${ACTUAL}" actual_output)
  file(READ "${TRANSCRIPT}.out" expected_output)
  message(SEND_ERROR "standard output differs from ${TRANSCRIPT}.out\n"
                     "expected:\n${expected_output}\n"
                     "actual (kept in ${ACTUAL}):\n${actual_output}")
endif()

if(EXISTS "${TRANSCRIPT}.err")
  file(READ "${TRANSCRIPT}.err" expected_diagnostic)
  string(FIND "${diagnostics}" "${expected_diagnostic}" found_at)
  if(found_at EQUAL -1)
    message(SEND_ERROR "standard error lacks the text of ${TRANSCRIPT}.err\n"
                       "expected:\n${expected_diagnostic}\nactual:\n${diagnostics}")
  endif()
endif()
