#!/usr/bin/env bash
# The real program under Xvfb: Options → Microphone, by the keyboard, opens the microphone check on the test audio
# server's pipe source (its default input). Silent, the check says so after two seconds (microphone-muted.png);
# fed a tone, its meter moves (microphone-tone.png). OK remembers the device in the settings.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
feeder=
trap '[ -n "$feeder" ] && kill "$feeder" 2>/dev/null; stop_xsession' EXIT
[ -n "${PULSE_SERVER:-}" ] && [ -p "${TRAINER_TEST_MIC_FIFO:-}" ] || { echo "no test audio server: run ./test"; exit 0; }
start_xsession 1024x768x24
write_settings 0

"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no main window"
sleep 2
press "$main" alt+o
sleep 0.5
xdotool key --clearmodifiers m
dialog=$(wait_window '^Microphone$') || fail "Options → Microphone opened no dialog"
sleep 3
shot microphone-muted

# Three seconds of a 440 Hz tone at -10 dBFS, in real time: 100 ms at a time (a whole number of cycles).
sox -q -n -t raw -r 22050 -e signed -b 16 -c 1 "$smoke_home/tone.raw" synth 0.1 sine 440 vol 0.316
for _ in $(seq 1 30); do cat "$smoke_home/tone.raw"; sleep 0.1; done > "$TRAINER_TEST_MIC_FIFO" &
feeder=$!
sleep 1.5
shot microphone-tone
wait "$feeder" || true
feeder=

press "$dialog" Return
for _ in $(seq 1 50); do xdotool search --onlyvisible --name '^Microphone$' > /dev/null 2>&1 || break; sleep 0.1; done
[ "$(ini_value Wave MicrophoneDevice)" = "mic" ] || fail "OK did not remember the pipe source: '$(ini_value Wave MicrophoneDevice)'"
close_program "$main"
