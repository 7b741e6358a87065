#!/usr/bin/env bash
# Publishes the sample course's downloadable lessons for the sample lesson server, below
# <build dir>/lesson-server/ (the FTP folder of tools/sample-lesson-server.py): each pack of
# <build dir>/packs/import becomes Tuvora/<NN>/orv<NN>setup.sh (tools/make-lesson-installer.sh)
# with its signed statement beside it (tools/sign-lesson-installer.sh), signed by the build's own
# sample publisher key, <build dir>/lesson-publisher/publisher.pem, made when missing and never
# committed. The public half goes into the runtime copy of interface.orv (LESSON_PUBLISHER_KEY);
# the committed variables keep it empty, so no other build trusts this key.
set -euo pipefail
build=${1:?usage: publish-sample-lessons.sh <build dir>}
top=$(cd "$(dirname "$0")/.." && pwd)
keys="$build/lesson-publisher"
key="$keys/publisher.pem"
if [ ! -s "$key" ]; then
  mkdir -p "$keys"
  chmod 0700 "$keys"
  (umask 077 && openssl genpkey -algorithm ed25519 -out "$key.tmp" && mv "$key.tmp" "$key")
fi
public=$(openssl pkey -in "$key" -pubout -outform DER | tail -c 32 | base64 -w0)

# The lesson's version in the server's catalogue (1 when it names none).
catalogue_version() {
  local version
  version=$(awk -v section="[$1]" '
    { sub(/\r$/, "") }
    /^\[/ { inside = tolower($0) == tolower(section); next }
    inside && /^Version=/ { sub(/^Version=/, ""); print; exit }' "$top/course/server/CompleteLessons.ini")
  echo "${version:-1}"
}

served="$build/lesson-server"
rm -rf "$served"
mkdir -p "$served/Tuvora"
pack=$(mktemp -d)
source=$(mktemp)
trap 'rm -rf "$pack" "$source"' EXIT
for data in "$build"/packs/import/Chapter[0-9][0-9].orv; do
  [ -e "$data" ] || continue
  nn=${data##*/Chapter}
  nn=${nn%.orv}
  folder="$served/Tuvora/$nn"
  installer="$folder/orv${nn}setup.sh"
  mkdir -p "$folder"
  # The chapter's own files of the download form.
  rm -rf "${pack:?}"/*
  cp -r "$data" "$build/packs/import/chap$nn.trl" "$build/packs/import/chap${nn}_html" \
    "$build/packs/import/chap${nn}_movie" "$pack/"
  bash "$top/tools/make-lesson-installer.sh" "$pack" "$installer"
  bash "$top/tools/sign-lesson-installer.sh" "$key" "$nn/orv${nn}setup.sh" "$(catalogue_version "$nn")" \
    "$installer" > "$installer.sig"
done

# The runtime variables with the sample key.
variables="$build/runtime/Data/interface.orv"
sed "s|^LESSON_PUBLISHER_KEY = \"\"|LESSON_PUBLISHER_KEY = \"$public\"|" "$top/course/variables/interface.orv.txt" > "$source"
grep -q "^LESSON_PUBLISHER_KEY = \"$public\"" "$source" || {
  echo "publish-sample-lessons.sh: interface.orv.txt has no empty LESSON_PUBLISHER_KEY line" >&2
  exit 1
}
bash "$top/tools/make-variables.sh" "$source" "$variables"
