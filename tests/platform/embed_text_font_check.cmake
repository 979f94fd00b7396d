# Checks the text font's embedding: rows become bytes with the leftmost pixel in the top bit,
# comments and blank lines are skipped (also between a glyph's rows), a missing font gives blank
# glyphs, and a line that is neither a row nor a glyph header stops the build naming the line.
#   cmake -DEMBED=<embed_text_font.cmake> -DWORK=<scratch dir> -P embed_text_font_check.cmake

file(MAKE_DIRECTORY "${WORK}")
set(font "${WORK}/font.txt")
file(WRITE "${font}" "# a test font\n\nglyph 65 A capital\n#.......\n.#......\n\n# a comment between rows\n..#.....\n...#....\n....#...\n.....#..\n......#.\n.......#\n########\n........\n##....##\n#.#.#.#.\nglyph 255 last\n#.......\n........\n........\n........\n........\n........\n........\n........\n........\n........\n........\n.......#\n")

function(embed font out expect_failure)
  execute_process(COMMAND ${CMAKE_COMMAND} -DFONT=${font} -DOUT=${out} -P ${EMBED}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "a bad font was accepted")
  elseif(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "the font was refused: ${error}")
  endif()
  set(embed_error "${error}" PARENT_SCOPE)
endfunction()

embed("${font}" "${WORK}/font.cpp" FALSE)
file(READ "${WORK}/font.cpp" text)
string(REGEX MATCHALL "\\{[0-9, ]*\\}" glyphs "${text}")
list(LENGTH glyphs count)
if(NOT count EQUAL 256)
  message(FATAL_ERROR "expected 256 glyphs, found ${count}")
endif()
list(GET glyphs 65 capital)
if(NOT capital STREQUAL "{128, 64, 32, 16, 8, 4, 2, 1, 255, 0, 195, 170, }")
  message(FATAL_ERROR "glyph 65 is ${capital}")
endif()
list(GET glyphs 255 last)
if(NOT last STREQUAL "{128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, }")
  message(FATAL_ERROR "glyph 255 is ${last}")
endif()
list(GET glyphs 66 untouched)
if(NOT untouched STREQUAL "{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, }")
  message(FATAL_ERROR "glyph 66 is ${untouched}")
endif()

embed("${WORK}/no-such-font.txt" "${WORK}/blank.cpp" FALSE)
file(READ "${WORK}/blank.cpp" blank)
string(REGEX MATCHALL "\\{[0-9, ]*\\}" blank_glyphs "${blank}")
foreach(glyph IN LISTS blank_glyphs)
  if(NOT glyph STREQUAL "{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, }")
    message(FATAL_ERROR "without a font every glyph is blank, not ${glyph}")
  endif()
endforeach()

file(WRITE "${WORK}/bad.txt" "glyph 1 x\n#.......\nnot a row\n")
embed("${WORK}/bad.txt" "${WORK}/bad.cpp" TRUE)
if(NOT embed_error MATCHES "bad.txt:3:")
  message(FATAL_ERROR "the error should name line 3: ${embed_error}")
endif()
