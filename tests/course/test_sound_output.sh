#!/usr/bin/env bash
# The real program in the course window under Xvfb without a working sound output: once with no audio server at
# all (where the test can have a /dev/shm of its own, with the lock of a killed JACK client left in it as well),
# once with an audio server of the test's own that dies while the record's recordings play. Each time the
# learner is told once that no sound can be played, the window keeps taking keys (Page Down moves to the next
# record, whose recordings find no output either, without a second message) and Ctrl+Q ends the program.
# Saves sound-none.png and sound-died.png (with the message) into BUILD/screenshots.
# Usage: test_sound_output.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null || true
  stop_xsession
}
trap cleanup EXIT

# The message box has the application's title, like the main window: it is the other window of that name.
message_window() {
  xdotool search --onlyvisible --name '^Language Trainer$' 2>/dev/null | grep -vx "$main" | head -n1 || true
}

# wait_message SECONDS: waits for the message box, takes the screenshot and answers it with Enter.
wait_message() {
  local w=
  for _ in $(seq 1 $(($1 * 10))); do w=$(message_window); [ -n "$w" ] && break; sleep 0.1; done
  [ -n "$w" ] || fail "no message about the sound within $1 seconds"
  sleep 0.5
  shot "$shot_name"
  for _ in $(seq 1 10); do
    press "$w" Return
    sleep 0.5
    [ -z "$(message_window)" ] && return 0
  done
  fail "the message box did not close with Enter"
}

# no_message SECONDS: fails when a message box appears within SECONDS.
no_message() {
  for _ in $(seq 1 $(($1 * 10))); do
    if [ -n "$(message_window)" ]; then
      shot "$shot_name-again"
      fail "the message about the sound showed a second time"
    fi
    sleep 0.1
  done
}

# expect_once_and_responsive: the message shows once; Page Down then reaches the next record and no second
# message comes while its recordings are tried; Ctrl+Q ends the program.
expect_once_and_responsive() {
  main=$(wait_program_window) || fail "no window of the program appeared"
  wait_message 60
  no_message 5
  press "$main" Next
  for _ in $(seq 1 600); do [ "$(ini_value Program RecordIndex)" = "1" ] && break; sleep 0.1; done
  [ "$(ini_value Program RecordIndex)" = "1" ] || fail "Page Down did not reach the next record"
  no_message 10
  close_program "$main"
}

# ---- no audio server at all -----------------------------------------------------------------------------------
start_xsession 1024x768x24
write_settings 1
shot_name=sound-none
export PULSE_SERVER="unix:$smoke_home/no-server"
# A /dev/shm of the program's own, where a JACK client killed inside libjack left its lock: the sound output must
# not wait for it (GStreamer's automatic sink would try JACK once no audio server answers). A mount namespace needs
# root or user namespaces; without one the program runs on the machine's /dev/shm and no lock is made.
if unshare -m --propagation private true 2>/dev/null; then
  isolate=(unshare -m --propagation private)
elif unshare -Urm --propagation private true 2>/dev/null; then
  isolate=(unshare -Urm --propagation private)
else
  isolate=()
fi
if [ ${#isolate[@]} -gt 0 ]; then
  "${isolate[@]}" bash -c 'mount -t tmpfs none /dev/shm && { "$1/jack_stale_lock" 2>/dev/null; [ -d /dev/shm/jack_db-$(id -u) ] && echo "a stale JACK lock in /dev/shm" >&2; exec "$1/trainer"; }' \
    bash "$smoke_bin" > "$smoke_home/trainer.log" 2>&1 &
else
  echo "no mount namespace: no JACK lock is left for the program"
  "$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
fi
smoke_app=$!
expect_once_and_responsive
grep -q "stale JACK lock" "$smoke_home/trainer.log" && echo "no audio server, a stale JACK lock: told once, responsive"
stop_xsession

# ---- the audio server dies while the recordings play ----------------------------------------------------------
start_xsession 1024x768x24
write_settings 1
shot_name=sound-died
server_runtime="$smoke_home/pulse-runtime"
mkdir -p "$server_runtime"
chmod 700 "$server_runtime"
XDG_RUNTIME_DIR="$server_runtime" pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
  --system=false --load=module-native-protocol-unix --load="module-null-sink sink_name=null" \
  > "$smoke_home/pulse.log" 2>&1 &
server_pid=$!
disown "$server_pid"
export PULSE_SERVER="unix:$server_runtime/pulse/native"
for _ in $(seq 1 100); do pactl info > /dev/null 2>&1 && break; sleep 0.1; done
pactl info > /dev/null 2>&1 || fail "the test's own audio server did not start"
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
for _ in $(seq 1 300); do [ -n "$(pactl list short sink-inputs 2>/dev/null)" ] && break; sleep 0.1; done
[ -n "$(pactl list short sink-inputs 2>/dev/null)" ] || fail "the first recording did not reach the audio server"
sleep 0.5
kill -9 "$server_pid"
server_pid=
expect_once_and_responsive
echo "the audio server died during a recording: told once, responsive"
