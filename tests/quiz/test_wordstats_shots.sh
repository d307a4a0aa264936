#!/usr/bin/env bash
# The word statistics window in the real program on the demo course under Xvfb, opened from the keyboard (Alt+Q,
# then I: Quiz → Word statistics...). The learner knows three words; the window lists every word of the course,
# the due ones first, with the chart of the words learned below. Tab goes to the export button; Enter on it
# asks for the file, Enter there writes the CSV into the learner's folder, Escape closes the window. Saves
# word-stats.png and word-stats-export.png into BUILD/screenshots.
# Usage: test_wordstats_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

day=86400
now=$(date +%s)
memory_line() { # memory_line TEXT_A TEXT_B RIGHT WRONG STABILITY FIRST_DAYS_AGO LAST_DAYS_AGO DUE_IN_DAYS
  printf '15\t5\t%s\t%s\t%s\t0\t%s\t%s\t%s\t5.28\t%s\t%s\t%s\t3\n' "$1" "$2" $(($3 + $4)) "$3" "$4" "$5" \
    $((now - $6 * day)) $((now - $7 * day)) $((now + $8 * day))
}

start_xsession 1024x768x24
write_settings 1
{ printf 'language-trainer word memory\t1\n'
  memory_line 'el gato' 'die Katze' 4 1 12.5 30 2 10
  memory_line 'la luna' 'der Mond' 2 0 3.17 12 5 -1
  memory_line 'el sol' 'die Sonne' 1 3 0.4 3 1 0; } > "${learner}memory1.mem"
"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared"
sleep 2

press "$main" alt+q
sleep 0.5
xdotool key i
stats=$(wait_window '^Word statistics$' 15) || fail "Quiz → Word statistics opened no window"
sleep 1
shot word-stats

press "$stats" Tab Return
files=$(wait_window '^Export as CSV$' 15) || fail "the export button asked for no file"
sleep 0.5
shot word-stats-export
dismiss '^Export as CSV$' Return
csv="${learner}word-statistics.csv"
for _ in $(seq 1 50); do [ -s "$csv" ] && break; sleep 0.1; done
[ -s "$csv" ] || fail "no CSV file in the learner's folder: $(ls "$learner")"
head -n1 "$csv" | grep -q '^Word,Translation,Right,Wrong,Last seen,Due,Stability' || fail "the CSV header: $(head -n1 "$csv")"
# The due words first: la luna (overdue), el sol (today), el gato.
[ "$(sed -n 2,4p "$csv" | cut -d, -f1 | tr '\n' '/')" = 'la luna/el sol/el gato/' ] ||
  fail "the CSV's first rows: $(sed -n 2,4p "$csv")"
[ "$(grep -c . "$csv")" -gt 10 ] || fail "the CSV holds too few words"
echo "csv: $(grep -c . "$csv") lines, $(sed -n 2p "$csv")"
dismiss '^Word statistics$' Escape
close_program "$main"
echo "word statistics screenshots in $smoke_shots"
