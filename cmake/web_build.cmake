# The browser build (configured with emcmake, see the web preset and scripts/web-build.sh): the
# machine, the web backend and the magazine, from the same folders and targets as the desktop.
# The demo issue is made by host tools, taken from a host build; the page reads its catalog.txt
# like every other file of it.
set(ZORBANT_HOST_BUILD "" CACHE PATH "A host build of Zorbant with the demo issue built")
set(ZORBANT_ISSUE_DIR "${ZORBANT_HOST_BUILD}/issue" CACHE PATH "The issue preloaded into the page")
foreach(needed "${ZORBANT_ISSUE_DIR}/pics" "${ZORBANT_ISSUE_DIR}/catalog.txt")
  if(NOT EXISTS "${needed}")
    message(FATAL_ERROR "${needed} is missing: build the host build first (scripts/web-build.sh does)")
  endif()
endforeach()

# Code size matters more than speed here: the page loads it. Link-time optimisation drops and
# merges across the libraries (a sixth of the code). Nothing in this build throws or catches: the
# machine's halt and a fresh start jump back to the start of the run (backends/web/halt_web.cpp),
# and what the libraries would throw ends the program as it did with exceptions left on.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG -flto")
add_compile_options(-fno-exceptions)

foreach(dir formats src/machine src/backends src/screen src/reader src/game src/info src/shell
            web)
  add_subdirectory(${dir})
endforeach()
