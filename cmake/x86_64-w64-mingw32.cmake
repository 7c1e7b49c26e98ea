# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the posix thread model, which
# std::thread and Qt need); programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The Qt for Windows that scripts/cross-windows.sh builds, when the build names it; try_compile's
# projects read this file again and must see the same roots.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZENSOMAT_WINDOWS_QT_DIR)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(ZENSOMAT_WINDOWS_QT_DIR)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZENSOMAT_WINDOWS_QT_DIR})
endif()

# Libraries and headers from the Windows roots only; build tools (moc, rcc, uic) from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest and gtest_discover_tests start every test program through this.
if(ZENSOMAT_WINDOWS_QT_DIR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh;${ZENSOMAT_WINDOWS_QT_DIR})
endif()
