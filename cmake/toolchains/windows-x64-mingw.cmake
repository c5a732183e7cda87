# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix threads, which std::thread needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HALVEK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HALVEK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HALVEK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${HALVEK_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot and the codecs we built into it; programs
# (juceaide among them) and JUCE's own CMake package are the build machine's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${HALVEK_MINGW_TRIPLE} ${HALVEK_WINDOWS_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# zlib's static archive, not its DLL's import library: a module imports only Windows' own DLLs.
set(ZLIB_USE_STATIC_LIBS ON)

# JUCE's larger translation units exceed the default COFF section count.
set(CMAKE_CXX_FLAGS_INIT "-Wa,-mbig-obj")
# The C, C++ and threads runtimes linked in, so a module needs no MinGW DLL next to it.
# Release builds ship without symbols, as Windows binaries do. No link time in the headers: the same sources
# link to the same bytes.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
    set(CMAKE_${kind}_LINKER_FLAGS_RELEASE_INIT "-s")
endforeach()
