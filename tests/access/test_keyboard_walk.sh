#!/usr/bin/env bash
# The real program under Xvfb with jwm, used by the keyboard alone (xdotool key, no pointer): every window kind
# is opened from the menus with Alt and the items' letters or with its shortcut, and its commands are given by
# keys, each checked by its effect on the settings, the windows or the learner's files:
#   0 unit menu: Tab to the second unit's button, Space opens the course window on it;
#   1 course window: Page Down/Page Up step the record, Ctrl+Page Down the unit, 1 and B play an entry's
#     recordings, F5 the record's (they must leave the window working);
#   2 unit list, 3 practice, 4 listening: opened from the Course menu by its letters; Tab and arrows move in them;
#   5 picture quiz: keys 1 to 5 answer until the wrong-answer dialog comes, Enter closes it, Ctrl+W closes the
#     window, which writes the run to the history;
#   6 word quiz, 9 unit test, 7 second menu, 10-12 score reports: from the Quiz and Course menus and shortcuts;
#   the options dialog from the Options menu, closed with Escape; Ctrl+Q ends the program.
# Screenshots: keys-*.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT
start_xsession 1024x768x24
write_settings 0
# The quizzes start on two units (Greetings and Animals, under the German titles the setup pane lists).
for family in picquiz1 wordquiz1 unittest1; do printf 'Begrüßungen\t0\t\nTiere\t2\t\n' > "${learner}$family.lst"; done

# wait_kind KIND WHAT: waits until LastWindowKind is KIND.
wait_kind() {
  for _ in $(seq 1 150); do [ "$(ini_value Window LastWindowKind)" = "$1" ] && return 0; sleep 0.2; done
  fail "$2 did not open window kind $1 (LastWindowKind $(ini_value Window LastWindowKind))"
}
# wait_value SECTION KEY VALUE WHAT
wait_value() {
  for _ in $(seq 1 100); do [ "$(ini_value "$1" "$2")" = "$3" ] && return 0; sleep 0.2; done
  fail "$4: $1/$2 is '$(ini_value "$1" "$2")', not '$3'"
}
# notice_closed: a message box of the program (a window of its caption other than the main window) goes with
# Enter; none may be open.
notice_closed() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Language Trainer$' 2>/dev/null); do
    [ "$w" = "$main" ] && continue
    press "$w" Return
  done
}
alive() { kill -0 "$smoke_app" 2>/dev/null || fail "the program ended: $(cat "$smoke_home/trainer.log")"; }

"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no main window"
sleep 2

# 0: the focus starts on the first unit's button; Tab moves to the second, Space presses it.
press "$main" Tab space
wait_kind 1 "Space on the second unit's button"
wait_value Program UnitIndex 1 "the second unit's button"
sleep 1
shot keys-course
press "$main" Next
wait_value Program RecordIndex 1 "Page Down"
press "$main" Prior
wait_value Program RecordIndex 0 "Page Up"
press "$main" ctrl+Next
wait_value Program UnitIndex 2 "Ctrl+Page Down"
press "$main" 1 b F5
sleep 1
alive

# The Course menu by its letters: Alt+C, then the item's letter.
press "$main" alt+c l
wait_kind 2 "Alt+C L"
press "$main" Tab Down Down Return
sleep 1
shot keys-unit-list
alive
press "$main" alt+c p
wait_kind 3 "Alt+C P"
press "$main" Tab Tab Tab
sleep 1
shot keys-practice
alive
press "$main" alt+c i
wait_kind 4 "Alt+C I"
press "$main" Tab Down
sleep 1
shot keys-listening
alive

# 5: Alt+Q P opens the picture quiz on the chosen units; keys answer.
press "$main" alt+q p
wait_kind 5 "Alt+Q P"
sleep 5
shot keys-picture-quiz
answers=0 dialog=
for _ in 1 2 3 4 5 6; do
  press "$main" 1
  answers=$((answers + 1))
  if dialog=$(wait_window '^Not quite$' 6 2>/dev/null); then break; fi
  dialog=
  sleep 4
done
[ -n "$dialog" ] || fail "no wrong-answer dialog after $answers answers with the key 1"
press "$dialog" Return
for _ in $(seq 1 50); do xdotool search --onlyvisible --name '^Not quite$' >/dev/null 2>&1 || break; sleep 0.1; done
sleep 3
press "$main" ctrl+w
history="${learner}picquiz1.hst"
for _ in $(seq 1 50); do [ -s "$history" ] && break; sleep 0.2; done
[ -s "$history" ] || { shot keys-quiz-not-closed; fail "Ctrl+W did not close the quiz and write its history"; }
answered=$(od -An -t d4 -j $((29 * 336 + 332)) -N 4 "$history" | tr -d ' ')
[ "$answered" = "$answers" ] || fail "the history holds $answered answers, not the $answers given by keys"

press "$main" alt+q w
wait_kind 6 "Alt+Q W"
sleep 3
shot keys-word-quiz
notice_closed
press "$main" ctrl+9
wait_kind 9 "Ctrl+9"
sleep 3
shot keys-unit-test
notice_closed
press "$main" ctrl+shift+7
wait_kind 11 "Ctrl+Shift+7"
sleep 1
shot keys-report
press "$main" alt+q r
wait_kind 12 "Alt+Q R"
press "$main" ctrl+shift+9
wait_kind 10 "Ctrl+Shift+9"
press "$main" alt+c s
wait_kind 7 "Alt+C S"
press "$main" alt+c f
wait_kind 0 "Alt+C F"

# A dialog from the menus, closed with Escape.
press "$main" alt+o o
options=$(wait_window '^Options$' 10) || fail "Alt+O O opened no options dialog"
dismiss '^Options$' Escape || fail "Escape did not close the options dialog"
alive

close_program "$main"
echo "every window kind walked by keys alone"
