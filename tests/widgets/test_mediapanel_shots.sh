#!/usr/bin/env bash
# The media panel and the notice popup on a real X screen (Xvfb with a window manager): the panel showing a
# picture of the demo course, the panel playing the demo clip, and the notice popup painted while the work after
# it blocks the program. A fixture stands in for a demo file that does not exist. Screenshots go to
# BUILD/screenshots/. Usage: test_mediapanel_shots.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
trap stop_xsession EXIT
helper="$smoke_bin/tst_mediapanel"
# The media back end's plugins are unloaded when the helper ends, so a sanitizer build cannot tell whose their
# leftovers are; leaks are looked for by the test program itself, not by this screenshot run.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
[ -x "$helper" ] || fail "the helper $helper is not built"
start_xsession 800x600x24

picture=$(find "$smoke_bin/course" -name '*.wmf' 2>/dev/null | sort | head -n1 || true)
clip=$(find "$smoke_bin/course" -name '*.webm' 2>/dev/null | sort | head -n1 || true)
if [ -z "$clip" ]; then
  if ! command -v ffmpeg > /dev/null; then
    echo "SKIP: no demo clip and no ffmpeg to make one"
    exit 0
  fi
  clip="$smoke_home/clip.webm"
  ffmpeg -hide_banner -loglevel error -f lavfi -i "testsrc=s=320x240:r=15:d=6" -c:v libvpx -an -f webm "$clip"
fi

# region_stats SHOT X Y W H: mean and standard deviation (0 to 1) of the grey levels of a region.
region_stats() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -format "%[fx:mean] %[fx:standard_deviation]\n" info:
}

# show WHAT FILE SECONDS SHOT DELAY: runs the helper, waits for the geometry it prints, waits DELAY seconds more,
# takes the screenshot and prints "x y w h" of what was shown.
show() {
  local what=$1 file=$2 seconds=$3 name=$4 delay=$5 out="$smoke_home/$1.out" line=
  "$helper" --show "$what" "$file" "$seconds" > "$out" 2> "$smoke_home/$what.err" &
  smoke_app=$!
  for _ in $(seq 1 100); do
    line=$(grep -E "^(panel|notice) " "$out" 2>/dev/null | head -n1 || true)
    [ -n "$line" ] && break
    sleep 0.1
  done
  [ -n "$line" ] || fail "$what: the helper showed nothing: $(cat "$smoke_home/$what.err")"
  sleep "$delay"
  shot "$name" >&2
  wait "$smoke_app" || fail "$what: the helper ended with an error: $(cat "$smoke_home/$what.err")"
  smoke_app=
  echo "${line#* }"
}

# The picture: grey with a drawing on it.
read -r x y w h < <(show picture "$picture" 4 mediapanel-picture 1.5)
[ "$w" = 345 ] && [ "$h" = 320 ] || fail "the panel is ${w}x${h}, not 345x320"
read -r mean deviation < <(region_stats "$smoke_shots/mediapanel-picture.png" "$x" "$y" "$w" "$h")
echo "picture panel at $x,$y: mean $mean, deviation $deviation (${picture:-fixture})"
awk -v m="$mean" -v d="$deviation" 'BEGIN { exit !(m > 0.2 && d > 0.02) }' || fail "the panel shows no picture"

# Each other kind of picture: a metafile as drawing programs export it (placeable, a window, positive y),
# SVG, PNG and JPEG, each drawn from the panel's top left, fitted with its aspect kept.
cat > "$smoke_home/picture.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="200" height="150">
  <rect width="200" height="150" fill="#2a5ac8"/><circle cx="70" cy="75" r="50" fill="#3cb43c"/>
  <rect x="130" y="80" width="55" height="55" fill="#ff0000"/>
  <text x="120" y="40" font-family="DejaVu Sans" font-size="18" fill="#ffffff">SVG</text>
