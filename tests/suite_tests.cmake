# One ctest test per group of GoogleTest suites: ctest starts each program once
# per group (`--gtest_filter=A.*:B.*:...`) instead of once per suite. A test
# program's start and its first window (Qt, fonts, the platform plugin, the X
# server of the display tests) cost more than most of its suites: started once
# per suite, the quick suites spent about a third of their CPU on it. Suites
# that fit in one test are packed, in the order the program lists them, into
# groups of about 30 seconds ("<prefix>:<first suite>..<last suite>", or
# "<prefix>:<suite>" for a group of one); a group runs its suites one after the
# other in one process, as a whole run of the program does, so a test leaves
# nothing behind that the next one could meet.
#
# A suite listed in suite_costs.txt (its seconds in a whole run, written by
# scripts/test-costs) costs those seconds, and runs in as many shards as keep
# each under about 30 of them ("<prefix>:<suite>#<n>", GoogleTest's sharding),
# so that no single suite holds the end of a run on two cores: the clerk
# walks, whose tests take seconds each, then start first and spread over the
# cores. A suite not listed took less than 5 seconds and counts 2 (a new suite
# counts so too until the file is written again). Costlier tests are started
# first. Each test program's tests carry its label ("items", "vouchers", ...).
# The display tests run each program through the virtual display's launcher
# (LAUNCHER), on the xcb platform (PLATFORM).
#
# Included from tests/CMakeLists.txt, where `quendaril_suite_tests` registers a
# program; run as a script (-P) after each link, it lists the program's suites
# and writes the ctest file that names them.

