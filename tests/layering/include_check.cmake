# Include check, run as a script: cmake -DSOURCE_DIR=<tree>/src -P include_check.cmake
#
# Every #include "x/y.h" of a file under SOURCE_DIR must name a header of its
# own library or of one below it, and, inside items/ and vouchers/, of its own
# folder or of one below it. Each offending line is printed as
#   <file>:<line>: <folder> includes <header> (<folder> may include: ...)
# and the script fails when there is one. A file of a folder the rules below
# do not place is an error too: a new folder gets its place here first.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "include check: SOURCE_DIR (the src folder) is not a folder: '${SOURCE_DIR}'")
endif()

# The libraries, each with what it may include besides itself:
# platform <- database <- session <- controls, lookup <- printing <- items <- vouchers <- app.
set(_libraries platform database session controls lookup printing items vouchers app)
set(_below_platform)
set(_below_database platform)
set(_below_session database platform)
set(_below_controls session database platform)
set(_below_lookup session database platform)
set(_below_printing controls lookup session database platform)
set(_below_items printing controls lookup session database platform)
set(_below_vouchers items printing controls lookup session database platform)
set(_below_app vouchers items printing controls lookup session database platform)

# The libraries whose folders are ordered too, each folder with what it may
# include besides itself.
set(_ordered items vouchers)

# The folders of items/: services <- forms <- the dialogs and tabs the item
# windows open <- window. Quick creation shows the article pictures.
set(_rooms_items services forms components costconfirm pictures pricelistrow variants quickcreate window)
set(_below_items_services)
set(_below_items_forms services)
set(_below_items_components forms services)
set(_below_items_costconfirm forms services)
set(_below_items_pictures forms services)
set(_below_items_pricelistrow forms services)
set(_below_items_variants forms services)
set(_below_items_quickcreate pictures forms services)
set(_below_items_window quickcreate variants pricelistrow pictures costconfirm components forms services)

# The folders of vouchers/: numbering <- totals <- dialogs <- cmn_cptes (the
# shared voucher class) <- stock. A header beside a folder of its name
# (vouchers/cmn_cptes.h) belongs to that folder.
set(_rooms_vouchers numbering totals dialogs cmn_cptes stock)
set(_below_vouchers_numbering)
set(_below_vouchers_totals numbering)
set(_below_vouchers_dialogs totals numbering)
set(_below_vouchers_cmn_cptes dialogs totals numbering)
set(_below_vouchers_stock cmn_cptes dialogs totals numbering)

# The list of what a folder may include, as the messages show it.
function(_may out list)
  if(list)
    string(REPLACE ";" ", " _text "${list}")
  else()
    set(_text "nothing outside itself")
  endif()
  set(${out} "${_text}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT _files)
set(_faults 0)

foreach(_file IN LISTS _files)
  string(REPLACE "/" ";" _parts "${_file}")
  list(LENGTH _parts _depth)
  if(_depth LESS 2)
    continue()  # a file beside the libraries' folders
  endif()
  list(GET _parts 0 _library)
  if(NOT _library IN_LIST _libraries)
    message("${_file}: folder '${_library}' has no place among the libraries")
    math(EXPR _faults "${_faults} + 1")
    continue()
  endif()
  set(_room "")
  if(_library IN_LIST _ordered)
    if(_depth LESS 3)
      # A header beside a folder of its name belongs to that folder.
      list(GET _parts 1 _name)
      string(REGEX REPLACE "\\.h$" "" _room "${_name}")
      if(_room STREQUAL _name OR NOT _room IN_LIST _rooms_${_library})
        message("${_file}: a file of ${_library}/ outside its folders")
        math(EXPR _faults "${_faults} + 1")
        continue()
      endif()
    else()
      list(GET _parts 1 _room)
    endif()
    if(NOT _room IN_LIST _rooms_${_library})
      message("${_file}: folder '${_library}/${_room}' has no place among the folders of ${_library}/")
      math(EXPR _faults "${_faults} + 1")
      continue()
    endif()
  endif()

  file(STRINGS "${SOURCE_DIR}/${_file}" _lines)
  set(_n 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _n "${_n} + 1")
    if(NOT _line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(_header "${CMAKE_MATCH_1}")
    if(NOT _header MATCHES "^([^/]+)/")
      continue()  # not a header of src/ (a generated or system one)
    endif()
    set(_target "${CMAKE_MATCH_1}")
    if(NOT _target IN_LIST _libraries)
      continue()
    endif()
    if(NOT _target STREQUAL _library)
      if(NOT _target IN_LIST _below_${_library})
        _may(_may "${_below_${_library}}")
        message("${_file}:${_n}: ${_library} includes ${_header} (${_library} may include: ${_may})")
        math(EXPR _faults "${_faults} + 1")
      endif()
      continue()
    endif()
    if(_room STREQUAL "")
      continue()
    endif()
    if(_header MATCHES "^${_library}/([^/]+)/")
      set(_to "${CMAKE_MATCH_1}")
    elseif(_header MATCHES "^${_library}/([^/]+)\\.h$" AND CMAKE_MATCH_1 IN_LIST _rooms_${_library})
      set(_to "${CMAKE_MATCH_1}")
    else()
      message("${_file}:${_n}: ${_library}/${_room} includes ${_header}, outside the folders of ${_library}/")
      math(EXPR _faults "${_faults} + 1")
      continue()
    endif()
    if(NOT _to STREQUAL _room AND NOT _to IN_LIST _below_${_library}_${_room})
      _may(_may "${_below_${_library}_${_room}}")
      message("${_file}:${_n}: ${_library}/${_room} includes ${_header} (${_library}/${_room} may include: ${_may})")
      math(EXPR _faults "${_faults} + 1")
    endif()
  endforeach()
endforeach()

if(_faults GREATER 0)
  message(FATAL_ERROR "include check: ${_faults} fault(s) against the layers")
endif()
list(LENGTH _files _count)
message("include check: ${_count} files, every include points down")
