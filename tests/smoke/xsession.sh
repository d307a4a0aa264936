# Sourced by the window tests: a private X server (Xvfb) with a window manager (jwm), a fresh
# configuration and data folder, and helpers to wait for windows and take screenshots.
# Usage: source xsession.sh BUILD_DIR; start_xsession; ...; stop_xsession

smoke_build=$1
smoke_bin="$smoke_build/bin"
smoke_shots="$smoke_build/screenshots"
mkdir -p "$smoke_shots"

start_xsession() {
  local geometry=${1:-1024x768x24}
  smoke_home=$(mktemp -d /tmp/trainer-smoke.XXXXXX)
  export XDG_CONFIG_HOME="$smoke_home/config" XDG_DATA_HOME="$smoke_home/data"
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$smoke_home/runtime}
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
  Xvfb -displayfd 1 -screen 0 "$geometry" -nolisten tcp > "$smoke_home/display" 2>/dev/null &
  smoke_xvfb=$!
  for _ in $(seq 1 100); do [ -s "$smoke_home/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$smoke_home/display")"
  unset QT_QPA_PLATFORM
  export QT_QPA_PLATFORM=xcb
  jwm > /dev/null 2>&1 &
  smoke_wm=$!
  sleep 1
}

stop_xsession() {
  [ -n "${smoke_app:-}" ] && kill "$smoke_app" 2>/dev/null || true
  kill "$smoke_wm" "$smoke_xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$smoke_home"
}

# wait_window NAME_REGEX [SECONDS]: prints the id of the first visible window whose name matches.
wait_window() {
  local name=$1 seconds=${2:-30} id
  for _ in $(seq 1 $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "no window named '$name' appeared" >&2
  return 1
}

# press WINDOW KEYS...: activates the window and sends the keys.
press() {
  local w=$1; shift
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.3
  xdotool key --clearmodifiers "$@"
}

# dismiss NAME_REGEX KEYS...: presses the keys on the visible window of that name until it is gone (a window
# that has just appeared may not take keys yet); fails after ten tries.
dismiss() {
  local name=$1 w; shift
  for _ in $(seq 1 10); do
    w=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1)
    [ -z "$w" ] && return 0
    press "$w" "$@"
    for _ in $(seq 1 10); do
      xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 || return 0
      sleep 0.1
    done
  done
  echo "the window named '$name' did not go away" >&2
  return 1
}

# write_settings KIND [INI_LINES]: the settings of a learner who left the program in window kind KIND and has it
# reopened at start-up, with the demo course, the learner's folder $learner (made here) and no tip; INI_LINES
# (further sections) are appended.
write_settings() {
  local ini="$XDG_CONFIG_HOME/language-trainer/trainer.ini"
  learner="$smoke_home/learner/"
  mkdir -p "$(dirname "$ini")" "$learner"
  cat > "$ini" <<INI
[CourseData]
CourseDirectory=$(cd "$smoke_bin" && pwd)/course

[User]
UserDirectory=$learner

[Tips]
TipsOff=1

[Window]
LastWindowKind=$1
ResumeOption=1
${2:-}
INI
}

# wait_program_window: prints the id of the program's main window once it is visible; fails after 60 seconds (a
# sanitizer build under strace on a machine busy with builds has taken more than 20).
wait_program_window() {
  local id
  for _ in $(seq 1 600); do
    id=$(xdotool search --onlyvisible --classname '^trainer$' 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# close_program WINDOW: Ctrl+Q on the main window; fails unless the program started as $smoke_app (its output
# in $smoke_home/trainer.log) ends normally within 20 seconds.
close_program() {
  press "$1" ctrl+q
  for _ in $(seq 1 100); do kill -0 "$smoke_app" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$smoke_app" 2>/dev/null; then fail "the program did not end after Ctrl+Q"; fi
  wait "$smoke_app" || fail "the program ended with an error: $(cat "$smoke_home/trainer.log")"
  smoke_app=
}

shot() { import -window root "$smoke_shots/$1.png"; echo "screenshot: $smoke_shots/$1.png"; }

fail() { echo "FAIL: $*" >&2; exit 1; }

ini_value() { # ini_value SECTION KEY
  awk -F= -v s="[$1]" -v k="$2" '$0==s{inside=1;next} /^\[/{inside=0} inside && $1==k{sub(/^[^=]*=/,""); print; exit}' \
    "$XDG_CONFIG_HOME/language-trainer/trainer.ini"
}

# colour_box FILE COLOUR: the bounding box of the pixels of COLOUR as "W H X Y"; nothing when there are none.
colour_box() {
  local box
  box=$(convert "$1" -fill black +opaque "$2" -format '%@' info: 2>/dev/null || true)
  case "$box" in ''|0x0*) return 0 ;; esac
  echo "$box" | sed 's/[x+]/ /g'
}

# colour_pixels FILE COLOUR: how many pixels have COLOUR.
colour_pixels() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h)]' info:
}
