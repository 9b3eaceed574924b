# Cross build for 64-bit Windows with Debian's mingw-w64 compilers (the POSIX-threads flavour, which
# has std::thread and std::mutex), the test programs run under Wine:
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Only the plain C++ cores and their tests are built (there is no Qt for Windows on Debian).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(qv_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${qv_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${qv_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${qv_triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${qv_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C and C++ runtimes and the threads library go into each program: it runs without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# ctest runs each test program through Wine.
find_program(QV_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(QV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QV_WINE})
endif()
