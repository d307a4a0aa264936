#!/usr/bin/env bash
# The real program under Xvfb walks through the unit menus: a prepared configuration (course folder set, no
# tips) starts on the first course's menu; a unit button opens the course window on that unit; Ctrl+1 goes back
# to the menu; its last button leads to the second course's menu, and a button there opens the course window on
# the second course. Screenshots: menu-first, course-from-menu, menu-second, course-second.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh" "$1"
trap stop_xsession EXIT
start_xsession 1024x768x24

ini="$XDG_CONFIG_HOME/language-trainer/trainer.ini"
mkdir -p "$(dirname "$ini")"
cat > "$ini" <<INI
[CourseData]
CourseDirectory=$(cd "$smoke_bin" && pwd)/course

[Tips]
TipsOff=1
INI

"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!

main=$(wait_window 'Language Trainer') || fail "no main window"
sleep 2
shot menu-first
[ "$(ini_value Window LastWindowKind)" = "0" ] || fail "start-up did not open the first menu"
[ "$(ini_value Course2 Course2)" = "Course1" ] || fail "the first menu did not make the first course active"

# The keyboard starts on the first unit's button; two tabs on is unit 2.
press "$main" Tab Tab space
course=$(wait_window 'Record 1 of') || fail "no course window after the unit button"
sleep 2
shot course-from-menu
[ "$(ini_value Program UnitIndex)" = "2" ] || fail "UnitIndex is not 2 after the third button"
[ "$(ini_value Program RecordIndex)" = "0" ] || fail "RecordIndex is not 0"
[ "$(ini_value Window LastWindowKind)" = "1" ] || fail "LastWindowKind is not 1 in the course window"

# The course window plays the record's recordings first and takes the key when they have played.
press "$course" ctrl+1
for _ in $(seq 1 150); do [ "$(ini_value Window LastWindowKind)" = "0" ] && break; sleep 0.2; done
[ "$(ini_value Window LastWindowKind)" = "0" ] || fail "Ctrl+1 did not bring back the first menu"
sleep 1

# The last of the twenty buttons lies beyond the demo course's five units: the second course's menu.
keys=()
for _ in $(seq 1 19); do keys+=(Tab); done
press "$main" "${keys[@]}" space
for _ in $(seq 1 50); do [ "$(ini_value Window LastWindowKind)" = "7" ] && break; sleep 0.2; done
[ "$(ini_value Window LastWindowKind)" = "7" ] || fail "the last button did not open the second menu"
# The marker follows the window kind.
for _ in $(seq 1 25); do [ -n "$(ini_value Markers MarkerMenu)" ] && break; sleep 0.2; done
[ -n "$(ini_value Markers MarkerMenu)" ] || fail "MarkerMenu not written"
sleep 2
[ "$(ini_value Course2 Course2)" = "Course2" ] || fail "the second menu did not make the second course active"
shot menu-second

press "$main" Tab space
second=$(wait_window 'Record 1 of') || fail "no course window after the second menu's button"
sleep 2
shot course-second
[ "$(ini_value Window LastWindowKind)" = "8" ] || fail "LastWindowKind is not 8"
[ "$(ini_value Course2 UnitIndex)" = "1" ] || fail "the second course's UnitIndex is not 1"

close_program "$second"
echo "unit menus walked through"
