#!/usr/bin/env bash
# The real program under Xvfb and strace, on a course whose unit titles name pictures: "<img src=m.png>" (a file
# beside the program's working folder), "<img src=/dev/zero>" and "<img src=/etc/passwd>". The mouse rests on the
# unit buttons of both menus until their tool tips show, and none of the three files is ever opened; the program
# stays responsive and ends normally. Screenshot: menu-tooltip (a tip that shows its title as typed).
# Usage: test_menu_tooltips.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT
command -v strace > /dev/null || fail "strace is not installed (scripts/setup.sh --test)"
start_xsession 1024x768x24

# The course: twenty units in the first course (every button is a unit), the three titles in turn; three in the
# second, all naming the marker. The program reads the catalogues beside itself, so it runs from a copy.
program="$smoke_home/program"
source_dir="$smoke_home/source"
mkdir -p "$program" "$source_dir/units"
titles=('<img src=m.png>' '<img src=/dev/zero>' '<img src=/etc/passwd>')
{
  printf 'course\tstem\ttitle.de\ttitle.en\ttitle.fr\ttitle.it\ttitle.ru\ttitle.es\ttitle.el\n'
  for i in $(seq 0 22); do
    if [ "$i" -lt 20 ]; then course=1 title=${titles[$((i % 3))]}; else course=2 title=${titles[0]}; fi
    printf '%s\tu%s' "$course" "$i"
    for _ in 1 2 3 4 5 6 7; do printf '\t%s' "$title"; done
    printf '\n'
    printf 'record\tentry\ttext\n1\t1\tHola.\n' > "$source_dir/units/u$i.tsv"
  done
} > "$source_dir/catalogue.tsv"
printf 'typeA\ttypeB\ttextA\ttextB\tsound\tpicture\tunit\n' > "$source_dir/words.tsv"
"$smoke_bin/trainer-course" build "$source_dir" "$program" > /dev/null || fail "the course did not build"
cp "$smoke_bin/trainer" "$program/"
write_settings 0
echo 'not a picture' > "$smoke_home/m.png"
rm -f "$smoke_shots/menu-tooltip.png"

# A picture read from /dev/zero grows without end: a regression is to end in a failed allocation, not in a
# machine out of memory. AddressSanitizer reserves far more address space than it uses, so under it the limit is
# on resident memory; its leak check at exit cannot run under strace.
limit=4000000
if ldd "$program/trainer" | grep -q libasan; then
  limit=unlimited
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=3000:detect_leaks=0"
fi
trace="$smoke_home/open.log"
(cd "$smoke_home" && ulimit -v "$limit" &&
  exec strace -f -qq -e trace=open,openat -o "$trace" "$program/trainer" > "$smoke_home/trainer.log" 2>&1) &
smoke_app=$!
main=$(wait_program_window) || fail "no window of the program appeared within 60 seconds"
sleep 2

# The tool tip is a window of the program's own, above the main window.
windows() { xdotool search --onlyvisible --classname '^trainer$' 2>/dev/null | wc -l; }
# hover_column: rests the mouse on points down the middle of the main window (the middle column of the button
# grid) and prints how many of them showed a tip.
hover_column() {
  local X Y WIDTH HEIGHT SCREEN WINDOW tips=0 y
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove 0 0
  sleep 0.5
  local before
  before=$(windows)
  for y in $(seq $((Y + 100)) 50 $((Y + HEIGHT - 100))); do
    xdotool mousemove $((X + WIDTH / 2)) "$y"
    sleep 1.2
    if [ "$(windows)" -gt "$before" ]; then
      tips=$((tips + 1))
      [ -s "$smoke_shots/menu-tooltip.png" ] || shot menu-tooltip > /dev/null
    fi
  done
  xdotool mousemove 0 0
  echo "$tips"
}

# after_hover MENU TIPS AT_LEAST: the program still runs, has opened none of the three files and showed at least
# AT_LEAST tips.
after_hover() {
  local opened
  kill -0 "$smoke_app" 2> /dev/null ||
    fail "the program ended on the $1 menu's tool tips: $(tail -n 3 "$smoke_home/trainer.log")"
  opened=$(grep -E '"(m\.png|[^"]*/m\.png|/dev/zero|/etc/passwd)"' "$trace" || true)
  [ -z "$opened" ] || fail "the $1 menu's tool tips opened the files their titles name: $opened"
  echo "$1 menu: $2 tool tips"
  [ "$2" -ge "$3" ] || fail "the $1 menu showed $2 tool tips, fewer than $3"
}

# The middle column of the first menu holds units 2, 7, 12 and 17: all three titles, one tip on each row.
after_hover first "$(hover_column)" 4
press "$main" ctrl+2
for _ in $(seq 1 50); do [ "$(ini_value Window LastWindowKind)" = "7" ] && break; sleep 0.2; done
[ "$(ini_value Window LastWindowKind)" = "7" ] || fail "Ctrl+2 did not open the second menu"
sleep 1
after_hover second "$(hover_column)" 1
close_program "$main"
echo "tool tips of titles with pictures shown, nothing opened; screenshot: $smoke_shots/menu-tooltip.png"
