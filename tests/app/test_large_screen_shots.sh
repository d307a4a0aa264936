#!/usr/bin/env bash
# The real program on the demo course under Xvfb at a device pixel ratio of 1 (1024 × 768) and of 2
# (QT_SCALE_FACTOR=2 on 2048 × 1536, the same 1024 × 768 logical pixels): the unit menu, the course window, the
# practice window and the picture quiz. The screen is of the same density both times (Xvfb's 96 dpi), so the course
# page and the waves keep their size in device pixels while menus, dialogs and buttons double; the pictures are
# drawn from their drawings at the ratio. Checks that the course page's texts are as high at 2× as at 1× and that
# the practice window draws its waves at both. Saves large-<window>-1x.png and large-<window>-2x.png into
# BUILD/screenshots.
# Usage: test_large_screen_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

page_colour='rgb(0,0,255)'   # the entry texts (start-up stores this text colour)
band_colour='rgb(128,0,128)' # the first model recording's band in the waveform view

# shoot KIND NAME SCALE: the window of KIND at SCALE (1 or 2), saved as large-NAME-<SCALE>x.png.
shoot() {
  local kind=$1 name=$2 scale=$3 geometry=1024x768x24
  [ "$scale" = 2 ] && geometry=2048x1536x24
  start_xsession "$geometry"
  write_settings "$kind"
  # The picture quiz starts on two units of the demo course.
  printf 'Greetings\t0\t\nAnimals\t2\t\n' > "${learner}picquiz1.lst"
  QT_SCALE_FACTOR=$scale "$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
  smoke_app=$!
  wait_program_window > /dev/null || fail "no window of the program appeared ($name at $scale×)"
  # The window is laid out and its recordings play meanwhile.
  sleep 5
  shot "large-$name-${scale}x"
  kill "$smoke_app" 2>/dev/null || true
  wait "$smoke_app" 2>/dev/null || true
  smoke_app=
  stop_xsession
}

# height FILE COLOUR: the height of the box of the colour's pixels; 0 when there are none.
height() {
  local box
  box=$(colour_box "$1" "$2")
  [ -n "$box" ] && echo "$box" | cut -d' ' -f2 || echo 0
}

# same_size NAME COLOUR WHAT: the colour's box is as high at 2× as at 1×, to a tenth.
same_size() {
  local one two
  one=$(height "$smoke_shots/large-$1-1x.png" "$2")
  two=$(height "$smoke_shots/large-$1-2x.png" "$2")
  echo "$3: $one pixels high at 1×, $two at 2×"
  [ "$one" -gt 20 ] || fail "$3 is not drawn at 1×"
  [ $((two * 10)) -ge $((one * 9)) ] && [ $((two * 10)) -le $((one * 11)) ] ||
    fail "$3 does not keep its size at 2× ($one against $two pixels)"
}

for scale in 1 2; do
  shoot 0 menu "$scale"
  shoot 1 course "$scale"
  shoot 3 practice "$scale"
  shoot 5 quiz "$scale"
done

same_size course "$page_colour" "the course page's texts"
# The waves' height follows the samples the pane has room for (at 2× it shows more of the recording): they are
# drawn at both; their size is checked by tst_largescreen.
for scale in 1 2; do
  pixels=$(colour_pixels "$smoke_shots/large-practice-${scale}x.png" "$band_colour")
  echo "the first model recording's waves at ${scale}×: $pixels pixels"
  [ "$pixels" -ge 200 ] || fail "the practice window draws no waves at ${scale}×"
done
echo "large-screen screenshots in $smoke_shots"
