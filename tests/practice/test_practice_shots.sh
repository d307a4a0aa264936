#!/usr/bin/env bash
# The practice window of the real program on the demo course under Xvfb: start-up reopens window kind 3 on the
# first unit, plays the selected sentence's two models and opens the three players.
# The first two runs use a copy of the demo course whose second sentence has no model recordings.
# - 640 × 480: the window as it opens (the layout for a screen 480 pixels high): practice-640.png; then the
#   sentence without models (see below): practice-640-no-model.png.
# - 1024 × 768: the waveform view is zoomed to 50 % so that its three bands show; with the test audio server
#   (PULSE_SERVER and TRAINER_TEST_MIC_FIFO, as ./test sets them) the record button is pressed, the microphone
#   hears a tone for about a second and a half, and the button is pressed again: the recording is saved and drawn
#   right then, with nothing else done (practice-recording.png while it records, practice.png after the stop).
#   Then the sentence without models is chosen: it cannot be recorded, and the form says why
#   (practice-no-model.png). Without the server the window is only opened and zoomed.
# - 800 × 600: the learner's own recording of the start sentence is an A-law WAVE file in a folder with a long
#   name: the waveform view says once what is wrong with which file and what to do (practice-message.png), and
#   not again on zooming, scrolling and resizing, until the file changes.
# Screenshots go to BUILD/screenshots. Usage: test_practice_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

record_colour='rgb(200,0,0)'     # the record button's dot
highlight_colour='rgb(48,140,198)' # the selected sentence
own_band_colour='rgb(255,0,255)' # the learner's band in the waveform view

# The settings of a learner who left the program in the practice window: course folder (COURSE, default the demo
# course), no tips, reopen the last window kind; USER_LINES (a section) are appended.
prepare_settings() {
  local ini="$XDG_CONFIG_HOME/language-trainer/trainer.ini"
  mkdir -p "$(dirname "$ini")"
  cat > "$ini" <<EOT
[CourseData]
CourseDirectory=${1:-$(cd "$smoke_bin" && pwd)/course}

[Tips]
TipsOff=1

[Window]
LastWindowKind=3
ResumeOption=1
${2:-}
EOT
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

# start_program GEOMETRY [COURSE [USER_LINES]]
start_program() {
  start_xsession "$1"
  prepare_settings "${2:-}" "${3:-}"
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

# The start sentence is the last one of the first record ("Muy bien, gracias."); the next one in the list loses its
# models in this copy of the course.
course_copy=$(mktemp -d /tmp/trainer-course.XXXXXX)
trap 'stop_xsession; rm -rf "$course_copy"' EXIT
cp -r "$smoke_bin/course/." "$course_copy/"
rm -f "$course_copy/saludos/a-r2s1.wav" "$course_copy/saludos/b-r2s1.wav"

# choose_next_sentence SHOT: clicks the sentence below the highlighted one (it has no models: nothing plays), takes
# the screenshot and checks that the sentence cannot be recorded: no own recording, the record button greyed out.
choose_next_sentence() {
  local hx hy hh
  read -r hx hy _ hh < <(wait_colour "$highlight_colour" 5) || fail "no selected sentence"
  [ "$hh" -le 60 ] || fail "something else than the selected sentence is drawn in its colour"
  click_at "$hx" $((hy + hh))
  sleep 1.5
  xdotool mousemove 10 10
  sleep 0.3
  shot "$1"
  [ -z "$(ini_value Wave OwnWave)" ] || fail "a sentence without models has an own recording: $(ini_value Wave OwnWave)"
  [ -z "$(colour_box "$smoke_shots/$1.png" "$record_colour")" ] ||
    fail "the record button is enabled for a sentence without models"
}

# ---- 640 × 480: the window as it opens ------------------------------------------------------------------------------
start_program 640x480x24 "$course_copy"
# The window appears once the models have played: the record button is there then.
read -r _ _ w h < <(wait_colour "$record_colour" 60) || fail "no practice window with a record button (640 × 480)"
[ "$w" -le 16 ] && [ "$h" -le 16 ] || fail "something else than the record button is drawn in its colour"
shot practice-640
[ -n "$(colour_box "$smoke_shots/practice-640.png" "$highlight_colour")" ] || fail "no sentence is selected (640 × 480)"
[ "$(ini_value Window LastWindowKind)" = "3" ] || fail "LastWindowKind is not 3"
own=$(ini_value Wave OwnWave)
[ -f "$own" ] || fail "the own recording $own was not prepared"
case "$own" in "$XDG_DATA_HOME/language-trainer/"*) ;; *) fail "the own recording $own is not in the learner's folder" ;; esac
choose_next_sentence practice-640-no-model
end_program
stop_xsession

