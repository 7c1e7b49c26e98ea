# The site's texts, limits and page order from the program's page table (model/PageTable.h): the
# table as JSON from its WASI command, written into the site as pages.js for app.js, and each text
# as a variable ZENSOMAT_T_... for index.html.in, as text in HTML, never as markup (html_text, from
# AssembleSite.cmake, which includes this).
execute_process(COMMAND ${NODE} --no-warnings ${RUN_WASI} ${PAGE_TABLE}
                OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${table}" table)
file(WRITE ${SITE_DIR}/pages.js
     "// The pages, made by the build from the program's page table.\nexport default ${table};\n")

# Where a word may break when its box is narrow on a phone: before these parts of a compound.
set(site_break_before tabelle schnitt berechner)

# VALUE as text in HTML, with its break points. A word that may break is read whole: a screen
# reader would say the soft hyphen, so the shown text is hidden from it and a copy without the
# break is read.
function(site_text out value)
  html_text(value "${value}")
  set(broken "${value}")
  foreach(part IN LISTS site_break_before)
    string(REGEX REPLACE "([A-Za-zäöüß])(${part})" "\\1&shy;\\2" broken "${broken}")
  endforeach()
  if(NOT broken STREQUAL value)
    set(value "<span aria-hidden=\"true\">${broken}</span><span class=\"visually-hidden\">${value}</span>")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A table id as a variable's name: "zensomat-maximum" -> zensomat_maximum.
function(site_name out id)
  string(REPLACE "-" "_" id "${id}")
  set(${out} "${id}" PARENT_SCOPE)
endfunction()

# The widgets' own words, as the step buttons' names end: "Maximale Punktzahl in Test erhöhen".
foreach(word decrease increase)
  string(JSON text GET "${table}" words ${word})
  string(TOLOWER "${text}" text)
  html_text(site_word_${word} "${text}")
endforeach()

# A number box as the page starts with it (the text and value the page table gives): the text
# field between its minus and plus buttons, named for the box. app.js gives it its rules.
function(site_box out page b)
  string(JSON id GET "${table}" pages ${page} boxes ${b} id)
  string(JSON name GET "${table}" pages ${page} boxes ${b} name)
  string(JSON float GET "${table}" pages ${page} boxes ${b} float)
  html_text(name "${name}")
  foreach(field text value min max)
    string(JSON ${field} GET "${table}" pages ${page} boxes ${b} start ${field})
  endforeach()
  html_text(text "${text}")
  set(mode numeric)
  if(float)
    set(mode decimal)
  endif()
  set(step "<button type=\"button\" class=\"step\" tabindex=\"-1\" aria-controls=\"${id}\"")
  string(CONCAT markup
      "${step} aria-label=\"${name} ${site_word_decrease}\"><span aria-hidden=\"true\">&#x2212;</span></button>"
      "<input type=\"text\" id=\"${id}\" autocomplete=\"off\" spellcheck=\"false\" inputmode=\"${mode}\" "
      "role=\"spinbutton\" aria-labelledby=\"${id}-caption\" autocapitalize=\"off\" enterkeyhint=\"done\" "
      "value=\"${text}\" aria-valuenow=\"${value}\" aria-valuetext=\"${text}\" aria-valuemin=\"${min}\" "
      "aria-valuemax=\"${max}\">"
      "${step} aria-label=\"${name} ${site_word_increase}\"><span aria-hidden=\"true\">+</span></button>")
  set(${out} "${markup}" PARENT_SCOPE)
endfunction()

# The grid's rows as the page is created, each cell as the rules show and read it.
function(site_rows out page)
  set(rows "")
  string(JSON count LENGTH "${table}" pages ${page} startCells)
  if(count GREATER 0)
    math(EXPR lastRow "${count} - 1")
    foreach(r RANGE ${lastRow})
      string(APPEND rows "        <tr>")
      string(JSON columns LENGTH "${table}" pages ${page} startCells ${r})
      math(EXPR lastColumn "${columns} - 1")
      foreach(c RANGE ${lastColumn})
        foreach(i 0 1 2)
          string(JSON part${i} GET "${table}" pages ${page} startCells ${r} ${c} ${i})
          html_text(part${i} "${part${i}}")
        endforeach()
        set(label "")
        if(NOT part2 STREQUAL part1)
          set(label " aria-label=\"${part2}\"")
        endif()
        string(APPEND rows "<td data-text=\"${part0}\"${label}>${part1}</td>")
      endforeach()
      string(APPEND rows "</tr>\n")
    endforeach()
  endif()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

string(JSON text GET "${table}" title)
site_text(ZENSOMAT_T_title "${text}")
string(JSON text GET "${table}" pageBar)
html_text(ZENSOMAT_T_pageBar "${text}")
string(JSON pages LENGTH "${table}" pages)
math(EXPR last "${pages} - 1")
set(ZENSOMAT_T_bar "")
foreach(p RANGE ${last})
  string(JSON id GET "${table}" pages ${p} id)
  site_name(page "${id}")
  foreach(field menu heading button)
    string(JSON text GET "${table}" pages ${p} ${field})
    site_text(ZENSOMAT_T_${page}_${field} "${text}")
  endforeach()
  # The start page is shown and its button marked from the first paint; the others wait hidden.
  string(JSON start GET "${table}" pages ${p} start)
  set(current "")
  set(ZENSOMAT_T_${page}_hidden " hidden")
  if(start)
    set(current " aria-current=\"page\"")
    set(ZENSOMAT_T_${page}_hidden "")
  endif()
  string(APPEND ZENSOMAT_T_bar
         "  <button type=\"button\" data-page=\"${id}\"${current}>${ZENSOMAT_T_${page}_menu}</button>\n")

  # The page's controls in the keyboard's order; where the eye's order differs (a page of boxes
  # stacked above its button), the class at-N places each at its N-th place by CSS: the boxes in
  # the table's order, then the button.
  string(JSON boxes LENGTH "${table}" pages ${p} boxes)
  string(JSON tabs LENGTH "${table}" pages ${p} tabOrder)
  set(controls "")
  if(tabs GREATER 0)
    math(EXPR lastTab "${tabs} - 1")
    foreach(t RANGE ${lastTab})
      string(JSON control GET "${table}" pages ${p} tabOrder ${t})
      if(control STREQUAL "button")
        math(EXPR at "${boxes} + 1")
        string(APPEND controls "  <button type=\"button\" class=\"push at-${at}\" id=\"${id}-berechnen\">"
                               "${ZENSOMAT_T_${page}_button}</button>\n")
      elseif(control STREQUAL "grid")
        string(JSON text GET "${table}" pages ${p} heading)
        html_text(label "${text}")
        site_rows(rows ${p})
        string(JSON columns LENGTH "${table}" pages ${p} columns)
        math(EXPR lastColumn "${columns} - 1")
        set(cols "")
        set(heads "")
        foreach(c RANGE ${lastColumn})
          string(JSON text GET "${table}" pages ${p} columns ${c})
          site_text(text "${text}")
          math(EXPR n "${c} + 1")
          string(APPEND cols "<col class=\"column-${n}\">")
          string(APPEND heads "<th scope=\"col\">${text}</th>")
        endforeach()
        string(APPEND controls
               "  <div class=\"grid\" id=\"${id}-grid\" tabindex=\"0\" role=\"region\" "
               "aria-label=\"${label}\">\n"
               "    <table>\n      <colgroup>${cols}</colgroup>\n"
               "      <thead><tr>${heads}</tr></thead>\n"
               "      <tbody id=\"${id}-rows\">\n${rows}      </tbody>\n    </table>\n  </div>\n")
      else()
        set(found -1)
        math(EXPR lastBox "${boxes} - 1")
        foreach(b RANGE ${lastBox})
          string(JSON boxId GET "${table}" pages ${p} boxes ${b} id)
          if(boxId STREQUAL control)
            set(found ${b})
          endif()
        endforeach()
        if(found LESS 0)
          message(FATAL_ERROR "page ${id}: the tab order names ${control}, which it does not have")
        endif()
        math(EXPR at "${found} + 1")
        string(JSON caption GET "${table}" pages ${p} boxes ${found} caption)
        string(JSON name GET "${table}" pages ${p} boxes ${found} name)
        site_text(name "${name}")
        site_box(box ${p} ${found})
        # A caption's leading blank is drawn but is not part of the box's name.
        set(blank "")
        if(caption MATCHES "^ ")
          set(blank " ")
        endif()
        string(APPEND controls
               "  <div class=\"panel count at-${at}\"><span class=\"caption\">${blank}"
               "<span id=\"${control}-caption\">${name}</span></span>"
               "<div class=\"numberbox\" data-box=\"${control}\">${box}</div></div>\n")
      endif()
    endforeach()
  endif()
  set(ZENSOMAT_T_${page}_controls "${controls}")
endforeach()

# The info page's lines, filled in with the build's settings (already HTML text).
set(ZENSOMAT_T_info "")
string(JSON lines LENGTH "${table}" info)
math(EXPR lastLine "${lines} - 1")
foreach(l RANGE ${lastLine})
  string(JSON line GET "${table}" info ${l})
  if(line STREQUAL "")
    string(APPEND ZENSOMAT_T_info "<p class=\"empty\"></p>\n")
  else()
    html_text(line "${line}")
    foreach(field author year class school town website)
      string(TOUPPER ${field} setting)
      string(REPLACE "{${field}}" "${ZENSOMAT_WEB_${setting}}" line "${line}")
    endforeach()
    string(APPEND ZENSOMAT_T_info "<p>${line}</p>\n")
  endif()
endforeach()
