#!/usr/bin/env bash
# The picture quiz of the real program on the demo course under Xvfb: start-up reopens window kind 5 with a
# learner whose unit list names two units; the setup pane builds the question file, the quiz shows the first
# question with its picture in the media panel, a click on an answer button that is not the right one opens the
# wrong-answer dialog, and Ctrl+Q closes the program, which appends the run to the history and writes the report.
# Saves quiz-picture.png, quiz-wrong.png and quiz-picture-640.png into BUILD/screenshots.
# Usage: test_quiz_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

# Settings of a learner who left the program in the picture quiz; the unit list holds Greetings (unit 0) and
# Animals (unit 2) under their German titles, as a German interface wrote it (the setup pane lists them in English).
prepare_learner() {
  write_settings 5
  printf 'Begrüßungen\t0\t\nTiere\t2\t\n' > "${learner}picquiz1.lst"
}

# Waits until the recordings of the question on screen have played (the window takes no input meanwhile).
settle() { sleep "${1:-5}"; }

run_quiz() {
  local geometry=$1 name=$2 main
  start_xsession "$geometry"
  prepare_learner
  "$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
  smoke_app=$!
  main=$(wait_program_window) || fail "no window of the program appeared ($geometry)"
  settle 5
  shot "$name"
  local media questions
  media=$(ini_value CurrentQuiz QuizMediaFile)
  case "$media" in *.wmf) ;; *) fail "the question shows no picture (QuizMediaFile '$media')" ;; esac
  questions=$(stat -c %s "${learner}picquiz1.qst" 2>/dev/null || echo 0)
  [ "$questions" -gt 0 ] && [ $((questions % 336)) -eq 0 ] || fail "no question file was built ($questions bytes)"
  echo "$name: $((questions / 336)) questions, picture $media"
}

# int_at FILE OFFSET: the 32-bit little-endian integer at OFFSET.
int_at() { od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }

run_quiz 1024x768x24 quiz-picture
main=$(wait_program_window)
# The first answer button (slot 0) of the 1024 x 768 layout; when it holds the right answer the next question
# comes, and the button is tried again once its recordings have played.
clicks=0 dialog=
for _ in 1 2 3 4 5 6; do
  xdotool mousemove 370 172 click 1
  clicks=$((clicks + 1))
  if dialog=$(wait_window '^Not quite$' 6 2>/dev/null); then break; fi
  dialog=
  settle 5
done
[ -n "$dialog" ] || fail "no wrong-answer dialog after $clicks clicks on the first answer button"
sleep 0.5
shot quiz-wrong
press "$dialog" Return
for _ in $(seq 1 50); do xdotool search --onlyvisible --name '^Not quite$' >/dev/null 2>&1 || break; sleep 0.1; done
settle 5
close_program "$main"
history="${learner}picquiz1.hst"
[ "$(stat -c %s "$history")" = 10080 ] || fail "no history of 30 records was written"
[ -s "${learner}picquiz1.txt" ] || fail "no score report was written"
# The newest record (29): the answers given, all right but the last.
answered=$(int_at "$history" $((29 * 336 + 332)))
correct=$(int_at "$history" $((29 * 336 + 328)))
[ "$answered" = "$clicks" ] && [ "$correct" = $((clicks - 1)) ] ||
  fail "the history holds $correct right of $answered answers, not $((clicks - 1)) of $clicks"
echo "history: $correct right of $answered answers"
stop_xsession

run_quiz 640x480x24 quiz-picture-640
stop_xsession
echo "picture quiz screenshots in $smoke_shots"
