#!/usr/bin/env bash
# Key → effect while a long sound plays, in the real program under Xvfb (with jwm) and the test audio server: a
# copy of the demo course whose first unit's recordings last five minutes, the course window on its first record,
# then Page Down and Page Up in turn (bench_keyeffect). Prints each round and the median.
# Usage: bench/keyeffect.sh [BUILD_DIR] [rounds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-10}
source "$root/scripts/test-services.sh"
start_test_services
source "$root/tests/smoke/xsession.sh" "$build"
trap 'stop_xsession; stop_test_services' EXIT
start_xsession 1024x768x24
course="$smoke_home/course"
cp -r "$smoke_bin/course" "$course"
sox -n -r 22050 -c 1 -b 16 "$smoke_home/long.wav" synth 300 sine 440 vol 0.2
for f in "$course"/saludos/[ab]-*.wav; do cp "$smoke_home/long.wav" "$f"; done
write_settings 1
sed -i "s|^CourseDirectory=.*|CourseDirectory=$course|" "$XDG_CONFIG_HOME/language-trainer/trainer.ini"
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared"
for _ in $(seq 1 300); do [ "$(pactl list short sink-inputs | wc -l)" -gt 0 ] && break; sleep 0.1; done
[ "$(pactl list short sink-inputs | wc -l)" -gt 0 ] || fail "the record's recordings did not start playing"
xdotool windowactivate --sync "$main" 2>/dev/null || true
"$build/bin/bench_keyeffect" "$rounds"
close_program "$main"
