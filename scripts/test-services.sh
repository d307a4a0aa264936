# Sourced by ./test: starts what the tests need and stops it again on exit.
#  - a PulseAudio server with a null sink (playing) and a pipe source fed from a FIFO (the microphone);
#  - nothing else: the window tests start their own X server (Xvfb with jwm) when they need one.
# Exports XDG_RUNTIME_DIR, PULSE_SERVER and TRAINER_TEST_MIC_FIFO for the tests.

start_test_services() {
  TRAINER_TEST_RUNTIME=$(mktemp -d /tmp/trainer-test-runtime.XXXXXX)
  chmod 700 "$TRAINER_TEST_RUNTIME"
  export XDG_RUNTIME_DIR="$TRAINER_TEST_RUNTIME"
  export TRAINER_TEST_MIC_FIFO="$XDG_RUNTIME_DIR/mic.fifo"
  if command -v pulseaudio >/dev/null 2>&1; then
    # The pipe source makes the FIFO itself and keeps it open; tests write what the microphone hears into it.
    pulseaudio --daemonize=yes --exit-idle-time=-1 -n --use-pid-file=no --system=false \
      --load=module-native-protocol-unix \
      --load="module-null-sink sink_name=null" \
      --load="module-pipe-source source_name=mic file=$TRAINER_TEST_MIC_FIFO format=s16le rate=22050 channels=1" \
      >/dev/null 2>&1 || echo "warning: the test audio server did not start" >&2
    for _ in $(seq 1 50); do
      pactl info >/dev/null 2>&1 && break
      sleep 0.1
    done
    pactl set-default-sink null >/dev/null 2>&1 || true
    pactl set-default-source mic >/dev/null 2>&1 || true
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  fi
}

stop_test_services() {
  if [ -n "${XDG_RUNTIME_DIR:-}" ]; then
    pactl exit >/dev/null 2>&1 || true
    rm -rf "$TRAINER_TEST_RUNTIME"
  fi
}
