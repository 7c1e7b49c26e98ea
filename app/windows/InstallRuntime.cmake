# Run by `cmake --install` (and so by cpack): copies beside zensomat.exe the DLLs that it and its
# plugins import from Qt and the MinGW runtime, and theirs in turn, read from the import tables
# with MinGW's objdump; everything else they import is Windows' own. Set before: search_dirs,
# objdump, strip, plugins (paths under the install folder).
#
# Windows compares DLL names without case and CMake reports them in lower case ("qt6core.dll"),
# which its own search does not find on this host's case-sensitive file system as Qt6Core.dll;
# so the names are looked up here, in their own spelling.
cmake_policy(VERSION 3.25)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${objdump}")

set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(available)
foreach(dir IN LISTS search_dirs)
  file(GLOB dlls "${dir}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" lower)
    if(NOT DEFINED "file_${lower}")
      set("file_${lower}" "${dll}")
      list(APPEND available "${lower}")
    endif()
  endforeach()
endforeach()

set(binaries "${folder}/zensomat.exe")
foreach(plugin IN LISTS plugins)
  list(APPEND binaries "${folder}/${plugin}")
endforeach()
set(copied)
set(queue ${binaries})
while(queue)
  file(GET_RUNTIME_DEPENDENCIES LIBRARIES ${queue}
       UNRESOLVED_DEPENDENCIES_VAR names
       PRE_INCLUDE_REGEXES "^[Qq]t6" "^lib" PRE_EXCLUDE_REGEXES ".*")
  set(queue)
  foreach(name IN LISTS names)
    string(TOLOWER "${name}" lower)
    if(lower IN_LIST copied)
      continue()
    endif()
    if(NOT lower IN_LIST available)
      message(FATAL_ERROR "${name}, imported by the program or a DLL it needs, is in none of ${search_dirs}")
    endif()
    list(APPEND copied "${lower}")
    file(INSTALL "${file_${lower}}" DESTINATION "${folder}")
    get_filename_component(installed "${file_${lower}}" NAME)
    list(APPEND queue "${folder}/${installed}")
    list(APPEND binaries "${folder}/${installed}")
  endforeach()
endwhile()

# Qt's DLLs carry their debug sections; the install with --strip (and cpack) goes without.
if(CMAKE_INSTALL_DO_STRIP)
  foreach(binary IN LISTS binaries)
    execute_process(COMMAND "${strip}" --strip-unneeded "${binary}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
