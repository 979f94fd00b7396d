# Fails the configure step when a file includes across a boundary the layout forbids:
#   src/machine/   the PC: includes only machine/ and formats/
#   src/backends/  include machine/, formats/ and their own backends/; never the magazine
#   the magazine (src/screen, shell, reader, game, info): machine/ and formats/, never a backend
#   kit/           formats/ and kit/ only, nothing of src/
#   formats/       only formats/
# Run at every configure; also as a script on another tree (the layout test does this):
#   cmake -DROOT=DIR -P cmake/include_rules.cmake
if(DEFINED ROOT)
  set(zorbant_root "${ROOT}")
else()
  set(zorbant_root "${PROJECT_SOURCE_DIR}")
endif()
set(zorbant_magazine_dirs screen shell reader game info)

function(zorbant_check_includes folder allowed_pattern description)
  file(GLOB_RECURSE sources "${zorbant_root}/${folder}/*.cpp" "${zorbant_root}/${folder}/*.h")
  set(violations "")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(NOT header MATCHES "${allowed_pattern}")
        file(RELATIVE_PATH rel "${zorbant_root}" "${source}")
        list(APPEND violations "${rel} includes ${header}")
      endif()
    endforeach()
  endforeach()
  if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "${description}:\n  ${text}")
  endif()
endfunction()

zorbant_check_includes(formats "^formats/" "formats/ includes something outside formats/")
zorbant_check_includes(src/machine "^(machine|formats)/"
                       "src/machine/ includes a backend or the magazine")
zorbant_check_includes(src/backends "^(machine|formats|backends)/"
                       "src/backends/ includes the magazine")
foreach(dir ${zorbant_magazine_dirs})
  zorbant_check_includes(src/${dir} "^(machine|formats|screen|shell|reader|game|info)/"
                         "src/${dir}/ includes a backend or the program's front end")
endforeach()
zorbant_check_includes(kit "^(kit|formats)/"
                       "kit/ includes the program's sources")
