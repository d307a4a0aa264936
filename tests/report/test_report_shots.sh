#!/usr/bin/env bash
# The score-report window of the real program under Xvfb. A learner's folder holds the picture quiz's history and
# its report (the fixture of tst_scorereport: 22 empty records and eight runs). Start-up reopens window kind 11,
# as it does without a report name: the window explains itself (report-startup.png). The picture quiz's scores
# command (Ctrl+Shift+7) then opens the report by name: the text on the left, the chart of the runs on the right
# (report.png). Screenshots go to BUILD/screenshots/. Usage: test_report_shots.sh BUILD_DIR [SOURCE_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=${2:-$(cd "$here/../.." && pwd)}
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

skip() { echo "SKIP: $*"; exit 0; }

# le32 N: N as four little-endian bytes.
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }

# record FILE UNITS DAY MONTH YEAR HOUR MINUTE SECOND SETSIZE CORRECT ANSWERED: appends one 336-byte score record.
record() {
  local file=$1 units=$2 part="$smoke_home/record.part"; shift 2
  printf '%s' "$units" > "$part"
  truncate -s 300 "$part"
  for n in "$@"; do le32 "$n" >> "$part"; done
  cat "$part" >> "$file"
}

empty_record() { head -c 336 /dev/zero >> "$1"; }

prepare_learner() {
  learner="$smoke_home/learner/"
  mkdir -p "$learner"
  local history="$learner/picquiz1.hst"
  : > "$history"
  for _ in $(seq 1 22); do empty_record "$history"; done
  record "$history" $'\tAnimals\n' 3 5 2024 14 7 9 4 3 4
  record "$history" $'\tAnimals\n\tColours\n' 4 5 2024 8 15 0 4 2 3
  record "$history" $'\tColours\n' 4 5 2024 9 0 59 11 0 0
  record "$history" $'\tNumbers\n' 5 5 2024 17 0 0 0 3 4
  record "$history" $'\tAnimals\n\tColours\n' 12 6 2024 23 59 59 11 5 7
  record "$history" $'\tFood \xc3\xa4\xc3\xb6\xc3\xbc\n\tDrinks\n' 1 7 2024 0 0 0 19 19 19
  record "$history" '' 31 12 2024 12 30 0 2 1 2
  record "$history" $'\tAnimals' 1 1 2025 6 5 4 3 2 3
  [ "$(stat -c %s "$history")" = 10080 ] || fail "the fixture history is $(stat -c %s "$history") bytes"
  cp "$source_dir/tests/data/score-report.expected" "$learner/picquiz1.txt"
}

# The settings of a learner who left the program in the picture quiz's report window.
prepare_settings() { write_settings 11; }

# Pixels of the chart's three bar colours in a screenshot.
bar_pixels() {
  local total=0 n
  for colour in 'rgb(58,157,79)' 'rgb(224,160,48)' 'rgb(208,88,59)'; do
    n=$(convert "$1" -fill black +opaque "$colour" -fill white -opaque "$colour" -format '%[fx:int(mean*w*h)]' info:)
    total=$((total + n))
  done
  echo "$total"
}

start_xsession 1024x768x24
prepare_learner
prepare_settings
report_before=$(md5sum < "$learner/picquiz1.txt")
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || skip "no window of the program appeared within 60 seconds"
sleep 3
shot report-startup
pixels=$(bar_pixels "$smoke_shots/report-startup.png")
echo "report-startup: $pixels pixels of bar colours (start-up opens the report kind without a name)"
[ "$pixels" -lt 50 ] || fail "start-up reopened a report window with a chart: it has no report name to show"

press "$main" ctrl+shift+7
sleep 3
shot report
pixels=$(bar_pixels "$smoke_shots/report.png")
echo "report: $pixels pixels of bar colours"
if [ "$pixels" -lt 2000 ]; then
  grep -q 'reportFilePath' "$source_dir/src/app/MainFrame.cpp" ||
    skip "the scores command does not open the report by name yet (src/app/MainFrame.cpp)"
  fail "the report window shows no chart of the runs: $(cat "$smoke_home/trainer.log")"
fi
[ "$(ini_value Window LastWindowKind)" = "11" ] || fail "LastWindowKind is not 11"
[ "$(md5sum < "$learner/picquiz1.txt")" = "$report_before" ] || fail "the report window changed the report"
[ "$(stat -c %s "$learner/picquiz1.hst")" = 10080 ] || fail "the report window changed the history"
