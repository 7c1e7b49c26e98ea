#!/usr/bin/env bash
# The program's looks on virtual X displays, as users meet them: dark and light through a fake
# settings portal on a private session bus, a live switch, dark from a GTK theme alone, 150 % and a
# fractional scale, and small screens under a window manager that frames the window. Takes
# screenshots, measures the contrast of the heading, a caption, the menu buttons, the grid, a
# result line and the info text, and checks that the whole window is on the screen. The menu
# buttons and the points table's controls are clicked and measured where the program says they are
# (AT-SPI); the other pages' boxes are written here in device-independent units.
# ZENSOMAT_BIN and ZENSOMAT_FAKE_PORTAL name already built programs; without them the debug build
# is used. Screenshots go to ZENSOMAT_SHOTS (default build/looks).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ci/display.sh

fail() {
  echo "looks: FAILED: $*" >&2
  exit 1
}

program_to_test
fake_portal_to_test
shots=${ZENSOMAT_SHOTS:-build/looks}
mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)

# shellcheck disable=SC2016 # expanded when it runs, at exit
at_exit+=('rm -rf "$work"')

# A display nobody uses, of the given size.
start_display() { start_xvfb "$work/xvfb.log" "$1"; }

# A window manager that draws frames, so the outer frame is more than the client area.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  local wm=$!
  pids+=("$wm")
  for _ in $(seq 150); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$work/openbox.log")"
}

# The shared session bus, without a portal of its own.
start_bus() { need session-bus; }

# The fake portal on its bus, answering color-scheme $1; `tell_portal N` changes it, as the desktop
# would. The program meets it on that bus.
start_portal() {
  need portal-bus
  export DBUS_SESSION_BUS_ADDRESS=$ZENSOMAT_PORTAL_BUS
  tell_portal "$1"
  sleep 0.2
}
tell_portal() { echo "$1" >"$ZENSOMAT_PORTAL_INPUT"; }

# Starts the program with the given environment, waits for its window; sets window, left, top,
# width and height (client area, in pixels).
start_program() {
  env LANG=de_DE.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb "$@" "$bin" >"$work/zensomat.log" 2>&1 &
  pids+=($!)
  app=$!
  wait_for_window || fail "no window \"Zensomat\" within 20 s: $(cat "$work/zensomat.log")"
  sleep 0.7
  measure_window
}

# The whole outer frame (client area plus the frame the window manager reports) on the screen.
check_on_screen() {
  local screen sw sh extents fl=0 fr=0 ft=0 fb=0
  screen=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
  sw=${screen%x*}
  sh=${screen#*x}
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | awk -F' = ' 'NF > 1 { print $2 }')
  if [[ -n $extents ]]; then IFS=', ' read -r fl fr ft fb <<<"$extents"; fi
  local outer_left=$((left - fl)) outer_top=$((top - ft))
  local outer_right=$((left + width + fr)) outer_bottom=$((top + height + fb))
  echo "looks: $1: client ${width}x${height} at $left,$top, frame $fl,$fr,$ft,$fb on ${sw}x${sh}"
  ((outer_left >= 0 && outer_top >= 0 && outer_right <= sw && outer_bottom <= sh)) ||
    fail "$1: the window ($outer_left,$outer_top to $outer_right,$outer_bottom) leaves the" \
      "${sw}x${sh} screen"
}

check_size() {
  [[ $width == "$1" && $height == "$2" ]] || fail "client area is ${width}x${height}, not $1x$2"
}

# The pointer to (x, y) in device-independent units of the window; click_at clicks there too.
point_at() {
  local px py
  px=$(awk -v l="$left" -v x="$1" -v s="$scale" 'BEGIN { printf "%d", l + x * s }')
  py=$(awk -v t="$top" -v y="$2" -v s="$scale" 'BEGIN { printf "%d", t + y * s }')
  xdotool mousemove --sync "$px" "$py"
}
click_at() {
  point_at "$1" "$2"
  xdotool click 1
  sleep 0.3
}
# The menu button of the page $1.
click_menu() {
  control_in "$layout" "$1" "radio button"
  click_at $((rx + rw / 2)) $((ry + rh / 2))
}
type_into() {
  click_at "$1" "$2"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$3"
  xdotool key Tab
  sleep 0.2
}

shot() {
  import -window "$window" "$shots/$1.png" || fail "screenshot $1 failed"
}

# Where the menu buttons and the points table's controls are, in device-independent units: read
# once through AT-SPI from the program at 100 %, and used at every scale. Sets `layout` (the list)
# and the boxes the contrast is measured in, each at an offset in its control.
read_layout() {
  scenario "the places of the controls, through AT-SPI"
  start_display 1920x1080
  need atspi-bus
  start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  layout=$work/controls.txt
  read_controls "$layout" || fail "the program's controls could not be read through AT-SPI"
  box heading_box Punktetabelle label 0 0 150 23
  box caption_box " Maximale Punktzahl in Test" label 0 0 200 23
  box grid_header_box Punktetabelle table 2 3 300 18
  box grid_cell_box Punktetabelle table 4 30 94 22
  box grid_box Punktetabelle table 0 0
  box panel_box '*' filler 0 0
  box number_box "Maximale Punktzahl in Test" "spin button" 26 5 340 22
  box button_box Berechnen "push button" 10 11 380 28
  # Inside a menu button, clear of its border and its bar.
  box menu_box Zensomat "radio button" 6 29 88 28
  box menu_latched_box Punktetabelle "radio button" 6 29 88 28
  box menu_hot_box Durchschnitt "radio button" 6 29 88 28
}
# Sets the variable $1 to the box "x,y,w,h" at the offset $4,$5 in the control named $2 of the
# role $3, $6 wide and $7 high (the control's own size where not given).
# shellcheck disable=SC2034 # into names the caller's variable $1
box() {
  local -n into=$1
  control_in "$layout" "$2" "$3"
  into="$((rx + $4)),$((ry + $5)),${6:-$rw},${7:-$rh}"
}

