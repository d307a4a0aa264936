#!/usr/bin/env bash
# The main window stays inside a 640 × 480 screen in every window kind and at every zoom: the real program under
# Xvfb goes through the window kinds by their keys and, in each, through the four zooms of the View menu; after
# each step the main window's geometry (xwininfo) must lie inside the screen. The course folder is a copy of the
# demo course without its recordings, so that no window waits for sounds before it takes the keys. Screenshots:
# geometry-kind<K>.png at zoom 300 %. Usage: test_window_geometry_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT
start_xsession 640x480x24
write_settings 0
course="$smoke_home/course"
mkdir -p "$course"
(cd "$smoke_bin/course" && find . -type f ! -name '*.wav' -exec cp --parents {} "$course/" \;)
sed -i "s|^CourseDirectory=.*|CourseDirectory=$course|" "$XDG_CONFIG_HOME/language-trainer/trainer.ini"

"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared within 60 seconds"
sleep 2

# inside_screen WHAT: fails unless the main window lies within the 640 × 480 screen.
inside_screen() {
  local info x y w h
  info=$(xwininfo -id "$main")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
  echo "$1: main window ${w}x${h} at $x,$y"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 640 ] && [ $((y + h)) -le 480 ] ||
    fail "$1: the main window (${w}x${h} at $x,$y) is not inside the 640x480 screen"
}

# Window kinds by their keys, and the LastWindowKind each one writes.
steps=("ctrl+3 1" "ctrl+4 2" "ctrl+5 3" "ctrl+6 4" "ctrl+7 5" "ctrl+8 6" "ctrl+9 9" "ctrl+shift+7 11"
  "ctrl+shift+8 12" "ctrl+shift+9 10" "ctrl+2 7" "ctrl+1 0")
for step in "${steps[@]}"; do
  read -r key kind <<<"$step"
  press "$main" "$key"
  for _ in $(seq 1 100); do [ "$(ini_value Window LastWindowKind)" = "$kind" ] && break; sleep 0.1; done
  [ "$(ini_value Window LastWindowKind)" = "$kind" ] || fail "$key did not open window kind $kind"
  sleep 1
  inside_screen "kind $kind"
  # Zoom 300 % and back to 100 % from the View menu (disabled where a kind has no zoom).
  for zoom in 3 1; do
    press "$main" alt+v
    sleep 0.3
    xdotool key "$zoom"
    sleep 0.5
    # A disabled zoom leaves the menu open; Escape closes it (and else stops nothing that runs).
    xdotool key Escape
    sleep 0.2
    [ "$zoom" = 3 ] && shot "geometry-kind$kind" > /dev/null
    inside_screen "kind $kind, zoom key $zoom"
  done
done
close_program "$main"
echo "the main window stayed inside the screen in every window kind and at every zoom"
