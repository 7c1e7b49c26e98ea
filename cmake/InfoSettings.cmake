# What the info page says about who made this build (UTF-8), for the desktop's page and the
# browser's alike. The defaults name no one.
set(ZENSOMAT_AUTHOR "dem Zensomat-Team" CACHE STRING "Info page: who made it (after \"Entwickelt von \")")
set(ZENSOMAT_YEAR "" CACHE STRING "Info page: year (empty: the year of configuring)")
set(ZENSOMAT_CLASS "Klasse 10b" CACHE STRING "Info page: school class")
set(ZENSOMAT_SCHOOL "Musterschule" CACHE STRING "Info page: school")
set(ZENSOMAT_TOWN "Musterstadt" CACHE STRING "Info page: the school's town")
set(ZENSOMAT_WEBSITE "https://www.example.org/zensomat" CACHE STRING "Info page: web address")
set(ZENSOMAT_INFO_YEAR "${ZENSOMAT_YEAR}")
if(ZENSOMAT_INFO_YEAR STREQUAL "")
  string(TIMESTAMP ZENSOMAT_INFO_YEAR "%Y")
endif()
