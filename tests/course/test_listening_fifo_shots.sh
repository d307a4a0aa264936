#!/usr/bin/env bash
# The real program under Xvfb with a FIFO in place of the first unit's file (data/saludos.unt): start-up reopens
# the listening exercise (window kind 4) on that unit. Opening a FIFO waits for a writer for ever; the program must
# take it for a missing unit file, show the exercise without sentences and stay responsive (Ctrl+Q ends it).
# The program runs from a folder of its own (its program directory holds the course files): the program hard-linked
# (or copied), the other course files linked from BUILD/bin. Saves listening-fifo.png into BUILD/screenshots.
# Usage: test_listening_fifo_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

start_xsession 1024x768x24
write_settings 4

bin=$(cd "$smoke_bin" && pwd)
program="$smoke_home/program"
mkdir -p "$program/data"
ln "$bin/trainer" "$program/trainer" 2>/dev/null || cp "$bin/trainer" "$program/trainer"
for f in "$bin"/*.cat "$bin"/blank.wav "$bin"/help; do ln -s "$f" "$program/"; done
for f in "$bin"/data/*; do ln -s "$f" "$program/data/"; done
# Unit 0 of the first course, where a new learner starts.
rm "$program/data/saludos.unt"
mkfifo "$program/data/saludos.unt"

"$program/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared within 60 seconds"
# Give the exercise a moment to paint.
sleep 3
shot listening-fifo
caption=$(xdotool getwindowname "$main")
case "$caption" in
  *Listening*) ;;
  *) fail "the listening exercise did not open: the main window's caption is '$caption'" ;;
esac
close_program "$main"
[ -p "$program/data/saludos.unt" ] || fail "the FIFO was replaced"
echo "listening exercise with a FIFO unit file: screenshot in $smoke_shots/listening-fifo.png"
