# Shared part of the two MinGW-w64 toolchains. The posix thread model gives std::thread and std::mutex.
set(CMAKE_C_COMPILER ${VELLORAN_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELLORAN_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELLORAN_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VELLORAN_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Link the compiler's runtime statically so the modules need nothing but Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
