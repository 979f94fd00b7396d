# The Windows build (MinGW-w64, cmake/mingw-w64.cmake): the machine, the headless backend, the
# Win32 backend and the magazine, from the same folders and targets as the desktop, in one
# statically linked zorbant.exe. The demo issue is made by host tools: scripts/windows-build.sh
# packs it from a host build. The toolkit is left out: libpng and libimagequant have no MinGW
# builds in Debian.

# Screenshots through zlib (libz-mingw-w64-dev), written as libpng writes them on the desktop.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

# Nothing to ship beside the program: the C and C++ run-times and winpthread go in; the release
# leaves the symbols out (a quarter of the size).
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
# -O2 as the desktop's RelWithDebInfo: at -O3 this GCC (12) warns falsely of overlapping copies
# inside std::string.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# Unicode throughout: the wide-character Windows API, file names in any script.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# The program finds its issue in the folder beside zorbant.exe, as the zip unpacks it.
set(ZORBANT_DEMO_ISSUE_DIR "")
set(ZORBANT_INSTALLED_ISSUE_DIR "")

foreach(dir formats src/machine src/backends src/screen src/reader src/game src/info src/shell
            src/app)
  add_subdirectory(${dir})
endforeach()

# The Win32 backend's own tests, run under Wine by the host build (windows.unit), with
# GoogleTest compiled here from Debian's sources (libgtest-dev ships them).
if(ZORBANT_TESTS AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  add_subdirectory(tests/win32)
endif()

include(cmake/include_rules.cmake)
