#!/usr/bin/env bash
# The real program under Xvfb in the learner's language: started with LANGUAGE=de on the picture quiz
# (language-de-quiz.png), with LANGUAGE=es and the language option set to German on the course window
# (language-option-course.png), and with QT_SCALE_FACTOR=2 on a screen twice as large (language-de-scale2.png).
# Each run ends normally with Ctrl+Q. Which texts the windows show is checked in-process (tst_translations); the
# screenshots are for looking at.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

# run NAME KIND INI_LINES ENV...: the program reopening window kind KIND with the settings, a screenshot NAME once
# its window has settled, then Ctrl+Q.
run() {
  local name=$1 kind=$2 ini=$3; shift 3
  write_settings "$kind" "$ini"
  env "$@" "$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
  smoke_app=$!
  local main
  main=$(wait_program_window) || fail "no main window ($name)"
  # The course window takes keys once the record's recordings have played.
  sleep 8
  shot "$name"
  # The quiz without chosen units says that it has no questions.
  if [ "$kind" = 5 ]; then dismiss '^Language Trainer$' Return || fail "the message box did not close ($name)"; fi
  close_program "$main"
}

start_xsession 1024x768x24
run language-de-quiz 5 "" LANGUAGE=de
run language-option-course 1 "[Program]
InterfaceLanguage=de" LANGUAGE=es
stop_xsession
start_xsession 2048x1536x24
run language-de-scale2 1 "" LANGUAGE=de QT_SCALE_FACTOR=2
