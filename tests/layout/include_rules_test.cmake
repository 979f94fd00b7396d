# Runs the include rules on the real tree (must pass) and on small trees with one forbidden
# include each (each must fail, naming the file).
function(run_rules root expect_failure name)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${RULES}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "${name}: the rules let it pass")
  endif()
  if(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the rules refused it:\n${err}")
  endif()
  if(expect_failure AND NOT err MATCHES "${name}")
    message(FATAL_ERROR "${name}: the message does not name the file:\n${err}")
  endif()
endfunction()

run_rules("${SOURCE}" FALSE "the tree")

set(cases
    "src/machine/vga_x.cpp|backends/headless/headless.h"
    "src/machine/keys_x.cpp|shell/main_menu.h"
    "src/backends/window/x.cpp|reader/reader_state.h"
    "src/shell/x.cpp|backends/window/window.h"
    "kit/x.cpp|machine/vga.h"
    "formats/x.cpp|kit/formats.h")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 header)
  file(REMOVE_RECURSE "${WORK}")
  foreach(dir formats src/machine src/backends src/screen src/shell src/reader src/game src/info kit)
    file(MAKE_DIRECTORY "${WORK}/${dir}")
  endforeach()
  file(WRITE "${WORK}/${file}" "#include \"${header}\"\n")
  run_rules("${WORK}" TRUE "${file}")
endforeach()
