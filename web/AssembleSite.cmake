# Lays out the static site: the pages, the module, the icons, and a service worker that lists
# every file of this release with the SHA-256 of its content.
file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR})

foreach(name start.js app.js rules.js numberbox.js release.js zensomat.css manifest.webmanifest)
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

# A release is these files together. Each page file carries the release's id, so that a page can
# tell whether all it runs belongs together; the id is derived from the content of every file, the
# id's own places left out, so a changed file means another release and another worker.
# Scripts and the style sheet are asked for under an address of their release, so that no cache of
# the browser's hands a page one of another release under the same address.
set(token "@ZENSOMAT_WEB_RELEASE@")
file(GLOB scripts RELATIVE ${SITE_DIR} ${SITE_DIR}/*.js)
foreach(name IN LISTS scripts)
  file(READ ${SITE_DIR}/${name} text)
  string(REGEX REPLACE "from '\\./([a-z0-9-]+\\.js)'" "from './\\1?${token}'" text "${text}")
  file(WRITE ${SITE_DIR}/${name} "${text}\nexport const release = '${token}';\n")
endforeach()
file(APPEND ${SITE_DIR}/zensomat.css "\n:root { --zensomat-release: \"${token}\"; }\n")
set(ZENSOMAT_WEB_RELEASE "${token}")
configure_file(${SOURCE_DIR}/index.html.in ${SITE_DIR}/index.html @ONLY)
file(READ ${SITE_DIR}/index.html text)
string(REGEX REPLACE "(href|src)=\"([a-z0-9-]+\\.(js|css))\"" "\\1=\"\\2?${token}\"" text "${text}")
file(WRITE ${SITE_DIR}/index.html "${text}")

file(GLOB files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(SORT files)
set(content "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE_DIR}/${name} hash)
  string(APPEND content "${name} ${hash}\n")
endforeach()
string(SHA256 ZENSOMAT_WEB_RELEASE "${content}")
string(SUBSTRING ${ZENSOMAT_WEB_RELEASE} 0 16 ZENSOMAT_WEB_RELEASE)

set(listed "")
foreach(name IN LISTS files)
  if(name MATCHES "\\.(html|js|css)$")
    file(READ ${SITE_DIR}/${name} text)
    string(REPLACE "${token}" "${ZENSOMAT_WEB_RELEASE}" text "${text}")
    file(WRITE ${SITE_DIR}/${name} "${text}")
  endif()
  file(SHA256 ${SITE_DIR}/${name} hash)
  if(listed)
    string(APPEND listed ",\n")
  endif()
  string(APPEND listed "  '${name}': '${hash}'")
endforeach()
set(ZENSOMAT_WEB_SITE_FILES "${listed}")
configure_file(${SOURCE_DIR}/sw.js.in ${SITE_DIR}/sw.js @ONLY)
