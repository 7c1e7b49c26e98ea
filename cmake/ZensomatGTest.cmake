# GoogleTest for the tests. Debian packages it for the host only, so a cross build compiles it
# from the packaged sources (/usr/src/googletest) for the target instead.
if(CMAKE_CROSSCOMPILING)
  set(ZENSOMAT_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZENSOMAT_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest asks for exceptions; a target without them (wasm32) gets it built without.
  if(CMAKE_CXX_FLAGS MATCHES "-fno-exceptions")
    foreach(library gtest gtest_main)
      target_compile_options(${library} PRIVATE -fno-exceptions)
    endforeach()
  endif()
  # The names find_package(GTest) gives.
  foreach(library gtest gtest_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