if(CMAKE_SCRIPT_MODE_FILE)
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(
    COMMAND "${EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKDIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE _listado
    RESULT_VARIABLE _resultado)
  if(NOT _resultado EQUAL 0)
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${_resultado}):\n${_listado}")
  endif()
  # Measured seconds of the slow suites: "<prefix>:<suite> <seconds>".
  if(EXISTS "${COSTS}")
    file(STRINGS "${COSTS}" _medidas REGEX "^[^#]")
    foreach(_medida IN LISTS _medidas)
      if(_medida MATCHES "^([^ ]+) +([0-9]+)")
        set(_segundos ${CMAKE_MATCH_2})
        string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" _clave)
        set(_segundos_${_clave} ${_segundos})
      endif()
    endforeach()
  endif()
  # A parameter's text may hold ';' or an unmatched bracket: either would
  # split or join the lines below and leave suites unregistered.
  string(REPLACE ";" "" _listado "${_listado}")
  string(REPLACE "[" "" _listado "${_listado}")
  string(REPLACE "]" "" _listado "${_listado}")
  string(REPLACE "\n" ";" _lineas "${_listado}")
  set(_script "")
  set(_suites "")
  foreach(_linea IN LISTS _lineas)
    # Suite lines start at the margin and end in '.', a type parameter's
    # comment after it; test lines are indented.
    if(_linea MATCHES "^[^ ]" AND _linea MATCHES "^([^ #]+)\\.( *#.*)?$")
      set(_suite "${CMAKE_MATCH_1}")
      list(APPEND _suites "${_suite}")
      set(_cuenta_${_suite} 0)
    elseif(_linea MATCHES "^  [^ ]" AND DEFINED _suite)
      math(EXPR _cuenta_${_suite} "${_cuenta_${_suite}} + 1")
    endif()
  endforeach()
  if(NOT PLATFORM)
    set(PLATFORM offscreen)
  endif()
  set(_orden "[==[${EXE}]==]")
  if(LAUNCHER)
    set(_orden "[==[${LAUNCHER}]==] ${_orden}")
  endif()
  # The seconds a group of suites may hold; a suite not measured took less
  # than 5 in a whole run.
  set(_tope_grupo 30)
  set(_sin_medir 2)
  set(_grupo "")
  set(_costo_grupo 0)
  # One ctest test: the program run with a filter and its environment.
  macro(_agrega_prueba nombre filtro entorno costo)
    string(APPEND _script
      "add_test([==[${nombre}]==] ${_orden} [==[--gtest_filter=${filtro}]==])\n"
      "set_tests_properties([==[${nombre}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
      " ENVIRONMENT [==[QT_QPA_PLATFORM=${PLATFORM}${entorno}]==] COST ${costo} LABELS [==[${PREFIX}]==])\n")
  endmacro()
  # Writes the pending group as one test and empties it.
  macro(_cierra_grupo)
    list(LENGTH _grupo _n_grupo)
    if(_n_grupo GREATER 0)
      list(GET _grupo 0 _primera)
      list(GET _grupo -1 _ultima_suite)
      if(_n_grupo EQUAL 1)
        set(_nombre "${PREFIX}:${_primera}")
      else()
        set(_nombre "${PREFIX}:${_primera}..${_ultima_suite}")
      endif()
      list(TRANSFORM _grupo APPEND ".*" OUTPUT_VARIABLE _filtro)
      string(REPLACE ";" ":" _filtro "${_filtro}")
      _agrega_prueba("${_nombre}" "${_filtro}" "" ${_costo_grupo})
    endif()
    set(_grupo "")
    set(_costo_grupo 0)
  endmacro()
  foreach(_suite IN LISTS _suites)
    if(EXCLUDE AND _suite MATCHES "${EXCLUDE}")
      continue()
    endif()
    set(_cuenta ${_cuenta_${_suite}})
    set(_partes 1)
    set(_costo_total ${_sin_medir})
    string(MAKE_C_IDENTIFIER "${PREFIX}:${_suite}" _clave)
    if(DEFINED _segundos_${_clave})
      set(_costo_total ${_segundos_${_clave}})
      math(EXPR _partes "(${_costo_total} + 29) / 30")
      if(_partes GREATER _cuenta)
        set(_partes ${_cuenta})
      endif()
    endif()
    if(_partes LESS 2)
      math(EXPR _con_esta "${_costo_grupo} + ${_costo_total}")
      if(_con_esta GREATER _tope_grupo)
        _cierra_grupo()
      endif()
      list(APPEND _grupo "${_suite}")
      math(EXPR _costo_grupo "${_costo_grupo} + ${_costo_total}")
    else()
      math(EXPR _ultima "${_partes} - 1")
      math(EXPR _costo "${_costo_total} / ${_partes}")
      foreach(_i RANGE ${_ultima})
        math(EXPR _n "${_i} + 1")
        _agrega_prueba("${PREFIX}:${_suite}#${_n}" "${_suite}.*"
                       ";GTEST_TOTAL_SHARDS=${_partes};GTEST_SHARD_INDEX=${_i}" ${_costo})
      endforeach()
    endif()
  endforeach()
  _cierra_grupo()
  if(_script STREQUAL "")
    message(FATAL_ERROR "${EXE} lists no test suite")
  endif()
  file(WRITE "${OUT}" "${_script}")
  return()
endif()

# Registers `target`'s suites with ctest, named "<prefix>:<suite>". LAUNCHER
# runs the program, PLATFORM is its Qt platform (default offscreen); the suites
# that match EXCLUDE are left to the caller.
function(quendaril_suite_tests target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 _arg "" "LAUNCHER;PLATFORM;EXCLUDE" "")
  set(_salida "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${_salida}"
    COMMAND "${CMAKE_COMMAND}" -D "EXE=$<TARGET_FILE:${target}>" -D "PREFIX=${prefix}"
            -D "WORKDIR=${CMAKE_CURRENT_BINARY_DIR}" -D "OUT=${_salida}"
            -D "COSTS=${CMAKE_CURRENT_SOURCE_DIR}/suite_costs.txt"
            -D "LAUNCHER=${_arg_LAUNCHER}" -D "PLATFORM=${_arg_PLATFORM}" -D "EXCLUDE=${_arg_EXCLUDE}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    VERBATIM)
  # The measured costs shape the shards: a change lists the suites again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/suite_costs.txt"
                                                             "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  set(_incluye "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(WRITE "${_incluye}"
    "if(EXISTS [==[${_salida}]==])\n"
    "  include([==[${_salida}]==])\n"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_incluye}")
endfunction()
