#!/usr/bin/env bash
# cpack -G DEB makes a package that installs the program to /usr as `cmake --install` lays it out: the programs,
# the course files, the demo course and the help, the desktop entry, the icons and the AppStream metadata, with
# stripped programs and dependencies on the libraries and on the GStreamer elements and faces loaded at run time.
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mktemp -d /tmp/trainer-deb.XXXXXX)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 20 "$out/cpack.log")"
deb=$(ls "$out"/language-trainer_*_amd64.deb "$out"/language-trainer_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no package made: $(ls "$out")"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$out/files"
for f in /usr/bin/trainer /usr/bin/trainer-course \
  /usr/share/language-trainer/course1.cat /usr/share/language-trainer/course2.cat \
  /usr/share/language-trainer/blank.wav /usr/share/language-trainer/help/index.html \
  /usr/share/language-trainer/course/tips/welcome.txt \
  /usr/share/applications/org.languagetrainer.Trainer.desktop \
  /usr/share/metainfo/org.languagetrainer.Trainer.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/org.languagetrainer.Trainer.svg \
  /usr/share/icons/hicolor/48x48/apps/org.languagetrainer.Trainer.png \
  /usr/lib/language-trainer/trainer-print.so; do
  grep -qxF "$f" "$out/files" || fail "not in the package: $f"
done
grep -q '^/usr/share/language-trainer/data/.*\.unt$' "$out/files" || fail "no unit files in the package"
grep -Ev '^/(usr/?|usr/bin/.*|usr/share/.*|usr/lib/?|usr/lib/language-trainer/.*)?$' "$out/files" > "$out/elsewhere" || true
[ -s "$out/elsewhere" ] &&
  fail "the package installs outside /usr/bin, /usr/share and /usr/lib/language-trainer: $(head -n 3 "$out/elsewhere")"
bins=$(grep -c '^/usr/bin/.' "$out/files")
[ "$bins" = 2 ] || fail "the package installs $bins programs, not 2"

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6multimedia6 libqt6printsupport6 libaubio5 gstreamer1.0-plugins-good \
  gstreamer1.0-plugins-base gstreamer1.0-libav fonts-dejavu-core fonts-liberation2; do
  [[ ",$depends," == *"$d"* ]] || fail "the package does not depend on $d: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = language-trainer ] || fail "the package is not named language-trainer"

# The programs in the package carry no debugging information.
dpkg-deb -x "$deb" "$out/root"
for f in usr/bin/trainer usr/lib/language-trainer/trainer-print.so; do
  readelf -S "$out/root/$f" | grep -q '\.debug_info' && fail "the packaged /$f is not stripped"
done
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, $(wc -l < "$out/files") entries"
