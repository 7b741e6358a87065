#!/usr/bin/env bash
# Copies the shared part of the sample course (the course data files and the global
# libraries) below the home
# folder's all-users data folder, where the program looks for it: a file is copied when
# it is missing there or older than the built one.
set -euo pipefail
build=${1:?usage: install-shared.sh <build dir> <home>}
home=${2:?usage: install-shared.sh <build dir> <home>}
data="$home/shared/Orvalis Learning/Orvalis/Data"
mkdir -p "$data"
cp -u "$build"/runtime/Data/global.orv "$build"/runtime/Data/Chapter[0-9][0-9].orv "$data/"
mkdir -p "$data/TRL"
cp -u "$build"/runtime/Data/TRL/global.trl "$build"/runtime/Data/TRL/globalex.trl "$data/TRL/"
