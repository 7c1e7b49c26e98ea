# Windows: a GUI program (no console window) whose resources carry the icon, the version and the
# application manifest. Elsewhere, where Debian's MinGW resource compiler is found, the target
# zensomat_windows_resources compiles the same script, so it is known to build.
set(windows_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(ZENSOMAT_ICO ${windows_dir}/zensomat.ico)
set(ZENSOMAT_MANIFEST ${windows_dir}/zensomat.manifest)
set(ZENSOMAT_RC ${windows_dir}/zensomat.rc)

# The version resource has four numbers; project() may give fewer.
foreach(part MAJOR MINOR PATCH TWEAK)
  set(ZENSOMAT_VERSION_${part} "${PROJECT_VERSION_${part}}")
  if(ZENSOMAT_VERSION_${part} STREQUAL "")
    set(ZENSOMAT_VERSION_${part} 0)
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/zensomat.manifest.in ${ZENSOMAT_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zensomat.rc.in ${ZENSOMAT_RC} @ONLY)

# The .ico holds the PNGs rendered from the SVG; the largest stays PNG-compressed, as Windows
# expects at 256 px.
find_program(ZENSOMAT_ICOTOOL icotool)
set(ico_inputs)
foreach(size IN LISTS ZENSOMAT_ICON_SIZES)
  if(size EQUAL 256)
    list(APPEND ico_inputs --raw=${CMAKE_CURRENT_BINARY_DIR}/icons/${size}.png)
  else()
    list(APPEND ico_inputs ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}.png)
  endif()
endforeach()

function(zensomat_ico_command)
  if(NOT ZENSOMAT_ICOTOOL)
    message(FATAL_ERROR "The Windows icon needs icotool (Debian: icoutils)")
  endif()
  add_custom_command(
    OUTPUT ${ZENSOMAT_ICO}
    COMMAND ${ZENSOMAT_ICOTOOL} --create --output=${ZENSOMAT_ICO} ${ico_inputs}
    DEPENDS ${icon_pngs}
    COMMENT "Making the Windows icon"
    VERBATIM)
endfunction()

# One folder that runs wherever it is unpacked or installed, as the zip, the setup program and the
# MSI all carry it: zensomat.exe; Qt's windows platform and windowsvista style plugins; Qt's
# German texts; and beside the program the Qt and MinGW DLLs that it and its plugins load, found
# in their import tables (InstallRuntime.cmake).
function(zensomat_windows_install)
  install(TARGETS zensomat RUNTIME DESTINATION .)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
          LIBRARY DESTINATION platforms RUNTIME DESTINATION platforms)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin
          LIBRARY DESTINATION styles RUNTIME DESTINATION styles)
  install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_de.qm
          DESTINATION translations)
  # The MinGW runtime lives beside the cross compiler's libraries, libwinpthread elsewhere.
  set(search_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
  foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(dir "${found}" DIRECTORY)
    list(APPEND search_dirs ${dir})
  endforeach()
  get_target_property(platform_plugin Qt6::QWindowsIntegrationPlugin LOCATION)
  get_target_property(style_plugin Qt6::QWindowsVistaStylePlugin LOCATION)
  get_filename_component(platform_plugin "${platform_plugin}" NAME)
  get_filename_component(style_plugin "${style_plugin}" NAME)
  install(CODE "set(search_dirs \"${search_dirs}\")
    set(objdump \"${CMAKE_OBJDUMP}\")
    set(strip \"${CMAKE_STRIP}\")
    set(plugins \"platforms/${platform_plugin};styles/${style_plugin}\")")
  install(SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/InstallRuntime.cmake)
endfunction()

if(WIN32)
  zensomat_ico_command()
  set_target_properties(zensomat PROPERTIES WIN32_EXECUTABLE ON)
  target_sources(zensomat PRIVATE ${ZENSOMAT_RC} ${ZENSOMAT_ICO})
  set_source_files_properties(${ZENSOMAT_RC} PROPERTIES OBJECT_DEPENDS
                                                       "${ZENSOMAT_ICO};${ZENSOMAT_MANIFEST}")
  if(MSVC)
    # MSVC's linker merges a listed manifest into the one it writes.
    target_sources(zensomat PRIVATE ${ZENSOMAT_MANIFEST})
  else()
    set_source_files_properties(${ZENSOMAT_RC} PROPERTIES COMPILE_DEFINITIONS
                                                         ZENSOMAT_EMBED_MANIFEST)
  endif()
  zensomat_windows_install()
  # The setup program's and the MSI's sources, with the version and names filled in.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/zensomat.nsi.in ${windows_dir}/zensomat.nsi @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/zensomat.wxs.in ${windows_dir}/zensomat.wxs @ONLY)
else()
  find_program(ZENSOMAT_WINDRES x86_64-w64-mingw32-windres)
  if(ZENSOMAT_WINDRES AND ZENSOMAT_ICOTOOL)
    zensomat_ico_command()
    add_custom_command(
      OUTPUT ${windows_dir}/zensomat.res.o
      COMMAND ${ZENSOMAT_WINDRES} -DZENSOMAT_EMBED_MANIFEST --input=${ZENSOMAT_RC}
              --output=${windows_dir}/zensomat.res.o
      DEPENDS ${ZENSOMAT_RC} ${ZENSOMAT_ICO} ${ZENSOMAT_MANIFEST}
      COMMENT "Compiling the Windows resources with MinGW"
      VERBATIM)
    add_custom_target(zensomat_windows_resources DEPENDS ${windows_dir}/zensomat.res.o)
  endif()
endif()
