#!/usr/bin/env bash
# The comparison pane of the practice window in the real program on the demo course under Xvfb, at 1024 × 768 and
# at 640 × 480. Start-up reopens window kind 3 on the first unit's start sentence ("Muy bien, gracias."), whose
# learner's take is already there: model B slowed down and lowered by two semitones. The pane beside the waveform
# view shows the two models and the take, the take on each model's time axis (in the colour of the take on a
# model) and the take's figure against each model.
# Screenshots: compare.png, compare-640.png in BUILD/screenshots. Usage: test_compare_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

record_colour='rgb(200,0,0)'      # the record button's dot
take_on_model_colour='rgb(200,60,0)' # the take drawn on a model's time axis, and the alignment

# run_at GEOMETRY SHOT: starts the program with the take in place, waits for the practice window and the
# comparison, takes the screenshot and checks that the take is drawn on the models' time axes left of the form.
run_at() {
  local geometry=$1 name=$2
  start_xsession "$geometry"
  write_settings 3
  local take="$learner/saludos/r1s4.wav"
  mkdir -p "$(dirname "$take")"
  sox "$smoke_bin/course/saludos/b-r1s4.wav" "$take" tempo 0.85 pitch -200
  "$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
  smoke_app=$!
  local box="" probe="$smoke_home/probe.png"
  for _ in $(seq 1 120); do
    import -window root "$probe"
    if [ -n "$(colour_box "$probe" "$record_colour")" ] && [ -n "$(colour_box "$probe" "$take_on_model_colour")" ]; then
      box=$(colour_box "$probe" "$take_on_model_colour")
      break
    fi
    sleep 0.5
  done
  [ -n "$box" ] || fail "no comparison drawn ($geometry)"
  sleep 0.5
  xdotool mousemove 5 5
  shot "$name"
  local pixels record_x
  pixels=$(colour_pixels "$smoke_shots/$name.png" "$take_on_model_colour")
  echo "$name: $pixels pixels of the take on the models' time axes"
  [ "$pixels" -ge 200 ] || fail "the take is hardly drawn on the models' time axes ($geometry)"
  set -- $box
  read -r _ _ record_x _ < <(colour_box "$smoke_shots/$name.png" "$record_colour")
  [ $(($3 + $1)) -lt "$record_x" ] || fail "the comparison is not left of the practice form ($geometry)"
  [ "$(stat -c %s "$take")" -gt 1000 ] || fail "the take was replaced"
  close_program "$(wait_program_window)"
  stop_xsession
}

run_at 1024x768x24 compare
run_at 640x480x24 compare-640
echo "comparison pane screenshots in $smoke_shots"
