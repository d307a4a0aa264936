#!/usr/bin/env bash
# The real program under Xvfb with settings it cannot save, and after a run killed half way through a write.
#
# 1. A read-only settings folder whose file names the course folder but not ProgramDirectory: the learner is told
#    once that the settings cannot be saved (settings-not-saved.png), and the program goes on with the values it
#    could not store: a unit button of the first menu opens the course window (settings-not-saved-course.png).
#    Root ignores the folder's permissions, so the program runs with a file size limit of 0 as well, which makes
#    every write of a file fail for root too. The settings file stays as it was, and Ctrl+Q ends the program
#    without telling again.
# 2. A run killed at the rename of its first settings write (strace injects the kill; without strace, or where it
#    cannot trace, the leftover is made by hand) leaves trainer.ini.XXXXXX; with the leftovers a killed quiz or
#    recording leaves in the learner's folder, the next start removes them and keeps everything else.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap 'chmod -R u+w "${smoke_home:-/nonexistent}" 2>/dev/null || true; stop_xsession' EXIT

# The visible windows captioned with the program's name as "id height", one a line.
titled_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Language Trainer$' 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" && echo "$id $HEIGHT"
  done
}

# The program's message boxes: captioned with its name, lower than half the screen (unlike the main window).
message_boxes() { titled_windows | awk '$2 < 384 { print $1 }'; }

# wait_message_box: prints the id of the program's first message box once one is visible.
wait_message_box() {
  local id
  for _ in $(seq 1 200); do
    id=$(message_boxes | head -n1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# ---- 1. settings that cannot be saved ------------------------------------------------------------------------------
start_xsession 1024x768x24
config="$XDG_CONFIG_HOME/language-trainer"
ini="$config/trainer.ini"
mkdir -p "$config" "$smoke_home/learner"
cat > "$ini" <<INI
[CourseData]
CourseDirectory=$(cd "$smoke_bin" && pwd)/course

[User]
UserDirectory=$smoke_home/learner/

[Tips]
TipsOff=1
INI
cp "$ini" "$smoke_home/trainer.ini.before"
chmod 0555 "$config"

( trap '' XFSZ; ulimit -f 0; exec "$smoke_bin/trainer" ) > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!

box=$(wait_message_box) || fail "no message that the settings cannot be saved"
sleep 0.5
shot settings-not-saved
press "$box" Return
for _ in $(seq 1 50); do [ -z "$(message_boxes)" ] && break; sleep 0.1; done
[ -z "$(message_boxes)" ] || fail "the message did not close with Enter"

main=$(wait_program_window) || fail "no main window"
sleep 1
# The keyboard starts on the first unit's button; its course window needs ProgramDirectory, which was not stored.
press "$main" Tab Tab space
wait_window 'Record 1 of' > /dev/null || fail "no course window: the course files were not found"
sleep 2
shot settings-not-saved-course
[ -z "$(message_boxes)" ] || fail "told a second time"
cmp -s "$ini" "$smoke_home/trainer.ini.before" || fail "the settings file changed"
[ "$(ls -A "$config" | wc -l)" = 1 ] || fail "files beside the settings file: $(ls -A "$config")"
close_program "$main"
chmod 0755 "$config"
stop_xsession

# ---- 2. leftovers of a run killed half way -------------------------------------------------------------------------
start_xsession 1024x768x24
write_settings 0
config="$XDG_CONFIG_HOME/language-trainer"
ini="$config/trainer.ini"
unit=$(cd "$smoke_bin/course" && ls -d */ | grep -v '^tips/' | head -n1)
unit=${unit%/}
mkdir -p "$learner/$unit" "$learner/Music"

# kill_at_first_rename: runs the program until its first rename (the settings write of start-up), which strace
# turns into a kill; true when the run left a temporary settings file.
kill_at_first_rename() {
  command -v strace > /dev/null || return 1
  ( timeout 60 strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL "$smoke_bin/trainer" \
      > "$smoke_home/killed.log" 2>&1 ) 2> /dev/null || true
  ls "$config" | grep -q '^trainer\.ini\.......$'
}
if kill_at_first_rename; then
  echo "a run killed at its first rename left: $(ls "$config" | grep '^trainer\.ini\.')"
else
  echo "strace cannot kill the program at its rename here: the leftover is made by hand"
  echo half > "$config/trainer.ini.ukeJWC"
fi
killed=$(ls "$config" | grep '^trainer\.ini\.......$' | head -n1)

removed=("$config/$killed" "$learner/picquiz1.hst.epotAg" "$learner/history.bak.MnOpQr"
         "$learner/wordquiz2.txt.AbcDef" "$learner/$unit/own.wav.zcEhDE")
kept=("$config/trainer.ini.backup" "$learner/picquiz1.hst" "$learner/picquiz1.hst.backup"
      "$learner/notes.txt.epotAg" "$learner/Music/own.wav.zcEhDE" "$learner/$unit/own.wav")
suffix=${killed##*.}
if ! [[ $suffix =~ [a-z] && $suffix =~ [A-Z] ]]; then
  # Six letters in one case are taken for a person's own name (once in 32 runs for a random one): kept.
  kept+=("$config/$killed")
  removed=("${removed[@]:1}")
fi
for f in "${removed[@]}" "${kept[@]}"; do [ -e "$f" ] || echo written > "$f"; done
touch -d '2 minutes ago' "${removed[@]}" "${kept[@]}"

"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no main window after the killed run"
sleep 1
for f in "${removed[@]}"; do [ ! -e "$f" ] || fail "left behind: $f"; done
for f in "${kept[@]}"; do [ -e "$f" ] || fail "removed, though not a leftover of the program: $f"; done
[ "$(ini_value Program ProgramDirectory)" = "$(cd "$smoke_bin" && pwd)/" ] || fail "ProgramDirectory not written"
close_program "$main"
echo "settings screenshots in $smoke_shots"
