# Widget check of the voucher engines, run as a script:
#   cmake -DSOURCE_DIR=<tree>/src -P engine_widgets_check.cmake
#
# The voucher engines (the files of vouchers/numbering, totals, cmn_cptes and
# stock, the dialogs' folders aside) take cell tables and plain values and
# hand back amounts and flags; what a window shows of them is done in the
# window's files named below. Any other engine file that includes a Qt header
# or a widget header of this tree is printed as
#   <file>:<line>: engine file includes <header>
# and the script fails when there is one.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "engine widgets check: SOURCE_DIR (the src folder) is not a folder: '${SOURCE_DIR}'")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# The window's side of the engines.
set(_window_files
    vouchers/totals/totals_holder_form.h
    vouchers/totals/totals_holder_form.cpp
    vouchers/totals/totals_display.cpp
    vouchers/cmn_cptes/charges.cpp
    vouchers/cmn_cptes/chooser_request.cpp
    vouchers/cmn_cptes/edit_boxes.cpp
    vouchers/cmn_cptes/grid_layouts.cpp
    vouchers/cmn_cptes/status_details.cpp
    vouchers/stock/lot_requests.cpp
    vouchers/stock/stock_posting_notice.cpp)
# The widget headers of this tree.
set(_widget_headers
    "^platform/ui/flex_grid\\.h$"
    "^session/window_setup\\.h$"
    "^session/progress_notice\\.h$"
    "^vouchers/totals/totals_holder_form\\.h$"
    "^vouchers/dialogs/"
    "^vouchers/stock/dialogs/")

file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/vouchers/numbering/*" "${SOURCE_DIR}/vouchers/totals/*" "${SOURCE_DIR}/vouchers/cmn_cptes/*"
     "${SOURCE_DIR}/vouchers/stock/*" "${SOURCE_DIR}/vouchers/cmn_cptes.h")
list(FILTER _files INCLUDE REGEX "\\.(h|cpp)$")
list(FILTER _files EXCLUDE REGEX "^vouchers/stock/dialogs/")
list(SORT _files)
set(_faults 0)
set(_count 0)

foreach(_file IN LISTS _files)
  if(_file IN_LIST _window_files)
    continue()
  endif()
  math(EXPR _count "${_count} + 1")
  file(STRINGS "${SOURCE_DIR}/${_file}" _lines)
  set(_n 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _n "${_n} + 1")
    if(_line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Q[^>]*)>")
      message("${_file}:${_n}: engine file includes <${CMAKE_MATCH_1}>")
      math(EXPR _faults "${_faults} + 1")
    elseif(_line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(_header "${CMAKE_MATCH_1}")
      foreach(_widget IN LISTS _widget_headers)
        if(_header MATCHES "${_widget}")
          message("${_file}:${_n}: engine file includes ${_header}")
          math(EXPR _faults "${_faults} + 1")
          break()
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(_faults GREATER 0)
  message(FATAL_ERROR "engine widgets check: ${_faults} fault(s)")
endif()
message("engine widgets check: ${_count} engine files, none includes a widget")
