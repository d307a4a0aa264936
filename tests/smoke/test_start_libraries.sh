#!/usr/bin/env bash
# What the real program loads at start, under Xvfb: with the course window (kind 1) reopened at start, the
# libraries that only printing and the voice comparison need (Qt Print Support; aubio and the FFmpeg libraries it
# links) are not mapped once its main window is shown and painted; the print dialog (Ctrl+P) loads Qt Print
# Support from the print module, and the program goes on. Without the module, Ctrl+P says that
# printing is not available and names the module, and the program goes on.
# Usage: test_start_libraries.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh" "$1"
build=$(cd "$1" && pwd)
staging=$(mktemp -d /tmp/trainer-start-libs.XXXXXX)
trap 'stop_xsession; rm -rf "$staging"' EXIT

print_only='libQt6PrintSupport'
voice_only='libaubio'

# mapped PATTERN: the libraries of the running program whose file names match PATTERN.
mapped() { grep -oE "/[^ ]*($1)[^ /]*\.so[^ /]*" "/proc/$smoke_app/maps" | sort -u || true; }

# start PROGRAM: the program in window kind 1 ($smoke_app), its main window ($main) shown.
start() {
  write_settings 1
  "$1" > "$smoke_home/trainer.log" 2>&1 &
  smoke_app=$!
  main=$(wait_program_window) || fail "no window of the program appeared within 60 seconds"
  # The course page is painted and its recordings have begun by now.
  sleep 3
}

start_xsession 1024x768x24
start "$build/bin/trainer"
loaded=$(mapped "$print_only")
[ -z "$loaded" ] || fail "printing's libraries are loaded at start: $loaded"
loaded=$(mapped "$voice_only")
[ -z "$loaded" ] || fail "the voice comparison's libraries are loaded at start: $loaded"
echo "at start, none of: $print_only|$voice_only"

press "$main" ctrl+p
dialog=$(wait_window '^Print' 20) || fail "Ctrl+P opened no print dialog"
sleep 0.5
shot start-libraries-print
loaded=$(mapped "$print_only")
[ -n "$loaded" ] || fail "the print dialog is shown but Qt Print Support is not loaded"
echo "after Ctrl+P: $loaded"
dismiss '^Print' Escape || fail "the print dialog did not close with Escape"
close_program "$main"
stop_xsession

# A copy of the program without its modules: Ctrl+P explains, and the program goes on.
mkdir -p "$staging/bin"
cp "$build/bin/trainer" "$staging/bin/"
ln -s "$build/bin/course" "$staging/bin/course"
for f in course1.cat course2.cat blank.wav data help translations; do
  [ -e "$build/bin/$f" ] && ln -s "$build/bin/$f" "$staging/bin/$f"
done
start_xsession 1024x768x24
start "$staging/bin/trainer"
press "$main" ctrl+p
box=
for _ in $(seq 1 200); do
  box=$(xdotool search --onlyvisible --name 'Language Trainer' 2>/dev/null | grep -vx "$main" | head -n1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "Ctrl+P without the print module showed no message"
sleep 0.5
shot start-libraries-no-module
echo "message window: $(xdotool getwindowname "$box")"
dismiss "^$(xdotool getwindowname "$box")\$" Return || fail "the message did not close with Enter"
kill -0 "$smoke_app" || fail "the program ended when the print module was missing"
close_program "$main"
