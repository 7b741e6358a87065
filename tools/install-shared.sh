#!/usr/bin/env bash
# Copies the shared part of the sample course (the course data files, grammars and word
# lists, the chapter libraries and the TRL folder's libraries) below the home folder's all-users
# data folder, where the program looks for it, and the publisher's news page on drive C: a file is
# copied when it is missing there or older than the built one.
set -euo pipefail
build=${1:?usage: install-shared.sh <build dir> <home>}
home=${2:?usage: install-shared.sh <build dir> <home>}
top=$(cd "$(dirname "$0")/.." && pwd)
data="$home/shared/Orvalis Learning/Orvalis/Data"
mkdir -p "$data"
cp -u "$build"/runtime/Data/global.orv "$build"/runtime/Data/Chapter[0-9][0-9].orv "$data/"
# The recogniser grammars and word lists of the chapters, beside the global file.
mkdir -p "$data/Generated" "$data/TXT"
cp -u "$build"/runtime/Data/Generated/*.bnf "$data/Generated/"
cp -u "$build"/runtime/Data/TXT/*.txt "$data/TXT/"
# The chapter libraries and the resource libraries.
mkdir -p "$data/Chapter Libraries" "$data/TRL"
cp -u "$build"/runtime/Data/"Chapter Libraries"/*.trl "$data/Chapter Libraries/"
cp -u "$build"/runtime/Data/TRL/*.trl "$data/TRL/"
# The publisher's news page, read by the home screen from drive C: (URL_HOME_LIEVENEWS).
mkdir -p "$home/drive_c/Orvalis"
cp -u "$top"/course/web/news.html "$home/drive_c/Orvalis/"
# The media centre's page, read from drive C: (URL_MEDIA_EMBEDDED).
cp -u "$top"/course/web/media.html "$home/drive_c/Orvalis/"
