#!/usr/bin/env bash
# Installs the Debian packages the trainer needs to build, run and test.
# Only what is missing is installed; uses sudo when not run as root.
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  libqt6svg6 libqt6multimediawidgets6
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  fonts-dejavu-core fonts-liberation2
  espeak-ng sox ffmpeg
  libaubio-dev libsndfile1-dev
  libxcb-damage0-dev
  qt6-l10n-tools qt6-translations-l10n
)
test_packages=(
  pulseaudio pulseaudio-utils xvfb xauth xdotool jwm wmctrl imagemagick strace
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
)

wanted=("${run_packages[@]}")
if [ "${1:-}" = "--test" ]; then wanted+=("${test_packages[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
