# mingw-w64.cmake: the cross build for 64-bit Windows with Debian's mingw-w64
# (g++-mingw-w64-x86-64-posix: GCC's POSIX thread model, for std::thread and
# std::mutex). Programs are linked statically, so that they need no MinGW
# runtime DLLs beside them, and with binmode.o, so that the standard streams
# and every file open in binary mode: text written with \n stays \n, byte for
# byte as on Linux. The cross-built tests run under wine (wine_run, with a wine prefix of the build tree's own).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static /usr/${triple}/lib/binmode.o")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run ${CMAKE_BINARY_DIR}/wine)
# Eigen is headers only, the same for every target: Debian's own.
set(Eigen3_DIR /usr/share/eigen3/cmake CACHE PATH "Eigen's CMake package, headers only")
