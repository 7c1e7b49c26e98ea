# How the project's own targets are compiled, spelled for each compiler. The rules link these
# settings publicly, so everything built on them is compiled the same way.
add_library(zensomat_compiler_settings INTERFACE)
target_compile_options(zensomat_compiler_settings INTERFACE
  # Exact numbers depend on every operation rounding where the source says it does: no fused
  # multiply-adds, no fast-math shortcuts.
  "$<$<CXX_COMPILER_ID:GNU,Clang>:-ffp-contract=off;-fno-fast-math>"
  "$<$<CXX_COMPILER_ID:MSVC>:/fp:precise>"
  "$<$<CXX_COMPILER_ID:GNU,Clang>:-Wall;-Wextra;-Wpedantic>"
  # The sources are UTF-8 (German texts, the emoji); MSVC would read them in the system's code page.
  "$<$<CXX_COMPILER_ID:MSVC>:/W4;/permissive-;/utf-8>")

# Optimised whatever the build type: slow references and soak tests in a Debug build.
set(ZENSOMAT_OPTIMISE "$<IF:$<CXX_COMPILER_ID:MSVC>,/O2,-O2>")

# The rules compiled once more as the static library NAME, from the same sources, for fuzzers and
# benchmarks that need them instrumented or on another number back end:
#   zensomat_add_rules_variant(NAME [COMPILE_OPTIONS ...] [COMPILE_DEFINITIONS ...])
# The options stay inside the library; the definitions reach its users, who must see the same
# Extended type.
function(zensomat_add_rules_variant name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMPILE_OPTIONS;COMPILE_DEFINITIONS")
  get_target_property(sources zensomat_rules SOURCES)
  get_target_property(directory zensomat_rules SOURCE_DIR)
  list(TRANSFORM sources PREPEND "${directory}/")
  add_library(${name} STATIC ${sources})
  get_target_property(include_roots zensomat_rules INTERFACE_INCLUDE_DIRECTORIES)
  target_include_directories(${name} PUBLIC ${include_roots})
  target_link_libraries(${name} PUBLIC zensomat_compiler_settings)
  target_compile_options(${name} PRIVATE ${arg_COMPILE_OPTIONS})
  target_compile_definitions(${name} PUBLIC ${arg_COMPILE_DEFINITIONS})
endfunction()