contrast() {
  local file=$shots/$1.png
  shift
  /usr/bin/python3 scripts/ci/contrast.py "$file" "$scale" "$@" |
    sed "s|^|looks: $(basename "$file" .png): |" || fail "too little contrast in $file"
}

# All four pages with a result on each, screenshots and contrast; $1 names the run, $2 is "light"
# or "dark", the background the heading must have.
# shellcheck disable=SC2154 # the boxes are set by read_layout, through box
all_pages() {
  local run=$1 look=$2
  shot "$run-1-punktetabelle"
  contrast "$run-1-punktetabelle" "heading+$look:$heading_box" "caption:$caption_box" \
    "grid-header:$grid_header_box" "grid-cell:$grid_cell_box" "menu-latched:$menu_latched_box" \
    "menu:$menu_box" "button:$button_box" "number-box:$number_box" \
    "grid+frame:$grid_box" "panel+frame:$panel_box"

  # The pointer over a released button: its hot look.
  control_in "$layout" Durchschnitt "radio button"
  point_at $((rx + rw / 2)) $((ry + rh / 2))
  sleep 0.3
  shot "$run-1-punktetabelle-hot"
  contrast "$run-1-punktetabelle-hot" "menu-hot:$menu_hot_box"

  click_menu Zensomat
  type_into 212 163 40
  type_into 212 223 38
  click_at 212 275
  shot "$run-2-zensomat"
  contrast "$run-2-zensomat" "percent-line:14,45,396,25" "grade-line:14,90,396,25" \
    "caption:13,128,200,20"
  # Full marks and more: the percent line ends in an emoji, which stays in colour.
  type_into 212 223 50
  click_at 212 275
  shot "$run-2-zensomat-emoji"
  contrast "$run-2-zensomat-emoji" "percent-line+color:14,45,396,25"

  click_menu Durchschnitt
  click_at 385 174
  shot "$run-3-durchschnitt"
  contrast "$run-3-durchschnitt" "answer-line:14,46,396,25" "caption:13,137,200,20"

  click_menu Info
  shot "$run-4-info"
  contrast "$run-4-info" "info-text:70,78,284,120" "info+frame:61,72,302,294"
  click_menu Punktetabelle
}

# Each scenario starts from nothing of the last one's but the shared services, on the session bus.
scenario() {
  stop_started
  start_bus
  echo "=== looks: $*"
}

scale=1
read_layout

# --- Dark and light through the portal, a live switch, at 100 %.
scenario "dark through the portal"
start_display 1920x1080
start_bus
start_portal 1
start_program
check_size 424 524
check_on_screen "dark"
all_pages dark dark
tell_portal 2
sleep 0.8
shot "dark-then-light"
contrast "dark-then-light" "heading+light:$heading_box" "menu-latched:$menu_latched_box"
tell_portal 1
sleep 0.8
shot "light-then-dark"
contrast "light-then-dark" "heading+dark:$heading_box" "menu-latched:$menu_latched_box"
kill -0 "$app" 2>/dev/null || fail "the program ended during the switches"

scenario "light through the portal"
start_display 1920x1080
start_bus
start_portal 2
start_program
check_on_screen "light"
all_pages light light

# --- No portal: the GTK theme's dark palette is the desktop's word.
scenario "dark from a GTK theme, no portal"
start_display 1920x1080
start_bus
start_program QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
shot "gtk-dark"
contrast "gtk-dark" "heading+dark:$heading_box" "caption:$caption_box" \
  "menu-latched:$menu_latched_box"

# --- Scales: 150 % for the whole program, and a fractional screen factor.
scale=1.5
scenario "150 %, dark"
start_display 1920x1080
start_bus
start_portal 1
start_program QT_SCALE_FACTOR=1.5
check_size 636 786
check_on_screen "150 %"
all_pages dark-150 dark

scenario "150 %, light"
start_display 1920x1080
start_bus
start_portal 2
start_program QT_SCALE_FACTOR=1.5
all_pages light-150 light

scale=1.25
scenario "125 % through QT_SCREEN_SCALE_FACTORS, dark"
start_display 1920x1080
start_bus
start_portal 1
start_program QT_SCREEN_SCALE_FACTORS=1.25
check_size 530 655
check_on_screen "125 %"
shot "dark-125"
contrast "dark-125" "heading+dark:$heading_box" "caption:$caption_box" \
  "menu-latched:$menu_latched_box"

# --- Small screens under a window manager: the whole frame stays on the screen.
scale=1
scenario "1366x768 with a window frame"
start_display 1366x768
start_window_manager
start_program
check_size 424 524
check_on_screen "1366x768"
shot "small-screen"

scenario "1600x1200 at 200 % with a window frame"
start_display 1600x1200
start_window_manager
start_program QT_SCALE_FACTOR=2
check_size 848 1048
check_on_screen "1600x1200 at 200 %"
shot "small-screen-200"

stop_started
echo "looks: OK, screenshots in $shots"
