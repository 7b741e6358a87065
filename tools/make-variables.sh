#!/usr/bin/env bash
# Turns a UTF-8 variables source into a variables file as the program reads it:
# UTF-16LE with the byte-order mark and CR LF line ends.
set -euo pipefail
source=${1:?usage: make-variables.sh <source.txt> <target.orv>}
target=${2:?usage: make-variables.sh <source.txt> <target.orv>}
tmp="$target.tmp.$$"
{
  printf '\xff\xfe'
  sed 's/$/\r/' "$source" | iconv -f UTF-8 -t UTF-16LE
} >"$tmp"
mv "$tmp" "$target"
