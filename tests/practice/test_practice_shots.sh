#!/usr/bin/env bash
# The practice window of the real program on the demo course under Xvfb: start-up reopens window kind 3 on the
# first unit, plays the selected sentence's two models and opens the three players.
# - 640 × 480: the window as it opens (the layout for a screen 480 pixels high): practice-640.png.
# - 1024 × 768: with the test audio server (PULSE_SERVER and TRAINER_TEST_MIC_FIFO, as ./test sets them) the
#   record button is pressed, the microphone hears a tone for about a second and a half, the button is pressed
#   again, and the highlighted sentence is clicked, which saves the recording and loads the sentence again; the
#   waveform view is zoomed to 50 % so that its three bands show: practice.png. Without the server the window is
#   only opened and zoomed.
# Screenshots go to BUILD/screenshots. Usage: test_practice_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

record_colour='rgb(200,0,0)'     # the record button's dot
highlight_colour='rgb(48,140,198)' # the selected sentence
own_band_colour='rgb(255,0,255)' # the learner's band in the waveform view

# The settings of a learner who left the program in the practice window: course folder, no tips, reopen the last
# window kind.
prepare_settings() {
  local ini="$XDG_CONFIG_HOME/language-trainer/trainer.ini"
  mkdir -p "$(dirname "$ini")"
  cat > "$ini" <<EOT
[CourseData]
CourseDirectory=$(cd "$smoke_bin" && pwd)/course

[Tips]
TipsOff=1

[Window]
LastWindowKind=3
ResumeOption=1
EOT
}

# colour_box FILE COLOUR: the bounding box of the pixels of COLOUR as "W H X Y"; nothing when there are none.
colour_box() {
  local box
  box=$(convert "$1" -fill black +opaque "$2" -format '%@' info: 2>/dev/null || true)
  case "$box" in ''|0x0*) return 0 ;; esac
  echo "$box" | sed 's/[x+]/ /g'
}

# colour_pixels FILE COLOUR: how many pixels have COLOUR.
colour_pixels() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h)]' info:
}

# wait_colour COLOUR SECONDS: waits until the screen shows COLOUR; prints the centre of its bounding box.
wait_colour() {
  local probe="$smoke_home/probe.png" box
  for _ in $(seq 1 $(($2 * 2))); do
    import -window root "$probe"
    box=$(colour_box "$probe" "$1")
    if [ -n "$box" ]; then
      set -- $box
      echo "$(($3 + $1 / 2)) $(($4 + $2 / 2)) $1 $2"
      return 0
    fi
    sleep 0.5
  done
  return 1
}

click_at() { xdotool mousemove "$1" "$2" click 1; }

start_program() {
  start_xsession "$1"
  prepare_settings
  "$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
  smoke_app=$!
}

# Ends the program with Ctrl+Q (the practice form saves the own recording on the way); fails when it does not end.
end_program() {
  xdotool key --clearmodifiers ctrl+q
  for _ in $(seq 1 100); do kill -0 "$smoke_app" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$smoke_app" 2>/dev/null; then fail "the program did not end after Ctrl+Q"; fi
  wait "$smoke_app" || fail "the program ended with an error: $(cat "$smoke_home/trainer.log")"
  smoke_app=
}

# ---- 640 × 480: the window as it opens ------------------------------------------------------------------------------
start_program 640x480x24
# The window appears once the models have played: the record button is there then.
read -r _ _ w h < <(wait_colour "$record_colour" 60) || fail "no practice window with a record button (640 × 480)"
[ "$w" -le 16 ] && [ "$h" -le 16 ] || fail "something else than the record button is drawn in its colour"
shot practice-640
[ -n "$(colour_box "$smoke_shots/practice-640.png" "$highlight_colour")" ] || fail "no sentence is selected (640 × 480)"
[ "$(ini_value Window LastWindowKind)" = "3" ] || fail "LastWindowKind is not 3"
own=$(ini_value Wave OwnWave)
[ -f "$own" ] || fail "the own recording $own was not prepared"
case "$own" in "$XDG_DATA_HOME/language-trainer/"*) ;; *) fail "the own recording $own is not in the learner's folder" ;; esac
end_program
stop_xsession

# ---- 1024 × 768: a recording ----------------------------------------------------------------------------------------
start_program 1024x768x24
read -r rx ry w h < <(wait_colour "$record_colour" 60) || fail "no practice window with a record button (1024 × 768)"
[ "$w" -le 16 ] && [ "$h" -le 16 ] || fail "something else than the record button is drawn in its colour"
own=$(ini_value Wave OwnWave)
blank_size=$(stat -c %s "$own")
recorded=no
if [ -n "${PULSE_SERVER:-}" ] && [ -p "${TRAINER_TEST_MIC_FIFO:-}" ]; then
  click_at "$rx" "$ry"
  # What the microphone hears while the button is down.
  timeout 20 sox -n -r 22050 -c 1 -e signed -b 16 -t raw - synth 1.5 sine 440 vol 0.4 > "$TRAINER_TEST_MIC_FIFO" &
  feeder=$!
  sleep 0.8
  shot practice-recording
  sleep 1
  click_at "$rx" "$ry"
  wait "$feeder" || true
  # Clicking the selected sentence saves the recording, then plays and opens the sentence again.
  read -r hx hy _ hh < <(wait_colour "$highlight_colour" 5) || fail "no selected sentence to click"
  [ "$hh" -le 60 ] || fail "something else than the selected sentence is drawn in its colour"
  click_at "$hx" "$hy"
  for _ in $(seq 1 50); do [ "$(stat -c %s "$own")" -gt "$blank_size" ] && break; sleep 0.2; done
  [ "$(stat -c %s "$own")" -gt "$blank_size" ] || fail "the recording was not saved into $own"
  rms=$(sox "$own" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
  echo "own recording: $(stat -c %s "$own") bytes, RMS amplitude $rms"
  awk -v r="$rms" 'BEGIN { exit !(r > 0.05) }' || fail "the saved recording is silent (RMS $rms)"
  recorded=yes
  sleep 8 # the sentence's models play again
else
  echo "no test audio server: the window is only opened"
fi
# The waveform view shows all three bands at 50 %: make it the active view and zoom it from the View menu.
click_at 100 300
sleep 0.3
xdotool key --clearmodifiers alt+v
sleep 0.5
xdotool key 5
sleep 1.5
shot practice
pixels=$(colour_pixels "$smoke_shots/practice.png" "$own_band_colour")
echo "practice: $pixels pixels in the colour of the learner's band"
if [ "$recorded" = yes ]; then
  [ "$pixels" -ge 2000 ] || fail "the waveform view does not draw the recording"
fi
end_program
echo "practice window screenshots in $smoke_shots"
