#!/usr/bin/env bash
# The course window of the real program on the demo course under Xvfb, at 640 × 480 and 1024 × 768: start-up
# reopens window kind 1 (the course window) at the first record of the first unit; the page is drawn and its
# recordings play (through the test audio server when one runs, else without a server). Saves
# course-640.png and course-1024.png (and course-1024-next.png after Page Down) into BUILD/screenshots.
# Usage: test_course_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT


# The settings of a learner who left the program in the course window: course folder, no tips, reopen the last
# window kind, which was the course window.
prepare_settings() { write_settings 1; }

# Pixels of the stored text colour (start-up stores RGB(0, 0, 255)) in a screenshot: the page's entry texts.
text_pixels() {
  convert "$1" -fill black +opaque 'rgb(0,0,255)' -fill white -opaque 'rgb(0,0,255)' -format '%[fx:int(mean*w*h)]' info:
}

shoot() {
  local geometry=$1 name=$2 main pixels
  start_xsession "$geometry"
  prepare_settings
  "$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
  smoke_app=$!
  main=$(wait_program_window) || fail "no window of the program appeared within 60 seconds ($geometry)"
  # The page is painted at once; its recordings play meanwhile.
  sleep 4
  shot "$name"
  pixels=$(text_pixels "$smoke_shots/$name.png")
  echo "$name: $pixels pixels of the text colour"
  [ "$pixels" -ge 200 ] || fail "the course window shows no course page ($geometry)"
  [ "$(ini_value Window LastWindowKind)" = "1" ] || fail "LastWindowKind is not 1"
  [ "$(ini_value Media PanelSource)" = "0" ] || fail "PanelSource is not 0"
  if [ "$name" = course-1024 ]; then
    # Page Down goes to the next record once the first record's recordings have played (input waits for them).
    press "$main" Next
    for _ in $(seq 1 600); do [ "$(ini_value Program RecordIndex)" = "1" ] && break; sleep 0.1; done
    [ "$(ini_value Program RecordIndex)" = "1" ] || fail "Page Down did not go to the next record"
    sleep 2
    shot "$name-next"
  fi
  kill "$smoke_app" 2>/dev/null || true
  wait "$smoke_app" 2>/dev/null || true
  smoke_app=
  stop_xsession
}

shoot 640x480x24 course-640
shoot 1024x768x24 course-1024
echo "course window screenshots in $smoke_shots"
