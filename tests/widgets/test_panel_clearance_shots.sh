#!/usr/bin/env bash
# The media panel of the real program under Xvfb and jwm, at 640 x 480 and at 1024 x 768, in the course window (1),
# the unit list (2), the picture quiz (5), the word quiz (6) and the unit test (9), each reopened at start-up: the
# panel (where it is shown) covers none of what its window keeps clear (the illustrated sentence, the recording
# columns A and B, the quiz's answers, score line and mood picture), and it is never the active window. The program
# tells where the panel is and what it keeps clear in the file named by TRAINER_PANEL_REPORT; the panel's client
# area as the X server has it must lie inside the frame it reports. In the quizzes the learner then moves the panel
# (the window manager moves it, as a drag does): it stays where it is put and covers nothing, the answers going
# beside it (at 1024 x 768 it is moved over them); then Escape with the pointer over it hides it, and the answers take
# the form's own layout again (at 640 x 480 they come back from beside it, at 1024 x 768 they are where they
# were before the move). Saves panel-kind<K>-<W>.png, panel-kind<K>-<W>-moved.png and panel-kind<K>-<W>-hidden.png
# into BUILD/screenshots. Usage: test_panel_clearance_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT

# The program's main window: of its visible windows, the one with a caption (the panel's is blank).
main_window() {
  local w
  for w in $(xdotool search --onlyvisible --classname '^trainer$' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" != " " ] && { echo "$w"; return 0; }
  done
  return 1
}

# overlaps X1 Y1 W1 H1 X2 Y2 W2 H2: true when the two rectangles share a pixel.
overlaps() { [ "$1" -lt $(($5 + $7)) ] && [ "$5" -lt $(($1 + $3)) ] && [ "$2" -lt $(($6 + $8)) ] && [ "$6" -lt $(($2 + $4)) ]; }

# check_clear WHAT: the panel of the last report covers none of the rectangles it keeps clear; prints the panel's
# frame.
check_clear() {
  local px py pw ph x y w h
  read -r _ px py pw ph < <(grep '^panel ' "$report") || fail "$1: no panel in the report"
  while read -r _ x y w h; do
    overlaps "$px" "$py" "$pw" "$ph" "$x" "$y" "$w" "$h" && fail "$1: the panel ($pw x $ph at $px,$py) covers $w x $h at $x,$y"
  done < <(grep '^clear ' "$report")
  echo "$px $py $pw $ph"
}

# wait_report PATTERN: waits up to five seconds for the report to hold a line matching PATTERN.
wait_report() {
  for _ in $(seq 1 50); do grep -q "$1" "$report" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# The learner moves the quiz's panel, then hides it with Escape (see above).
move_and_hide() {
  local geometry=$1 kind=$2 width=$3 panel=$4 what px py pw ph before tx ty left
  what="kind $kind at $geometry"
  before=$(grep '^clear ' "$report" | sort)
  read -r px py pw ph < <(check_clear "$what")
  # Over the answers at 1024 x 768 (the form's left part); at 640 x 480 somewhat lower than it is.
  if [ "$width" -ge 1024 ]; then tx=200 ty=140; else tx=$px ty=$((py + 40)); fi
  : > "$report"
  xdotool windowmove "$panel" "$tx" "$ty"
  wait_report '^panel ' || fail "$what: moving the panel reported no placement"
  sleep 1
  read -r px py pw ph < <(check_clear "$what, moved")
  [ "$width" -lt 1024 ] || [ "$px" -le 260 ] || fail "$what: the panel did not stay where it was moved (at $px,$py)"
  shot "panel-kind$kind-$width-moved" > /dev/null
  xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
  sleep 0.3
  xdotool key Escape
  wait_report '^hidden' || fail "$what: Escape over the panel did not hide it"
  sleep 0.5
  xdotool search --onlyvisible --name '^ $' > /dev/null 2>&1 && fail "$what: the panel is still shown after Escape"
  shot "panel-kind$kind-$width-hidden" > /dev/null
  if [ "$width" -ge 1024 ]; then
    [ "$(grep '^clear ' "$report" | sort)" = "$before" ] || fail "$what: the hidden panel left the quiz's layout changed"
  else
    # Back from beside the panel: the left-most of the quiz's controls now lies where the panel was.
    left=$(grep '^clear ' "$report" | awk 'NR == 1 || $2 < m { m = $2 } END { print m }')
    [ "$left" -lt $((px + pw)) ] || fail "$what: the answers stayed beside the hidden panel (left edge $left)"
  fi
  echo "$what: moved, the panel covers nothing; hidden, the quiz takes its own layout"
}

run_kind() {
  local geometry=$1 kind=$2 width=${1%%x*} height report main panel active shown=0
  height=${geometry#*x}
  height=${height%%x*}
  start_xsession "$geometry"
  case $kind in
  6) write_settings 6 $'[WordQuiz]\nQuizTypeA=15\nQuizTypeB=5' ;;
  *) write_settings "$kind" ;;
  esac
  printf 'Begrüßungen\t0\t\nTiere\t2\t\n' > "${learner}picquiz1.lst"
  printf 'Begrüßungen\t0\t\nTiere\t2\t\n' > "${learner}wordquiz1.lst"
  report="$smoke_home/panel.txt"
  TRAINER_PANEL_REPORT="$report" "$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
  smoke_app=$!
  wait_program_window > /dev/null || fail "kind $kind at $geometry: no window of the program appeared"
  # Five seconds of the first question or record: the panel must not be the active window at any moment.
  for _ in $(seq 1 10); do
    sleep 0.5
    panel=$(xdotool search --onlyvisible --name '^ $' 2>/dev/null | head -n1 || true)
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [ -n "$panel" ] && shown=1
    [ -n "$panel" ] && [ "$active" = "$panel" ] && fail "kind $kind at $geometry: the media panel became the active window"
  done
  shot "panel-kind$kind-$width" > /dev/null
  main=$(main_window) || fail "kind $kind at $geometry: no main window"
  [ "$(xdotool getactivewindow)" = "$main" ] || fail "kind $kind at $geometry: the main window is not the active one"
  if [ "$shown" = 0 ]; then
    echo "kind $kind at $geometry: no panel shown"
    stop_xsession
    return
  fi
  [ -s "$report" ] || fail "kind $kind at $geometry: the panel is shown but the program reported no placement"
  local px py pw ph cx cy cw ch info clear=0
  read -r _ px py pw ph < <(grep '^panel ' "$report")
  info=$(xwininfo -id "$panel")
  cx=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  cy=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  cw=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  ch=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
  [ "$cx" -ge "$px" ] && [ "$cy" -ge "$py" ] && [ $((cx + cw)) -le $((px + pw)) ] && [ $((cy + ch)) -le $((py + ph)) ] ||
    fail "kind $kind at $geometry: the panel (${cw}x${ch} at $cx,$cy) is not inside its reported frame ($pw x $ph at $px,$py)"
  [ "$px" -ge 0 ] && [ "$py" -ge 0 ] && [ $((px + pw)) -le "$width" ] && [ $((py + ph)) -le "$height" ] ||
    fail "kind $kind at $geometry: the panel is not inside the screen"
  while read -r _ x y w h; do
    clear=$((clear + 1))
    overlaps "$px" "$py" "$pw" "$ph" "$x" "$y" "$w" "$h" &&
      fail "kind $kind at $geometry: the panel ($pw x $ph at $px,$py) covers $w x $h at $x,$y"
  done < <(grep '^clear ' "$report")
  [ "$clear" -gt 0 ] || fail "kind $kind at $geometry: the window kept nothing clear of the panel"
  echo "kind $kind at $geometry: panel $pw x $ph at $px,$py clear of $clear rectangles, never active"
  case $kind in 5 | 6 | 9) move_and_hide "$geometry" "$kind" "$width" "$panel" ;; esac
  stop_xsession
}

for geometry in 640x480x24 1024x768x24; do
  for kind in 1 2 5 6 9; do
    run_kind "$geometry" "$kind"
  done
done
echo "media panel screenshots in $smoke_shots"
