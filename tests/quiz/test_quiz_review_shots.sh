#!/usr/bin/env bash
# A review round of the word quiz in the real program on the demo course under Xvfb. The learner left the program
# in the word quiz (Spanish words, German answers, typed answers, one new word a day) and knows two words, both
# overdue: la luna the longest, then el gato. The pane shows them as due; "Review due words" asks la luna, el gato
# and one new word (el sol, the first new word of the word list), in that order. El gato is typed one letter short
# (almost, which counts as wrong) and then right when it comes again. At the end the pane shows what comes next,
# and the memory (its file and the journal beside it, each answer synced as it is given) holds the three words with
# their answers. "Repeat my mistakes" then asks el gato alone. The program is then killed (SIGKILL) and started
# again: every answer is still there, folded into the memory file, and the journal is gone.
# Saves quiz-review-pane.png, quiz-review-almost.png, quiz-review-end.png and quiz-review-repeat.png into
# BUILD/screenshots.
# Usage: test_quiz_review_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

day=86400
now=$(date +%s)
memory_line() { # memory_line TEXT_A TEXT_B DAYS_AGO: a word answered right once, DAYS_AGO days ago, due 3 days later
  local t=$((now - $3 * day))
  printf '15\t5\t%s\t%s\t1\t0\t1\t0\t3.17\t5.28\t%s\t%s\t%s\t3\n' "$1" "$2" "$t" "$t" $((t + 3 * day))
}
prepare_learner() {
  write_settings 6 $'[WordQuiz]\nQuizTypeA=15\nQuizTypeB=5\nNewWordsPerDay=1\nTypedAnswers=1'
  printf 'Tiere\t2\t\n' > "${learner}wordquiz1.lst"
  { printf 'language-trainer word memory\t1\n'
    memory_line 'el gato' 'die Katze' 8
    memory_line 'la luna' 'der Mond' 20; } > "${learner}memory1.mem"
}

# Waits until the recordings of the word on screen have played (the window takes no input meanwhile).
settle() { sleep "${1:-4}"; }
# field N TEXT_A: field N of the word's latest line, in the memory file or after it in its journal.
field() {
  { cat "${learner}memory1.mem"; tail -n +2 "${learner}memory1.mem-journal" 2>/dev/null || true; } |
    awk -F'\t' -v a="$2" -v n="$1" '$3==a{v=$n} END{print v}'
}
# words: the words the memory holds.
words() {
  { tail -n +2 "${learner}memory1.mem"; tail -n +2 "${learner}memory1.mem-journal" 2>/dev/null || true; } |
    cut -f3 | sort -u | grep -c .
}
# check_memory: the three words of the review with their answers, none of them due today.
check_memory() {
  [ "$(words)" = 3 ] || fail "the memory does not hold three words: $(cat "${learner}"memory1.mem*)"
  # reps, lapses, right, wrong
  [ "$(field 5 'la luna')/$(field 6 'la luna')/$(field 7 'la luna')/$(field 8 'la luna')" = 2/0/2/0 ] ||
    fail "la luna: $(grep -h 'la luna' "${learner}"memory1.mem*)"
  [ "$(field 5 'el gato')/$(field 6 'el gato')/$(field 7 'el gato')/$(field 8 'el gato')" = 2/1/1/1 ] ||
    fail "el gato: $(grep -h 'el gato' "${learner}"memory1.mem*)"
  [ "$(field 5 'el sol')/$(field 7 'el sol')" = 1/1 ] || fail "el sol: $(grep -h 'el sol' "${learner}"memory1.mem*)"
  # Nothing is due any more today: every due date lies after the end of today.
  local tomorrow w
  tomorrow=$(date -d 'tomorrow 00:00' +%s)
  for w in 'la luna' 'el gato' 'el sol'; do
    [ "$(field 13 "$w")" -ge "$tomorrow" ] || fail "$w is still due today"
  done
  ls "${learner}" | grep -q 'memory1\.mem\.' && fail "the memory writer left a file behind: $(ls "$learner")"
  return 0
}
# asking: the word on screen, without its margins.
asking() { ini_value CurrentQuiz QuizTextA | sed 's/^"//; s/"$//; s/^ *//; s/ *$//'; }
# expect WORD WHAT: waits up to 30 seconds for WORD on screen; fails saying WHAT otherwise.
expect() {
  for _ in $(seq 1 300); do [ "$(asking)" = "$1" ] && return 0; sleep 0.1; done
  fail "$2 is '$(asking)', not $1"
}
# answer TEXT: types the answer and Enter once the word on screen has been spoken.
answer() { settle; xdotool type --delay 30 "$1"; xdotool key Return; }

start_xsession 1024x768x24
prepare_learner
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared"
settle
shot quiz-review-pane

# The review button, under the type lists of the pane.
xdotool mousemove 94 "${REVIEW_Y:-335}" click 1
expect 'la luna' "the review's first word"
answer 'der Mond'
expect 'el gato' "the review's second word"
answer 'die Katz'
wait_window '^Not quite$' 10 > /dev/null || fail "an almost right answer opened no wrong-answer dialog"
shot quiz-review-almost
dismiss '^Not quite$' Return
expect 'el gato' "the word after the missed one"
answer 'die Katze'
expect 'el sol' "the new word of the day"
answer 'die Sonne'
wait_window '^Language Trainer$' 10 > /dev/null || fail "no end of the review"
dismiss '^Language Trainer$' Return
sleep 0.5
shot quiz-review-end

check_memory
# The answers went to the journal, one line for each word after its first (el gato's second answer in the round
# is no new review); the file is as the learner left it.
[ "$(grep -c . "${learner}memory1.mem-journal")" = 4 ] || fail "the journal: $(cat "${learner}memory1.mem-journal")"
[ "$(grep -c . "${learner}memory1.mem")" = 3 ] || fail "the memory file changed: $(cat "${learner}memory1.mem")"
echo "review: la luna, el gato (missed once), el sol; memory file checked"

# Repeat my mistakes, under the review button: el gato alone.
xdotool mousemove 94 "$(( ${REVIEW_Y:-335} + 26 ))" click 1
expect 'el gato' "the word Repeat my mistakes asks"
[ "$(stat -c %s "${learner}wordquiz1.qst")" = 336 ] || fail "Repeat my mistakes does not ask one word"
shot quiz-review-repeat
echo "repeat my mistakes: el gato"

# Killed, and started again: the word quiz reads the memory, and the journal's answers are in its file.
kill -KILL "$smoke_app"
wait "$smoke_app" 2>/dev/null || true
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared after the restart"
for _ in $(seq 1 100); do [ -e "${learner}memory1.mem-journal" ] || break; sleep 0.1; done
[ -e "${learner}memory1.mem-journal" ] && fail "the journal was not folded into the memory file"
check_memory
[ "$(grep -c . "${learner}memory1.mem")" = 4 ] || fail "the memory file: $(cat "${learner}memory1.mem")"
echo "killed after the answers, started again: the memory file holds them"
close_program "$main"
echo "review screenshots in $smoke_shots"
