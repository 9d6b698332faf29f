# Source files compiled in batches, each batch one compile: the headers they
# share are parsed, and the inline code they share generated, once per batch
# instead of once per file, which halves a target's compile time or better.
# Files that cannot share a batch (a file-local name another file defines too,
# a per-file compile definition) are listed in the folder's
# unity_exclusions.cmake; scripts/unity-clashes finds them.

# Returns in `out` the sources `target` compiles: the batch files, written into
# the build folder, and the excluded files (`excluded` names the list variable,
# paths relative to `root`). A batch names its files relative to `root` (an
# include folder of the target), so that its text, and what a compiler cache
# keys it by, reads alike in every clone. The batched files stay in the target
# as headers, for editors and for AUTOMOC.
function(quendaril_unity_sources out target root excluded)
  set(_excluidos ${${excluded}})
  list(TRANSFORM _excluidos PREPEND ${root}/)
  set(_batch)
  set(_batches)
  set(_alone)
  set(_n 0)
  foreach(_src IN LISTS ARGN)
    if(NOT _src MATCHES "\\.cpp$")
      continue()
    endif()
    if(_src IN_LIST _excluidos)
      list(APPEND _alone ${_src})
      continue()
    endif()
    file(RELATIVE_PATH _rel ${root} ${_src})
    string(APPEND _batch "#include \"${_rel}\"\n")
    math(EXPR _n "${_n} + 1")
    list(LENGTH _batches _i)
    math(EXPR _full "${_n} % 20")
    if(_full EQUAL 0)
      file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${_i}.cpp CONTENT "${_batch}")
      list(APPEND _batches ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${_i}.cpp)
      set(_batch)
    endif()
  endforeach()
  if(_batch)
    list(LENGTH _batches _i)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${_i}.cpp CONTENT "${_batch}")
    list(APPEND _batches ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${_i}.cpp)
  endif()
  set(_cpp ${ARGN})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  set_source_files_properties(${_cpp} PROPERTIES HEADER_FILE_ONLY ON)
  if(_alone)
    set_source_files_properties(${_alone} PROPERTIES HEADER_FILE_ONLY OFF)
  endif()
  set(${out} ${_batches} ${ARGN} PARENT_SCOPE)
endfunction()
