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

# record_a_take TAKE: with the test audio server (PULSE_SERVER and TRAINER_TEST_MIC_FIFO, as ./test sets them),
# records a second and a half of a tone through the record button: the take is kept in the sentence's history with
# its figures, the pane compares it at once (compare-recorded.png). Without the server nothing is done.
record_a_take() {
  if [ -z "${PULSE_SERVER:-}" ] || [ ! -p "${TRAINER_TEST_MIC_FIFO:-}" ]; then
    echo "no test audio server: no take is recorded"
    return 0
  fi
  local rx ry list="${1%.wav}/takes.txt"
  read -r rw rh rx ry < <(colour_box "$smoke_shots/compare.png" "$record_colour")
  rx=$((rx + rw / 2)); ry=$((ry + rh / 2))
  xdotool mousemove "$rx" "$ry" click 1
  timeout 20 sox -n -r 22050 -c 1 -e signed -b 16 -t raw - synth 1.5 sine 440 vol 0.4 > "$TRAINER_TEST_MIC_FIFO" &
  local feeder=$!
  sleep 1.8
  xdotool mousemove "$rx" "$ry" click 1
  wait "$feeder" || true
  for _ in $(seq 1 40); do [ -s "$list" ] && break; sleep 0.25; done
  [ -s "$list" ] || fail "the recorded take was not kept in $list"
  [ "$(wc -l < "$list")" -eq 1 ] || fail "more than one take was kept: $(cat "$list")"
  local kept
  kept=$(cut -f1 "$list")
  [ -f "$(dirname "$list")/$kept" ] || fail "the list names $kept, which is not there"
  cmp -s "$(dirname "$list")/$kept" "$1" || fail "the kept take differs from the newest one"
  echo "kept take: $(cat "$list")"
  xdotool mousemove 5 5
  sleep 2
  shot compare-recorded
}

# run_at GEOMETRY SHOT [record]: starts the program with the take in place, waits for the practice window and the
# comparison, takes the screenshot and checks that the take is drawn on the models' time axes left of the form.
run_at() {
  local geometry=$1 name=$2 record=${3:-}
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
  if [ "$record" = record ]; then record_a_take "$take"; fi
  close_program "$(wait_program_window)"
  stop_xsession
}

run_at 1024x768x24 compare record
run_at 640x480x24 compare-640
echo "comparison pane screenshots in $smoke_shots"
