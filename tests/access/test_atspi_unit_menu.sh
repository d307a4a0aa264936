#!/usr/bin/env bash
# The first course's unit menu read through AT-SPI, as a screen reader reads it, headless: a private D-Bus
# session (dbus-run-session), the accessibility bus that it starts on demand (at-spi-bus-launcher, whose bus starts
# the registry, at-spi2-registryd, in turn), the real program under Xvfb with jwm and Qt's AT-SPI bridge switched
# on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, no desktop setting needed), and unit_menu_atspi.py (pyatspi) reading
# the tree: every unit of the demo course's first course is a focusable push button named by the unit's English
# title, in menu order. The tree it read is kept as build/screenshots/atspi-unit-menu.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/xsession.sh" "$1"
source_dir=${2:-$here/../..}

if [ -z "${TRAINER_ATSPI_SESSION:-}" ]; then
  export TRAINER_ATSPI_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

trap stop_xsession EXIT
start_xsession 1024x768x24
write_settings 0
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The accessibility bus runs before the program starts (Qt looks for it as it starts): asking the session bus for
# its address starts it (at-spi-bus-launcher, through its D-Bus service file).
for _ in $(seq 1 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
  fail "no accessibility bus in the private D-Bus session"

# The English titles of the first course's units, in menu order (an empty English title shows the German one).
mapfile -t titles < <(awk -F'\t' '
  /^#/ || NF == 0 { next }
  !header { for (i = 1; i <= NF; ++i) col[$i] = i; header = 1; next }
  $col["course"] == 1 { t = $col["title.en"]; if (t == "") t = $col["title.de"]; print t }
' "$source_dir/demo/course/catalogue.tsv")
[ ${#titles[@]} -gt 0 ] || fail "no units of the first course in the demo catalogue"

"$smoke_bin/trainer" > "$smoke_home/trainer.log" 2>&1 &
smoke_app=$!
main=$(wait_program_window) || fail "no main window"
sleep 1
shot atspi-unit-menu

/usr/bin/python3 "$here/unit_menu_atspi.py" "$smoke_shots/atspi-unit-menu.txt" "${titles[@]}" ||
  fail "the unit menu as AT-SPI reads it (log: $(cat "$smoke_home/trainer.log"))"

close_program "$main"
echo "unit menu read through AT-SPI"
