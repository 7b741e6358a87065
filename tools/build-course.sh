#!/usr/bin/env bash
# Lays out the runtime folders of the sample course below <build dir>/runtime:
# the program folder (orv) with its Data folder and the variables files.
set -euo pipefail
build=${1:?usage: build-course.sh <build dir>}
top=$(cd "$(dirname "$0")/.." && pwd)
runtime="$build/runtime"
mkdir -p "$runtime/Data"
if compgen -G "$top/course/*.orv" >/dev/null; then
  cp "$top"/course/*.orv "$runtime/Data/"
fi
