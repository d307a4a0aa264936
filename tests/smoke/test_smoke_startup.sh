#!/usr/bin/env bash
# The real program under Xvfb with a fresh configuration: the first-start dialogs are answered with the
# keyboard, start-up writes its settings, Ctrl+Q closes the program and the usage time is written back.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh" "$1"
trap stop_xsession EXIT
start_xsession 1024x768x24

"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!

wait_window '^Options$' >/dev/null || fail "no first-start options dialog"
sleep 0.5
shot startup-options
dismiss '^Options$' Return || fail "the options dialog did not close with Enter"
wait_window '^Tip of the day$' >/dev/null || fail "no tip dialog"
sleep 0.5
shot startup-tip
dismiss '^Tip of the day$' Return || fail "the tip dialog did not close with Enter"
main=$(wait_window 'Language Trainer') || fail "no main window"
sleep 2
shot startup-main

[ "$(ini_value Program ProgramDirectory)" = "$(cd "$smoke_bin" && pwd)/" ] || fail "ProgramDirectory not written"
[ -n "$(ini_value Font TextFont)" ] || fail "TextFont not written"
[ -n "$(ini_value Colour TextColour)" ] || fail "TextColour not written"
[ -n "$(ini_value CourseData CourseDirectory)" ] || fail "CourseDirectory not written by the options dialog"
[ "$(ini_value Window LastWindowKind)" = "0" ] || fail "LastWindowKind is not 0"
[ "$(ini_value Window ResumeOption)" = "0" ] || fail "ResumeOption is not 0"
[ "$(ini_value Tips TipNumber)" = "2" ] || fail "TipNumber is not 2"
[ "$(ini_value Tips TipsOff)" = "0" ] || fail "TipsOff is not 0"

close_program "$main"

seconds=$(( $(ini_value Usage UsageMinutes) * 60 + $(ini_value Usage UsageSeconds) ))
[ "$seconds" -ge 2 ] || fail "usage not written back (got $seconds s)"
echo "usage written back: $seconds s"
