#!/bin/sh
# Signs a lesson installer for the lesson server: prints the signed statement that goes beside
# the installer as its name + ".sig" (see "Lesson download" in docs/architecture.md).
#   sign-lesson-installer.sh <Ed25519 private key, PEM> <lesson path> <version> <installer>
# The lesson path is the one the catalogue gives, below Tuvora/ on the server ("a/b/lesson.exe").
set -eu
if [ $# -ne 4 ]; then
  echo "usage: $0 <key.pem> <lesson path> <version> <installer>" >&2
  exit 2
fi
key=$1 path=$2 version=$3 installer=$4
case $version in
  ''|0*|*[!0-9]*) echo "$0: the version is a number from 1" >&2; exit 2 ;;
esac
case $path in
  *"
"*) echo "$0: the lesson path is one line" >&2; exit 2 ;;
esac
digest=$(openssl dgst -sha256 -r "$installer" | cut -c1-64)
statement=$(mktemp)
trap 'rm -f "$statement"' EXIT
printf 'orvalis-lesson-installer 1\npath %s\nversion %s\nsha256 %s\n' "$path" "$version" "$digest" > "$statement"
signature=$(openssl pkeyutl -sign -inkey "$key" -rawin -in "$statement" | base64 -w0)
cat "$statement"
printf 'signature %s\n' "$signature"