</svg>
SVG
# The same drawing as an image (ImageMagick here reads no SVG).
for ext in png jpg; do
  convert -size 200x150 xc:'#2a5ac8' -fill '#3cb43c' -draw 'circle 70,75 70,25' \
    -fill '#ff0000' -draw 'rectangle 130,80 185,135' "$smoke_home/picture.$ext"
done
for kind in exported svg png jpg; do
  file="$smoke_home/picture.$kind"
  what=picture
  [ "$kind" = exported ] && { what=exported; file=; }
  read -r x y w h < <(show "$what" "$file" 4 "mediapanel-$kind" 1.5)
  # The picture fills the panel's width (200 × 150 and 378 × 265 fitted to 345 wide); the bottom stays grey.
  read -r mean deviation < <(region_stats "$smoke_shots/mediapanel-$kind.png" "$x" "$y" 340 200)
  read -r bmean bdeviation < <(region_stats "$smoke_shots/mediapanel-$kind.png" "$x" $((y + 300)) 340 15)
  echo "$kind panel at $x,$y: picture mean $mean, deviation $deviation; bottom mean $bmean, deviation $bdeviation"
  awk -v d="$deviation" -v bd="$bdeviation" 'BEGIN { exit !(d > 0.05 && bd < 0.01) }' ||
    fail "the $kind picture is not drawn at the panel's top left"
done

# The clip: the player at the panel's top-left corner shows moving pictures. A loaded machine may take a few
# seconds before the first frame (more than twenty when the machine is busy with builds), so the screenshot is
# taken again until it shows one (or the helper ends). Now and then the media pipeline shows no frame at all in a
# run (a still panel for the whole time): a second run of the helper is then the measure.
show_clip() {
  "$helper" --show clip "$clip" 30 > "$smoke_home/clip.out" 2> "$smoke_home/clip.err" &
  smoke_app=$!
  local line=
  for _ in $(seq 1 100); do
    line=$(grep -E "^panel " "$smoke_home/clip.out" 2>/dev/null | head -n1 || true)
    [ -n "$line" ] && break
    sleep 0.1
  done
  [ -n "$line" ] || fail "clip: the helper showed nothing: $(cat "$smoke_home/clip.err")"
  read -r x y w h <<< "${line#* }"
  shown=0
  for _ in $(seq 1 58); do
    sleep 0.5
    kill -0 "$smoke_app" 2>/dev/null || break
    shot mediapanel-clip > /dev/null
    read -r mean deviation < <(region_stats "$smoke_shots/mediapanel-clip.png" "$x" "$y" 320 240)
    if awk -v m="$mean" -v d="$deviation" 'BEGIN { exit !(m > 0.05 && d > 0.02) }'; then shown=1; break; fi
  done
  echo "clip player at $x,$y: mean $mean, deviation $deviation ($clip)"
  wait "$smoke_app" || fail "clip: the helper ended with an error: $(cat "$smoke_home/clip.err")"
  smoke_app=
}
show_clip
if [ "$shown" != 1 ]; then
  echo "clip: no frame in the first run; its messages: $(tr '\n' ' ' < "$smoke_home/clip.err")"
  show_clip
fi

# The sanitizer build runs the clip for the player's own code; the media pipeline and the video output it drives
# are not instrumented and on a busy machine may not draw a frame in time there, so only the normal build asks
# for one.
if [ "$shown" != 1 ]; then
  if grep -q '^TRAINER_SANITIZE:BOOL=ON' "$smoke_build/CMakeCache.txt" 2>/dev/null; then
    echo "clip: no frame in time in the sanitizer build (not checked there)"
  else
    fail "the player shows no clip"
  fi
fi

# The notice popup, taken while the program is blocked in its work: it was painted before the work started.
read -r x y w h < <(show notice "" 4 notice-popup 1.5)
read -r mean deviation < <(region_stats "$smoke_shots/notice-popup.png" "$x" "$y" "$w" "$h")
echo "notice popup at $x,$y (${w}x$h): mean $mean, deviation $deviation"
awk -v m="$mean" -v d="$deviation" 'BEGIN { exit !(m > 0.5 && d > 0.02) }' || fail "the notice popup was not painted"
