#!/usr/bin/env bash
# The real program under Xvfb with the test audio server, on a copy of the demo course whose first unit's model
# recordings last five minutes. The practice window opens on such a model and is usable at once: while the model
# plays (its stream is on the audio server), Escape stops it, the players open, and Ctrl+1 opens the first unit
# menu within a second. The course window plays such a record: Page Down shows the next record within a second,
# and nothing fires later. Started again with the tip dialog, the dialog closes with Enter while the record plays.
# Saves long-model-practice.png, long-model-course.png and long-model-tip.png into BUILD/screenshots.
# Usage: test_long_model_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT
command -v pactl >/dev/null && pactl info >/dev/null 2>&1 || { echo "SKIP: no test audio server"; exit 0; }

# streams: the number of sounds the program plays on the audio server now.
streams() { pactl list short sink-inputs 2>/dev/null | wc -l; }

# within SECONDS COMMAND...: true once COMMAND succeeds, polled every 20 ms.
within() {
  local seconds=$1; shift
  for _ in $(seq 1 $((seconds * 50))); do "$@" && return 0; sleep 0.02; done
  return 1
}

playing() { [ "$(streams)" -gt 0 ]; }
silent() { [ "$(streams)" -eq 0 ]; }
ini_is() { [ "$(ini_value "$1" "$2")" = "$3" ]; }

# A course folder with the demo's files, the first unit's models of five minutes.
start_xsession 1024x768x24
course="$smoke_home/course"
cp -r "$smoke_bin/course" "$course"
sox -n -r 22050 -c 1 -b 16 "$smoke_home/long.wav" synth 300 sine 440 vol 0.2
for f in "$course"/saludos/[ab]-r1s*.wav; do cp "$smoke_home/long.wav" "$f"; done

# ---- the practice window ----------------------------------------------------------------------------------------
write_settings 3
sed -i "s|^CourseDirectory=.*|CourseDirectory=$course|" "$XDG_CONFIG_HOME/language-trainer/trainer.ini"
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared"
within 30 playing || fail "the model did not start playing"
[ -z "$(ini_value Wave OwnWave)" ] || fail "the players opened before the model had played"
sleep 1
shot long-model-practice
press "$main" Escape
within 1 silent || fail "Escape did not stop the model within a second"
within 1 ini_is Wave OwnWave "${learner}saludos/r1s4.wav" || fail "the players did not open after Escape: $(ini_value Wave OwnWave)"
xdotool key --clearmodifiers ctrl+1
within 1 ini_is Window LastWindowKind 0 || fail "Ctrl+1 did not open the unit menu within a second"
close_program "$main"

# ---- the course window ------------------------------------------------------------------------------------------
write_settings 1
sed -i "s|^CourseDirectory=.*|CourseDirectory=$course|" "$XDG_CONFIG_HOME/language-trainer/trainer.ini"
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared"
within 30 playing || fail "the record's recordings did not start playing"
sleep 1
press "$main" Next
within 1 ini_is Program RecordIndex 1 || fail "Page Down did not reach the next record within a second"
sleep 3
ini_is Program RecordIndex 1 || fail "something moved on after Page Down: RecordIndex $(ini_value Program RecordIndex)"
[ "$(streams)" -le 1 ] || fail "$(streams) sounds play at once"
shot long-model-course
close_program "$main"

# ---- a resumed start: the tip dialog takes keys while the record plays ------------------------------------------
write_settings 1
sed -i "s|^CourseDirectory=.*|CourseDirectory=$course|; s|^TipsOff=1|TipsOff=0|" "$XDG_CONFIG_HOME/language-trainer/trainer.ini"
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared"
tip=$(wait_window '^Tip of the day$') || fail "no tip dialog"
within 30 playing || fail "the record's recordings did not start playing under the tip dialog"
shot long-model-tip
press "$tip" Return
tip_gone() { ! xdotool search --onlyvisible --name '^Tip of the day$' >/dev/null 2>&1; }
within 1 tip_gone || fail "the tip dialog did not close with Enter within a second while the record plays"
close_program "$main"
echo "PASS"
