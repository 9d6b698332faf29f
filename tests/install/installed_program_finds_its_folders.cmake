# Installs the build into PREFIX and checks that the installed quendaril-dbinit
# builds a database from the db/ folder installed under PREFIX/share/quendaril.
#   cmake -DBUILD_DIR=<build tree> -DPREFIX=<scratch prefix> -P installed_program_finds_its_folders.cmake
if(NOT BUILD_DIR OR NOT PREFIX)
  message(FATAL_ERROR "BUILD_DIR and PREFIX are required")
endif()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(f bin/quendaril bin/quendaril-dbinit share/quendaril/db/schema share/quendaril/icons/NUEVO.png
          share/quendaril/reports)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${PREFIX}/${f}")
  endif()
endforeach()

# Runs the installed quendaril-dbinit with these arguments; rc, out and err
# come back.
function(dbinit)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=QUENDARIL_DB_DIR --unset=QUENDARIL_CLAVE_CIFRADO
                          "QUENDARIL_HOME=${PREFIX}/home/" "QUENDARIL_INI=${PREFIX}/ini/"
                          "${PREFIX}/bin/quendaril-dbinit" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${PREFIX}/home" "${PREFIX}/ini")
# No QUENDARIL_DB_DIR: the program looks the folder up itself. Data and
# configuration folders of its own: nothing is written outside PREFIX.
dbinit("${PREFIX}/home/check.db")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quendaril-dbinit failed (${rc}): ${out}${err}")
endif()
string(FIND "${out}" "from ${PREFIX}/share/quendaril/db" at)
if(at EQUAL -1)
  message(FATAL_ERROR "quendaril-dbinit did not use the installed db/ folder: ${out}")
endif()
if(NOT EXISTS "${PREFIX}/home/check.db")
  message(FATAL_ERROR "no database written")
endif()
# The demo's voucher forms are copied into the data folder; a form the
# station changed is left as it is on the next run.
foreach(f FacturaB.rpt FCC-A.rpt STK5.rpt)
  if(NOT EXISTS "${PREFIX}/home/${f}")
    message(FATAL_ERROR "the form ${f} was not copied into the data folder: ${out}")
  endif()
endforeach()
file(WRITE "${PREFIX}/home/STK5.rpt" "titulo: Propio\norigen: Drelkamor\n")
dbinit(--if-missing "${PREFIX}/home/check.db")
file(READ "${PREFIX}/home/STK5.rpt" propio)
if(NOT rc EQUAL 0 OR NOT propio STREQUAL "titulo: Propio\norigen: Drelkamor\n")
  message(FATAL_ERROR "a second run replaced the station's form (${rc}): ${out}${err}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "installed program uses ${PREFIX}/share/quendaril/db")