# ---- 1024 × 768: a recording, drawn as soon as it stops; a sentence without models ---------------------------------
start_program 1024x768x24 "$course_copy"
read -r rx ry w h < <(wait_colour "$record_colour" 60) || fail "no practice window with a record button (1024 × 768)"
[ "$w" -le 16 ] && [ "$h" -le 16 ] || fail "something else than the record button is drawn in its colour"
own=$(ini_value Wave OwnWave)
blank_size=$(stat -c %s "$own")
# The waveform view shows all three bands at 50 %: make it the active view and zoom it from the View menu.
click_at 100 300
sleep 0.3
xdotool key --clearmodifiers alt+v
sleep 0.5
xdotool key 5
sleep 1.5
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
  # Nothing else is done: the recording is in its file and in the learner's band within a moment.
  xdotool mousemove 10 10
  pixels=0
  for _ in $(seq 1 10); do
    sleep 0.3
    import -window root "$smoke_shots/practice.png"
    pixels=$(colour_pixels "$smoke_shots/practice.png" "$own_band_colour")
    [ "$pixels" -ge 2000 ] && [ "$(stat -c %s "$own")" -gt "$blank_size" ] && break
  done
  echo "screenshot: $smoke_shots/practice.png"
  echo "practice: $pixels pixels in the colour of the learner's band right after the stop"
  [ "$(stat -c %s "$own")" -gt "$blank_size" ] || fail "the recording was not saved into $own when it stopped"
  [ "$pixels" -ge 2000 ] || fail "the waveform view does not draw the recording after the stop"
  rms=$(sox "$own" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
  echo "own recording: $(stat -c %s "$own") bytes, RMS amplitude $rms"
  awk -v r="$rms" 'BEGIN { exit !(r > 0.05) }' || fail "the saved recording is silent (RMS $rms)"
  recorded=yes
else
  echo "no test audio server: the window is only opened"
  shot practice
fi
take_size=$(stat -c %s "$own")
# The sentence below the highlighted one has no models: nothing plays, Record is greyed out, the form says why.
choose_next_sentence practice-no-model
[ "$(stat -c %s "$own")" = "$take_size" ] || fail "the recording of the start sentence changed"
[ ! -e "$(dirname "$own")/r2s1.wav" ] || fail "a recording was made for the sentence without models"
end_program
stop_xsession

# ---- 800 × 600: a refused own recording is reported once ------------------------------------------------------------
long_folder="Meine Aufnahmen für den Spanischkurs - zweite Ausgabe/Lernende Anna-Lena Müller-Lüdenscheidt"
start_xsession 800x600x24
user="$smoke_home/$long_folder/"
prepare_settings "" "[User]
UserDirectory=$user"
mkdir -p "$user/saludos"
refused="$user/saludos/r1s4.wav"
sox -n -r 8000 -c 1 -e ima-adpcm "$refused" synth 0.5 sine 440
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
# Message boxes are captioned with the program's title, as the main window is while the models play: a box is a
# window of that name narrower than the screen.
boxes() {
  local id width
  for id in $(xdotool search --onlyvisible --name '^Language Trainer$' 2>/dev/null); do
    width=$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p')
    [ "${width:-800}" -lt 700 ] && echo "$id"
  done
  return 0
}
wait_box() {
  for _ in $(seq 1 $(($1 * 10))); do [ -n "$(boxes)" ] && return 0; sleep 0.1; done
  return 1
}
close_box() {
  local box
  for _ in $(seq 1 10); do
    box=$(boxes | head -n1)
    [ -z "$box" ] && return 0
    press "$box" Return
    sleep 0.5
  done
  return 1
}
wait_box 60 || fail "no message about the refused recording"
[ "$(boxes | wc -l)" -eq 1 ] || fail "more than one message box at once"
sleep 0.5
shot practice-message
close_box || fail "the message box did not close"
main=$(xdotool search --onlyvisible --name '^Language Trainer$' | while read -r id; do
  [ "$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p')" -ge 700 ] && echo "$id"; done | head -n1)
[ -n "$main" ] || fail "no main window (800 × 600)"
# Zooming, scrolling and resizing redraw the view, and say nothing more.
for zoom in 2 3 1 5; do
  click_at 100 300
  xdotool key --clearmodifiers alt+v
  sleep 0.4
  xdotool key "$zoom"
  sleep 0.8
  [ -z "$(boxes)" ] || fail "the message came again after zooming (key $zoom)"
done
click_at 100 300
xdotool click 5 click 5 click 5 click 4
sleep 0.8
[ -z "$(boxes)" ] || fail "the message came again after scrolling"
wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
wmctrl -i -r "$main" -e 0,20,20,700,520
sleep 1
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
sleep 1
[ -z "$(boxes)" ] || fail "the message came again after resizing"
# A changed file is news again.
sox -n -r 8000 -c 1 -e ima-adpcm "$refused" synth 0.8 sine 330
click_at 100 300
xdotool key --clearmodifiers alt+v
sleep 0.4
xdotool key 1
wait_box 10 || fail "no message about the recording once it changed"
close_box || fail "the second message box did not close"
end_program
echo "practice window screenshots in $smoke_shots"
