#!/usr/bin/env bash
# The program as `cmake --install` lays it out, run with no build tree: installed to a temporary prefix, the
# prefix moved elsewhere (so that nothing can lean on the path it was installed to), and the installed program
# started under Xvfb with a fresh configuration. Its first start proposes the installed demo course, shows the
# installed tips, and a unit button opens the course window on the installed unit files. Under strace, the
# program opens nothing in the build or source folder, and Qt looks for no plugins in the data folder nor in the
# program's own folder, not even while the application object is made. Screenshots: installed-options,
# installed-course.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh" "$1"
build=$(cd "$1" && pwd)
source_dir=$(cd "${2:-$here/../..}" && pwd)
staging=$(mktemp -d /tmp/trainer-install.XXXXXX)
trap 'stop_xsession; rm -rf "$staging"' EXIT

# ---- the layout -------------------------------------------------------------------------------------------------
cmake --install "$build" --prefix "$staging/first" > "$staging/install.log" || fail "cmake --install failed"
mv "$staging/first" "$staging/prefix"
prefix=$staging/prefix
data=$prefix/share/language-trainer
for f in bin/trainer bin/trainer-course \
  share/language-trainer/course1.cat share/language-trainer/course2.cat share/language-trainer/blank.wav \
  share/language-trainer/help/index.html share/language-trainer/course/tips/welcome.txt \
  share/applications/org.languagetrainer.Trainer.desktop share/metainfo/org.languagetrainer.Trainer.metainfo.xml \
  share/icons/hicolor/scalable/apps/org.languagetrainer.Trainer.svg lib/language-trainer/trainer-print.so; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/org.languagetrainer.Trainer.png
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
ls "$data"/data/*.unt > /dev/null 2>&1 || fail "no unit files installed"
# Only the program and the course authors' tool are installed, none of the tests or benchmarks.
[ "$(ls "$prefix/bin")" = "$(printf 'trainer\ntrainer-course')" ] || fail "bin holds more: $(ls "$prefix/bin")"
# The installed course is whole: the authors' tool finds nothing a learner would miss.
"$prefix/bin/trainer-course" check "$data/" "$data/course" > "$staging/check.log" 2>&1 ||
  fail "the installed course is not whole: $(cat "$staging/check.log")"

# ---- the installed program under Xvfb ---------------------------------------------------------------------------
start_xsession 1024x768x24
tracer=()
if strace -f -qq -o /dev/null true 2>/dev/null; then
  # LeakSanitizer cannot work under ptrace: a sanitizer build is traced without it.
  tracer=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    strace -f -qq -e trace=%file -o "$staging/trace.log")
else
  echo "strace cannot trace here: the file checks are left out"
fi
# From a folder of its own: nothing may be found through the current directory either.
(cd "$staging" && exec "${tracer[@]}" "$prefix/bin/trainer") > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!

options=$(wait_window '^Options$') || fail "no first-start options dialog"
sleep 0.5
shot installed-options
dismiss '^Options$' Return || fail "the options dialog did not close with Enter"
for _ in $(seq 1 50); do [ "$(ini_value CourseData CourseDirectory)" = "$data/course" ] && break; sleep 0.1; done
[ "$(ini_value CourseData CourseDirectory)" = "$data/course" ] ||
  fail "the options dialog did not propose the installed course: $(ini_value CourseData CourseDirectory)"
[ "$(ini_value Program ProgramDirectory)" = "$data/" ] ||
  fail "ProgramDirectory is not the installed data folder: $(ini_value Program ProgramDirectory)"
wait_window '^Tip of the day$' > /dev/null || fail "no tip dialog"
dismiss '^Tip of the day$' Return || fail "the tip dialog did not close with Enter"
main=$(wait_window 'Language Trainer') || fail "no main window"
sleep 1
press "$main" Tab Tab space
wait_window 'Record 1 of' > /dev/null || fail "no course window on the installed course"
sleep 2
shot installed-course
# The learner's files stay in the XDG folders.
[ -f "$XDG_CONFIG_HOME/language-trainer/trainer.ini" ] || fail "the settings are not in XDG_CONFIG_HOME"
find "$prefix" -newer "$staging/install.log" -type f | grep -q . && fail "the program wrote into its installation"
# The course window takes keys once the record's recordings have played (slower under strace): Ctrl+Q until the
# program ends.
for _ in $(seq 1 30); do
  kill -0 "$smoke_app" 2>/dev/null || break
  press "$main" ctrl+q
  sleep 2
done
kill -0 "$smoke_app" 2>/dev/null && fail "the installed program did not end after Ctrl+Q"
wait "$smoke_app" || fail "the installed program ended with an error: $(cat "$smoke_home/trainer.log")"
smoke_app=

# ---- what the program opened ------------------------------------------------------------------------------------
if [ ${#tracer[@]} -gt 0 ]; then
  trace=$staging/trace.log
  grep -F -e "\"$build" -e "\"$source_dir" "$trace" | head -n 5 > "$staging/outside" || true
  [ -s "$staging/outside" ] && fail "the installed program looked into the build or source folder:
$(cat "$staging/outside")"
  plugin_dirs='(platforms|platformthemes|styles|imageformats|iconengines|multimedia|printsupport|generic|platforminputcontexts|xcbglintegrations|tls|networkinformation)'
  grep -E "\"$data(/[^\"]*)?/$plugin_dirs\"" "$trace" | head -n 5 > "$staging/plugins" || true
  [ -s "$staging/plugins" ] && fail "Qt looked for plugins in the data folder:
$(cat "$staging/plugins")"
  grep -E "\"$prefix/bin/$plugin_dirs\"" "$trace" | head -n 5 \
    > "$staging/plugins" || true
  [ -s "$staging/plugins" ] && fail "Qt looked for plugins in the program's folder:
$(cat "$staging/plugins")"
  # Qt's own plugin folders still serve: the image formats were looked up there.
  qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
  grep -qF "\"$qt_plugins/imageformats" "$trace" || fail "Qt no longer looks in $qt_plugins for image formats"
  echo "the installed program opened nothing of the build tree; no plugin folders looked for in its data"
fi

# ---- the same in the build, where the course files lie beside the program ---------------------------------------
if [ ${#tracer[@]} -gt 0 ]; then
  write_settings 0
  TRAINER_QUIT_WHEN_IDLE=1 "${tracer[@]:0:2}" strace -f -qq -e trace=%file -o "$staging/build-trace.log" \
    "$build/bin/trainer" \
    > "$smoke_home/build-run.log" 2>&1 || fail "the program in the build did not start: $(cat "$smoke_home/build-run.log")"
  grep -E "\"$build/bin/$plugin_dirs\"" "$staging/build-trace.log" | head -n 5 \
    > "$staging/plugins" || true
  [ -s "$staging/plugins" ] && fail "Qt looked for plugins among the course files:
$(cat "$staging/plugins")"
  echo "in the build, no plugin folders looked for among the course files"
fi
