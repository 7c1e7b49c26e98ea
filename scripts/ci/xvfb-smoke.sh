#!/usr/bin/env bash
# Starts the real program on a virtual X display, the way a user would meet it: waits for the
# window, checks its size, clicks through every page, types a maximum on the points table, steps
# through the pages with the page keys and takes screenshots that must not be blank; the text at
# start must stand 4.5:1 off its ground in the look ZENSOMAT_LOOK names (light). ZENSOMAT_BIN
# names an already built program; without it the debug build is used (scripts/test.sh has just
# built it). The pages and the places of the controls come from the program through AT-SPI, or,
# for a program without a bridge to it, from the native program ZENSOMAT_LAYOUT_BIN names.
# Screenshots go to ZENSOMAT_SHOTS (default build/xvfb-smoke).
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "xvfb-smoke: FAILED: $*" >&2
  exit 1
}

source scripts/ci/display.sh
program_to_test
shots=${ZENSOMAT_SHOTS:-build/xvfb-smoke}
mkdir -p "$shots"
rm -f "$shots"/*.png

start_xvfb "$shots/xvfb.log"
# The accessibility bus tells where the pages and controls are.
need session-bus
need atspi-bus

# Starts the program $1 with the German desktop ("," is the decimal separator) and the environment
# that follows, logging to the file $2, and waits for its window; sets app, window, width, height,
# left and top.
start_program() {
  local program=$1 log=$2
  shift 2
  env LANG=de_DE.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb "$@" "$program" >"$log" 2>&1 &
  pids+=($!)
  app=$!
  wait_for_window || fail "no window \"Zensomat\" within 20 s (see $log)"
  measure_window
  [[ $width == 424 && $height == 524 ]] || fail "client area is ${width}x${height}, not 424x524"
}

# Where the program's pages and controls are, as it tells a screen reader (read_controls). A
# program without an AT-SPI bridge (the Windows program under Wine) lays its window out as the
# native one does: ZENSOMAT_LAYOUT_BIN names the native program, which is started for this alone
# and stopped before the one under test.
layout=$shots/controls.txt
if [[ -n ${ZENSOMAT_LAYOUT_BIN:-} ]]; then
  start_program "$ZENSOMAT_LAYOUT_BIN" "$shots/layout.log" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  read_controls "$layout" || fail "the native program's controls could not be read through AT-SPI"
  stop_started
  start_program "$bin" "$shots/zensomat.log"
else
  start_program "$bin" "$shots/zensomat.log" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  read_controls "$layout" || fail "the program's controls could not be read through AT-SPI"
fi
echo "xvfb-smoke: window $window, ${width}x${height} at $left,$top"

# The pages as the menu bar shows them, left to right.
mapfile -t pages < <(awk -F'\t' '$1 == "radio button" { print $2 }' "$layout")
((${#pages[@]} >= 2)) || fail "the menu shows ${#pages[@]} pages: ${pages[*]}"
echo "xvfb-smoke: pages ${pages[*]}"
# Sets rx, ry, rw, rh: the first control named $1 ("*": any name) of the role $2, in pixels of the
# window.
control() { control_in "$layout" "$@"; }
# The pointer to the middle of the control named $1 (role $2).
point_at_control() {
  control "$@"
  xdotool mousemove --sync $((left + rx + rw / 2)) $((top + ry + rh / 2))
}

settle() { sleep 0.5; }

shot() {
  local file=$shots/$1.png
  import -window root "$file" || fail "screenshot $1 failed"
  local colours deviation
  colours=$(identify -format '%k' "$file")
  deviation=$(identify -format '%[fx:standard_deviation]' "$file")
  awk -v d="$deviation" 'BEGIN { exit !(d > 0) }' || fail "screenshot $1 is blank"
  ((colours > 8)) || fail "screenshot $1 has only $colours colours"
  # The window's own part, for a look at the page, and the points table's grid alone.
  import -window "$window" "$shots/$1-window.png" || fail "window screenshot $1 failed"
  import -window "$window" -crop "${grid}" +repage "$shots/$1-grid.png" ||
    fail "grid screenshot $1 failed"
  echo "xvfb-smoke: $1: $colours colours"
}

click_menu() {
  point_at_control "$1" "radio button"
  xdotool click 1
  settle
}

alive() { kill -0 "$app" 2>/dev/null || fail "the program ended $*"; }

# The menu buttons' own look, as the program means it whatever the platform's style: the latched
# button's fill and its accent bar, the released ones' fill, as the looks compute them for the look
# ZENSOMAT_LOOK names, the one the program was started in.
menu_colours_to_test
colours=$("$ZENSOMAT_MENU_COLOURS" "${ZENSOMAT_LOOK:-light}") ||
  fail "no menu colours for the look ${ZENSOMAT_LOOK:-light}"
read -r latched_fill released_fill accent <<<"$colours"
pixel() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 \
    -format '%[fx:round(255*r)],%[fx:round(255*g)],%[fx:round(255*b)]' info:
}
# Checks that the menu button named $1 is latched and every other one released, inside and along
# its bottom edge.
check_menu() {
  local latched=$1 page want got
  for page in "${pages[@]}"; do
    control "$page" "radio button"
    want=$released_fill
    [[ $page == "$latched" ]] && want=$latched_fill
    got=$(pixel $((left + rx + 8)) $((top + ry + 12)))
    [[ $got == "$want" ]] || fail "menu button $page is $got inside, not $want"
    # Along its bottom: the bar on the latched one, the fill on the others.
    [[ $page == "$latched" ]] && want=$accent
    got=$(pixel $((left + rx + rw / 2)) $((top + ry + rh - 3)))
    [[ $got == "$want" ]] || fail "menu button $page is $got at its bottom, not $want"
  done
  echo "xvfb-smoke: menu button $latched latched ($latched_fill, bar $accent), the others $released_fill"
}

# Sets the variable $1 to the box "x,y,w,h" at the offset $4,$5 in the control named $2 of the
# role $3, $6 wide and $7 high (the control's own size where not given).
# shellcheck disable=SC2034 # into names the caller's variable $1
box() {
  local -n into=$1
  control "$2" "$3"
  into="$((rx + $4)),$((ry + $5)),${6:-$rw},${7:-$rh}"
}

settle
# The points table is shown at start: its grid is what the grid screenshots hold.
control '*' table
grid=${rw}x${rh}+${rx}+${ry}
# On a busy machine the first paint can come well after the window is there (under Wine, a dark
# start took longer than the settle and the screen was still empty): wait for it, up to 30 s.
drawn() {
  local deviation
  deviation=$(import -window root png:- | identify -format '%[fx:standard_deviation]' -) || return 1
  awk -v d="$deviation" 'BEGIN { exit !(d > 0) }'
}
for _ in $(seq 60); do
  drawn && break
  sleep 0.5
done
shot 1-start
# Text on its ground as a reader meets it at start, in the look the program was started in: the
# heading on the page's ground, the grid's header, the number box, "Berechnen" and the page bar's
# buttons, latched and released.
box heading_box Punktetabelle label 0 0 150 23
box grid_header_box Punktetabelle table 2 3 300 18
box number_box "Maximale Punktzahl in Test" "spin button" 26 9 340 14
box button_box Berechnen "push button" 10 11 380 28
box menu_box Zensomat "radio button" 6 29 88 28
box menu_latched_box Punktetabelle "radio button" 6 29 88 28
# shellcheck disable=SC2154 # the boxes are set just above, through box
/usr/bin/python3 scripts/ci/contrast.py "$shots/1-start-window.png" 1 \
  "heading+${ZENSOMAT_LOOK:-light}:$heading_box" "grid-header:$grid_header_box" \
  "number-box:$number_box" "button:$button_box" "menu:$menu_box" \
  "menu-latched:$menu_latched_box" | sed 's/^/xvfb-smoke: contrast: /' ||
  fail "too little contrast at start (see $shots/1-start-window.png)"
# The pointer away from the bar, so that no button shows its hot look.
xdotool mousemove --sync "$left" "$top"
sleep 0.3
check_menu Punktetabelle
# From the start page to every page: the last first, then the rest from the left.
for page in "${pages[-1]}" "${pages[@]:0:${#pages[@]}-1}"; do
  click_menu "$page"
  alive "after the click on $page"
  shot "2-${page,,}"
done
xdotool mousemove --sync "$left" "$top"
sleep 0.3
check_menu "${pages[-2]}"
# A double click on a released button ends like a single click.
point_at_control Punktetabelle "radio button"
xdotool click --repeat 2 --delay 80 1
settle
alive "after a double click"

# Points table: a maximum typed into its box.
point_at_control "Maximale Punktzahl in Test" "spin button"
xdotool click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 50
xdotool key Return
settle
alive "after typing a maximum"
shot 3-table-50
if compare -metric AE "$shots/1-start-grid.png" "$shots/3-table-50-grid.png" null: 2>/dev/null; then
  fail "the points table did not change after typing 50 and Return"
fi

# The page keeps its state across a switch.
click_menu "${pages[-1]}"
click_menu Punktetabelle
shot 4-table-again
compare -metric AE "$shots/3-table-50-grid.png" "$shots/4-table-again-grid.png" null: 2>/dev/null ||
  fail "the points table looks different after a switch to Info and back"

# The page keys as a person presses them, with no screen reader running, which changes how Qt
# receives keys: Ctrl+Shift+Tab goes back one page, as Ctrl+PageUp does. So the program once more,
# started without its accessibility bridge. The bar shows which page is shown; the pointer stays
# off it, so no button is drawn hot.
alive "before the page keys"
stop_started
start_program "$bin" "$shots/zensomat-keys.log"
# No window manager, and no click yet: the window is given the keyboard as the first one had it.
xdotool windowfocus --sync "$window"
settle
# The menu bar: from the first page's button to the last one's.
control "${pages[0]}" "radio button"
bar_rect=("$rx" "$ry")
control "${pages[-1]}" "radio button"
bar_rect=($((rx + rw - bar_rect[0])) $((ry + rh - bar_rect[1])) "${bar_rect[@]}")
bar() {
  import -window "$window" -crop "${bar_rect[0]}x${bar_rect[1]}+${bar_rect[2]}+${bar_rect[3]}" \
    +repage "$shots/$1-bar.png" ||
    fail "bar screenshot $1 failed"
}
echo "xvfb-smoke: menu bar ${bar_rect[0]}x${bar_rect[1]}+${bar_rect[2]}+${bar_rect[3]}"
same() { compare -metric AE "$shots/$1-bar.png" "$shots/$2-bar.png" null: 2>/dev/null; }
# Presses the page key $1 and takes the bar as $2 once it shows what the key should lead to, the
# bar $3 names ("=NAME") or anything but that one ("!NAME"), twice in a row (not a repaint half
# done). On a busy machine, under Wine above all, the repaint can come well after a fixed pause:
# this waits for it, up to 10 s, and leaves the verdict to the caller.
page_key() {
  local i
  xdotool key --clearmodifiers "$1"
  for i in $(seq 50); do
    sleep 0.2
    [[ -f $shots/$2-bar.png ]] && mv "$shots/$2-bar.png" "$shots/$2-before-bar.png"
    bar "$2"
    if [[ $3 == =* ]]; then
      same "${3#=}" "$2" || continue
    else
      ! same "${3#!}" "$2" || continue
    fi
    same "$2-before" "$2" && break
  done
  rm -f "$shots/$2-before-bar.png"
}
xdotool mousemove --sync $((left + 212)) $((top + 200))
settle
bar 5-keys
page_key ctrl+Prior 5-ctrl-pageup '!5-keys'
same 5-keys 5-ctrl-pageup && fail "Ctrl+PageUp did not switch the page"
page_key ctrl+Next 5-ctrl-pagedown =5-keys
same 5-keys 5-ctrl-pagedown || fail "Ctrl+PageDown did not come back"
page_key ctrl+shift+Tab 5-ctrl-shift-tab =5-ctrl-pageup
same 5-ctrl-pageup 5-ctrl-shift-tab || fail "Ctrl+Shift+Tab did not go back a page"
page_key ctrl+Tab 5-ctrl-tab =5-keys
same 5-keys 5-ctrl-tab || fail "Ctrl+Tab did not come back"
echo "xvfb-smoke: the page keys switch pages"

alive "at the end"
echo "xvfb-smoke: OK, screenshots in $shots"
