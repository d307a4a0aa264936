#!/usr/bin/env bash
# The word quiz and the unit test of the real program on the demo course under Xvfb: start-up reopens window
# kind 6 for a learner whose kind-6 unit list names two units, whose word-quiz types are Spanish and German and
# whose word-quiz history holds no run yet; the setup pane builds the question file with every word of those units
# and the quiz shows the first word with five answers. Russian for the words has no word list with German: OK in
# the question that follows applies it all the same. Ctrl+9 then opens the unit test of the current unit, which
# closes the word quiz without an answer: its history stays as it was (checked with trainer-course dump) and no
# report is written. The unit test is answered to the end of its round, which shows the final score under the
# congratulation; Ctrl+Q ends the program, which appends the round to the unit test's history (checked with
# trainer-course dump) and writes its report.
# Saves quiz-word.png, quiz-word-no-list.png, quiz-unittest.png, quiz-unittest-end.png (the message) and quiz-unittest-score.png (the
# final score left in view) into BUILD/screenshots.
# Usage: test_quiz6_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

# Settings of a learner who left the program in the word quiz, with Spanish words and German answers; the unit
# list holds Greetings (unit 0) and Animals (unit 2) under their German titles; the word quiz's history is new.
prepare_learner() {
  write_settings 6 $'[WordQuiz]\nQuizTypeA=15\nQuizTypeB=5'
  printf 'Begrüßungen\t0\t\nTiere\t2\t\n' > "${learner}wordquiz1.lst"
  head -c 10080 /dev/zero > "${learner}wordquiz1.hst" # 30 empty records
}

# dump_history FILE: the history as the course authors' tool prints it.
dump_history() { "$smoke_bin/trainer-course" dump "$1" --kind history; }

# newest FIELD FILE: the field of the newest record (29) of the history FILE, from the tool's dump.
newest() {
  dump_history "$2" | awk -v f="\"$1\":" '/"index": 29,/{inside=1} inside && $1==f{gsub(/,/,"",$2); print $2; exit}'
}

# message_box: the id of a visible message box of the program (named as the program; the main window's name
# names the window kind as well).
message_box() { xdotool search --onlyvisible --name '^Language Trainer$' 2>/dev/null | head -n1 || true; }

# answer_round: clicks the answer buttons of the 1024 x 768 layout, one after the other, until the end-of-round
# message is up; a wrong answer's dialog is closed. Each click waits until the word on screen has been spoken (the
# window takes no input meanwhile). Sets clicks to the number of answers given.
answer_round() {
  local ys=(243 305 367 429 491) dialog
  clicks=0
  for _ in $(seq 1 60); do
    settle
    xdotool mousemove 372 "${ys[$((clicks % 5))]}" click 1
    clicks=$((clicks + 1))
    for _ in $(seq 1 20); do
      [ -n "$(message_box)" ] && return 0
      dialog=$(xdotool search --onlyvisible --name '^Not quite$' 2>/dev/null | head -n1 || true)
      if [ -n "$dialog" ]; then
        dismiss '^Not quite$' Return
        break
      fi
      sleep 0.1
    done
  done
  fail "no end of the round after $clicks answers"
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

# Russian for the words (the third picture of the list on the left): there is no word list of Russian with German,
# and the learner's OK applies the choice all the same.
xdotool mousemove 40 250 click 1
box=$(wait_window '^Language Trainer$' 10) || fail "choosing Russian asked nothing"
sleep 0.5
shot quiz-word-no-list
press "$box" Return
for _ in $(seq 1 50); do [ "$(ini_value CurrentQuiz QuizTypeA)" = 14 ] && break; sleep 0.1; done
[ "$(ini_value CurrentQuiz QuizTypeA)" = 14 ] || fail "OK did not apply Russian to the word quiz"
echo "word quiz: Russian applied on OK"

before=$(dump_history "${learner}wordquiz1.hst")
press "$main" ctrl+9
for _ in $(seq 1 50); do [ "$(ini_value Window LastWindowKind)" = 9 ] && break; sleep 0.1; done
[ "$(ini_value Window LastWindowKind)" = 9 ] || fail "Ctrl+9 did not open the unit test"
settle
shot quiz-unittest
# The word quiz was closed without an answer: nothing was recorded.
[ "$(dump_history "${learner}wordquiz1.hst")" = "$before" ] || fail "the unanswered word quiz changed its history"
[ ! -e "${learner}wordquiz1.txt" ] || fail "the unanswered word quiz wrote a report"
[ ! -e "${learner}history.bak" ] || fail "the unanswered word quiz made a backup of its history"
echo "word quiz closed unanswered: history unchanged, no report"
# The unit test asks the words of the current unit (0, Greetings) in Spanish with English, the course's text type.
n=$(questions "${learner}unittest1.qst")
[ "$n" = 3 ] || fail "the unit test's question file holds $n questions, not 3"
# The unit's title in the interface language (English here).
[ "$(cat "${learner}unittest1.lst")" = "$(printf 'Greetings\t0\t')" ] || fail "the unit test's unit list is wrong"
[ "$(ini_value UnitTest QuizTypeA)/$(ini_value UnitTest QuizTypeB)" = 15/1 ] || fail "the unit test's types are not 15/1"
echo "unit test: $n questions, asking '$(ini_value CurrentQuiz QuizTextA)'"

answer_round
sleep 1
shot quiz-unittest-end
echo "unit test: the round ended after $clicks answers"
dismiss '^Language Trainer$' Return
sleep 0.5
shot quiz-unittest-score

close_program "$main"
history="${learner}unittest1.hst"
[ "$(stat -c %s "$history" 2>/dev/null)" = 10080 ] || fail "no unit test history was written"
[ -s "${learner}unittest1.txt" ] || fail "no unit test report was written"
correct=$(newest nCorrect "$history") answered=$(newest nAnswered "$history") size=$(newest nSetSize "$history")
[ "$correct/$answered/$size" = "3/$clicks/2" ] ||
  fail "the unit test's history holds $correct right of $answered answers in a set of $size, not 3 of $clicks in 2"
[ "$(newest nDay "$history")" != 0 ] || fail "the unit test's newest run has no date"
echo "unit test history: $correct right of $answered answers"
echo "word quiz and unit test screenshots in $smoke_shots"
