# The browser build (configured with emcmake, see the web preset and scripts/web-build.sh): the
# machine, the web backend and the magazine, from the same folders and targets as the desktop.
# The demo issue and the catalogue compiler are host tools, taken from a host build.
set(ZORBANT_HOST_BUILD "" CACHE PATH "A host build of Zorbant with the demo issue built")
set(ZORBANT_ISSUE_DIR "${ZORBANT_HOST_BUILD}/issue" CACHE PATH "The issue preloaded into the page")
set(ZORBANT_HOST_CATALOGUE_TOOL "${ZORBANT_HOST_BUILD}/src/shell/zorbant_make_catalogue")
foreach(needed "${ZORBANT_HOST_CATALOGUE_TOOL}" "${ZORBANT_ISSUE_DIR}/pics")
  if(NOT EXISTS "${needed}")
    message(FATAL_ERROR "${needed} is missing: build the host build first (scripts/web-build.sh does)")
  endif()
endforeach()

# Code size matters more than speed here: the page loads it.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

foreach(dir formats src/machine src/backends src/screen src/reader src/game src/info src/shell
            web)
  add_subdirectory(${dir})
endforeach()
