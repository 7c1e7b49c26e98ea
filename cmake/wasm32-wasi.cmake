# The rules for the browser: Debian's clang-14 for wasm32-wasi, with wasi-libc and libc++ from
# Debian's wasm32 packages. Test programs are WASI commands run by node (web/wasm/run-wasi.mjs).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(ZENSOMAT_WASM_TARGET wasm32-unknown-wasi)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET ${ZENSOMAT_WASM_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${ZENSOMAT_WASM_TARGET})
set(CMAKE_AR llvm-ar-14 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-14 CACHE FILEPATH "")

# wasm32 has no exceptions in clang-14, and Debian's libc++ for it is built without them. WASI has
# no dup(), so GoogleTest cannot capture its own output streams there; it must not throw either.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -DGTEST_HAS_STREAM_REDIRECTION=0 -DGTEST_HAS_EXCEPTIONS=0")
# Room for the test programs' stacks of gtest objects; the default is 64 KiB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,stack-size=1048576")

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest and gtest_discover_tests start every test program through node's WASI.
set(CMAKE_CROSSCOMPILING_EMULATOR node;--no-warnings;${CMAKE_CURRENT_LIST_DIR}/../web/wasm/run-wasi.mjs)
