# An installed zorbant-kit exports the installed demo issue with its real titles, run from a
# directory outside the source checkout, and carries no path to the demo's sources:
#   cmake -DBUILD=<build dir> -DWORK=<scratch dir> -DSOURCE=<checkout> -P installed_export.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/prefix" "${WORK}/elsewhere")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/prefix"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(kit "${WORK}/prefix/bin/zorbant-kit")
file(STRINGS "${kit}" into_checkout REGEX "${SOURCE}/demo")
if(into_checkout)
  message(FATAL_ERROR "the installed zorbant-kit names the demo sources: ${into_checkout}")
endif()
execute_process(COMMAND "${kit}" export "${WORK}/prefix/share/zorbant/issue" -o texts
                        --format text
                WORKING_DIRECTORY "${WORK}/elsewhere" RESULT_VARIABLE exported
                ERROR_VARIABLE errors)
if(NOT exported EQUAL 0)
  message(FATAL_ERROR "the export failed (${exported}): ${errors}")
endif()
file(READ "${WORK}/elsewhere/texts/index.txt" index)
foreach(title "Editorial  [A00-0.txt]" "Zorbanoid" "So werten wir  [C13-0.txt]")
  string(FIND "${index}" "${title}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "index.txt lacks the demo's title '${title}'")
  endif()
endforeach()
string(FIND "${index}" "?" unknown)
if(NOT unknown EQUAL -1)
  message(FATAL_ERROR "index.txt has titles it did not find")
endif()
file(REMOVE_RECURSE "${WORK}")
