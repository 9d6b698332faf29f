# Pending-events check, run as a script:
#   cmake -DSOURCE_DIR=<tree>/src -P pending_events_check.cmake
#
# Waiting window events run through platform::ui::DejaCorrerEventos only: it
# keeps user input queued while a field's check on leaving runs. Any other
# processEvents call under SOURCE_DIR (a comment's mention aside) is printed as
#   <file>:<line>: processEvents outside platform/ui/pending_events.cpp
# and the script fails when there is one.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "pending-events check: SOURCE_DIR (the src folder) is not a folder: '${SOURCE_DIR}'")
endif()

set(_routine "platform/ui/pending_events.cpp")
if(NOT EXISTS "${SOURCE_DIR}/${_routine}")
  message(FATAL_ERROR "pending-events check: ${_routine} is missing under '${SOURCE_DIR}'")
endif()

file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT _files)
set(_faults 0)

foreach(_file IN LISTS _files)
  if(_file STREQUAL _routine)
    continue()
  endif()
  # One list element a line: the code's semicolons and square brackets (which
  # group list elements) are kept out of it.
  file(READ "${SOURCE_DIR}/${_file}" _text)
  string(REPLACE ";" "," _text "${_text}")
  string(REPLACE "[" "(" _text "${_text}")
  string(REPLACE "]" ")" _text "${_text}")
  string(REPLACE "\n" ";" _lines "${_text}")
  set(_number 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _number "${_number} + 1")
    # What follows "//" is a comment (a URL in a string would only hide a call
    # written after it on the same line).
    string(FIND "${_line}" "//" _comment)
    if(_comment GREATER_EQUAL 0)
      string(SUBSTRING "${_line}" 0 ${_comment} _line)
    endif()
    if(_line MATCHES "processEvents")
      message("${_file}:${_number}: processEvents outside ${_routine}")
      math(EXPR _faults "${_faults} + 1")
    endif()
  endforeach()
endforeach()

if(_faults GREATER 0)
  message(FATAL_ERROR "pending-events check: ${_faults} fault(s)")
endif()
message("pending-events check: ok")
