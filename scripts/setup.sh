#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Orvalis needs.
# This is the only place that lists packages. Quick when everything is present.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build ccache pkg-config clang
  # a fast linker for the many whole-archive test programs
  mold
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev python3 python3-olefile
  # platform: drawing, fonts, pictures
  libfreetype-dev libfontconfig-dev fonts-liberation libpng-dev libjpeg62-turbo-dev libgif-dev
  # platform: display and sound
  libsdl2-dev libx11-dev xvfb xauth xdotool x11-utils
  # platform: web-browser control (HTML and CSS layout, http and https)
  liblitehtml-dev libcurl4-openssl-dev ca-certificates
  # platform: movies
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  # fixtures and the sample course
  imagemagick sox
  # a TLS server with a self-signed certificate in the browser tests
  openssl
  # sound fixtures and reference decoders (tests and benchmarks only)
  ffmpeg
  lame
  libmpg123-dev
  # desktop entries written by the shortcut commands, checked in the launcher tests
  desktop-file-utils
  # the desktop's opener (xdg-open): documents, addresses, help pages and register's page
  xdg-utils
  # speech recognition (PocketSphinx and its US English model) and the speech fixtures
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us espeak-ng
  # compound files written by another tool (gsf createole), read back in the storage tests
  libgsf-bin
  # the install identifier (UUIDs) and the lesson installer's signature check
  uuid-dev libssl-dev
  # a real FTP server on loopback for the lesson download tests
  python3-pyftpdlib
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# Two builds on one machine may install at the same time: the second waits for the first.
exec 9>"${TMPDIR:-/tmp}/orvalis-setup.lock"
flock -w 1800 9

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
