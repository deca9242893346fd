# Cross compiling for 64-bit Windows with the mingw-w64 toolchain
# (Debian: g++-mingw-w64-x86-64). The runtime is linked statically, so the
# programs run on a plain Windows with nothing installed beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRAJECTA_MINGW_PREFIX x86_64-w64-mingw32)
# The POSIX thread model: its runtime has std::thread and std::mutex, which
# the win32 model of Debian's compiler lacks; it is linked in statically too.
set(CMAKE_C_COMPILER ${TRAJECTA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRAJECTA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TRAJECTA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRAJECTA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
