# Lays out the static site: the pages, the module, the icons, and a service worker that lists
# every file and names its cache after their content.
file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR})

foreach(name app.js rules.js numberbox.js zensomat.css manifest.webmanifest)
  file(COPY ${SOURCE_DIR}/${name} DESTINATION ${SITE_DIR})
endforeach()
file(COPY_FILE ${WASM} ${SITE_DIR}/zensomat.wasm)
file(COPY_FILE ${ICON} ${SITE_DIR}/zensomat.svg)
foreach(size 192 512)
  execute_process(COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${SITE_DIR}/zensomat-${size}.png
                          ${ICON} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# For launchers that cut icons into circles or squircles: the icon inside the middle 60 %.
execute_process(COMMAND ${RSVG_CONVERT} -w 300 -h 300 --page-width 512 --page-height 512
                        --left 106 --top 106 --background-color "#efefef"
                        -o ${SITE_DIR}/zensomat-maskable-512.png ${ICON} COMMAND_ERROR_IS_FATAL ANY)

# The info texts are settings of the build: as text in HTML, never as markup.
function(html_text out value)
  string(REPLACE "&" "&amp;" value "${value}")
  string(REPLACE "<" "&lt;" value "${value}")
  string(REPLACE ">" "&gt;" value "${value}")
  string(REPLACE "\"" "&quot;" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
foreach(setting AUTHOR YEAR CLASS SCHOOL TOWN WEBSITE)
  html_text(ZENSOMAT_WEB_${setting} "${${setting}}")
endforeach()
# No inline script, nothing from another origin; the module needs wasm compilation allowed. Only
# directives every engine knows: WebKit warns of manifest-src on every load, and default-src
# covers the manifest all the same.
set(ZENSOMAT_WEB_CSP "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; connect-src 'self'; worker-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'")
include(${CMAKE_CURRENT_LIST_DIR}/SiteTexts.cmake)
configure_file(${SOURCE_DIR}/index.html.in ${SITE_DIR}/index.html @ONLY)

file(GLOB files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(SORT files)
set(listed "'./'")
set(content "")
foreach(name IN LISTS files)
  string(APPEND listed ", '${name}'")
  file(SHA256 ${SITE_DIR}/${name} hash)
  string(APPEND content "${name} ${hash}\n")
endforeach()
string(SHA256 ZENSOMAT_WEB_SITE_HASH "${content}")
string(SUBSTRING ${ZENSOMAT_WEB_SITE_HASH} 0 16 ZENSOMAT_WEB_SITE_HASH)
set(ZENSOMAT_WEB_SITE_FILES "${listed}")
configure_file(${SOURCE_DIR}/sw.js.in ${SITE_DIR}/sw.js @ONLY)
