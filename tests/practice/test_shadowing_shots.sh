#!/usr/bin/env bash
# The shadowing loop of the practice window in the real program on the demo course under Xvfb (1024 × 768), with
# the test audio server (PULSE_SERVER and TRAINER_TEST_MIC_FIFO, as ./test sets them) whose microphone hears a tone
# throughout. Start-up reopens window kind 3 on the first unit's start sentence ("Muy bien, gracias.", r1s4);
# Ctrl+L starts the loop there. While the learner's turn of the first sentence runs, practice-loop.png shows the
# loop's status; once the take of the next sentence (r2s1) is in its history, Escape stops the loop
# (practice-loop-stopped.png). Each of the two sentences then has one take in its history, equal to its newest
# take, and no other sentence has any. The same at 640 × 480: practice-loop-640.png, practice-loop-640-stopped.png.
# Without the server the test is skipped.
# Usage: test_shadowing_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
feeder=
cleanup() {
  [ -n "$feeder" ] && kill "$feeder" 2>/dev/null || true
  stop_xsession
}
trap cleanup EXIT

if [ -z "${PULSE_SERVER:-}" ] || [ ! -p "${TRAINER_TEST_MIC_FIFO:-}" ]; then
  echo "no test audio server: the shadowing loop is not run"
  exit 0
fi

record_colour='rgb(200,0,0)' # the record button's dot

# run_loop GEOMETRY SHOT: the whole run at one screen size.
run_loop() {
  start_xsession "$1"
  write_settings 3
  "$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
  smoke_app=$!
  local window probe ready first second kept others dir
  window=$(wait_program_window) || fail "the program's window did not appear"
  probe="$smoke_home/probe.png"
  ready=
  for _ in $(seq 1 120); do
    import -window root "$probe"
    if [ -n "$(colour_box "$probe" "$record_colour")" ]; then ready=1; break; fi
    sleep 0.5
  done
  [ -n "$ready" ] || fail "the practice window did not open its players"
  sleep 4 # the start sentence's models play out

  # The microphone hears a tone, in pieces of 0.2 s at about the pace it is spoken. The audio server stops reading
  # the FIFO while nobody records: a piece that cannot be written within two seconds is given up, so that no
  # writer outlives the test.
  (
    while :; do
      timeout -s KILL 2 sox -n -r 22050 -c 1 -e signed -b 16 -t raw - synth 0.2 sine 440 vol 0.4 \
        > "$TRAINER_TEST_MIC_FIFO" || true
      sleep 0.2
    done
  ) &
  feeder=$!

  first="$learner/saludos/r1s4"
  second="$learner/saludos/r2s1"
  press "$window" ctrl+l
  # Model A of the start sentence lasts two seconds; then the learner's turn, for three and a half.
  sleep 3.5
  xdotool mousemove 5 5
  shot "$2"
  for _ in $(seq 1 120); do [ -s "$second/takes.txt" ] && break; sleep 0.25; done
  [ -s "$first/takes.txt" ] || fail "the loop kept no take of the start sentence"
  [ -s "$second/takes.txt" ] || fail "the loop did not go on to the next sentence and keep its take"
  press "$window" Escape
  sleep 3
  shot "$2-stopped"
  kill "$feeder" 2>/dev/null || true
  wait "$feeder" 2>/dev/null || true
  feeder=

  for dir in "$first" "$second"; do
    [ "$(wc -l < "$dir/takes.txt")" -eq 1 ] || fail "not one take in $dir/takes.txt: $(cat "$dir/takes.txt")"
    kept=$(cut -f1 "$dir/takes.txt")
    cmp -s "$dir/$kept" "$dir.wav" || fail "the kept take of $dir differs from its newest take"
    echo "$(basename "$dir"): $(cat "$dir/takes.txt")"
  done
  others=$(find "$learner" -name takes.txt | grep -v -e '/r1s4/' -e '/r2s1/' || true)
  [ -z "$others" ] || fail "the loop went on after Escape: $others"
  close_program "$window"
  stop_xsession
}

run_loop 1024x768x24 practice-loop
run_loop 640x480x24 practice-loop-640
echo "shadowing loop screenshots in $smoke_shots"
