#!/usr/bin/env bash
# The word quiz and the unit test of the real program on the demo course under Xvfb: start-up reopens window
# kind 6 for a learner whose kind-6 unit list names two units and whose word-quiz types are Spanish and German;
# the setup pane builds the question file with every word of those units and the quiz shows the first word with
# five answers. Ctrl+9 then opens the unit test of the current unit, which closes the word quiz (its run goes into
# the word quiz's history and report); Ctrl+Q ends the program, which does the same for the unit test.
# Saves quiz-word.png and quiz-unittest.png into BUILD/screenshots.
# Usage: test_quiz6_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

# Settings of a learner who left the program in the word quiz, with Spanish words and German answers; the unit
# list holds Greetings (unit 0) and Animals (unit 2) under their German titles.
prepare_learner() {
  write_settings 6 $'[WordQuiz]\nQuizTypeA=15\nQuizTypeB=5'
  printf 'Begrüßungen\t0\t\nTiere\t2\t\n' > "${learner}wordquiz1.lst"
}

# questions FILE: the number of question records in FILE (0 when it is missing or not whole records).
questions() {
  local size
  size=$(stat -c %s "$1" 2>/dev/null || echo 0)
  [ $((size % 336)) -eq 0 ] && echo $((size / 336)) || echo 0
}

# Waits until the recordings of the word on screen have played (the window takes no input meanwhile).
settle() { sleep "${1:-4}"; }

start_xsession 1024x768x24
prepare_learner
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared"
settle
shot quiz-word
n=$(questions "${learner}wordquiz1.qst")
# Greetings and Animals have three words each in the Spanish-German word list.
[ "$n" = 6 ] || fail "the word quiz's question file holds $n questions, not 6"
[ -z "$(ini_value CurrentQuiz QuizMediaFile)" ] || fail "the word quiz names a picture"
text=$(ini_value CurrentQuiz QuizTextA)
[ -n "$text" ] || fail "no word is on screen"
echo "word quiz: $n questions, asking '$text'"

press "$main" ctrl+9
for _ in $(seq 1 50); do [ "$(ini_value Window LastWindowKind)" = 9 ] && break; sleep 0.1; done
[ "$(ini_value Window LastWindowKind)" = 9 ] || fail "Ctrl+9 did not open the unit test"
settle
shot quiz-unittest
# The word quiz's run was recorded when its window closed.
[ "$(stat -c %s "${learner}wordquiz1.hst" 2>/dev/null)" = 10080 ] || fail "no word quiz history was written"
[ -s "${learner}wordquiz1.txt" ] || fail "no word quiz report was written"
# The unit test asks the words of the current unit (0, Greetings) in Spanish with English, the course's text type.
n=$(questions "${learner}unittest1.qst")
[ "$n" = 3 ] || fail "the unit test's question file holds $n questions, not 3"
[ "$(cat "${learner}unittest1.lst")" = "$(printf 'Begrüßungen\t0\t')" ] || fail "the unit test's unit list is wrong"
[ "$(ini_value UnitTest QuizTypeA)/$(ini_value UnitTest QuizTypeB)" = 15/1 ] || fail "the unit test's types are not 15/1"
echo "unit test: $n questions, asking '$(ini_value CurrentQuiz QuizTextA)'"

close_program "$main"
[ "$(stat -c %s "${learner}unittest1.hst" 2>/dev/null)" = 10080 ] || fail "no unit test history was written"
[ -s "${learner}unittest1.txt" ] || fail "no unit test report was written"
echo "word quiz and unit test screenshots in $smoke_shots"
