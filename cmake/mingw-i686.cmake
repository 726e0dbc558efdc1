# Cross-build for 32-bit Windows with Debian's mingw-w64; the test programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The -posix compilers: the default ones come without std::thread and std::mutex.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Each program is one file that needs only Windows' own DLLs: the C, C++ and thread runtimes
# are linked in, since Windows (and a plain Wine prefix) has none of them. The linker's time
# stamp in the file header is left at zero, so that two builds of one commit are the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# A release program ships without its symbol table, a third of its size otherwise.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# The libraries come from mingw/: the header-only ones as the build machine has them, and
# GoogleTest built from Debian's sources for Windows.
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw CACHE PATH "CLI11's package file" FORCE)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw CACHE PATH "nlohmann-json's package file"
    FORCE)
set(CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/mingw)

# Every test program, and the test discovery at build time, runs under Wine in the build's
# own prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/wine-run.sh
                                  ${CMAKE_BINARY_DIR}/wineprefix)
