#!/bin/sh
# Makes a lesson installer: a sh script carrying a lesson pack (the download form: the chapter's
# data file, library, pages and movies) as a base64 tar. Started by the lesson download with the
# program folder as its working folder and "<hwnd>;<message>" as its argument, it unpacks the
# pack into Data/import there and writes "<hwnd> <message>" to the reply channel ORV_REPLY_FD, then
# "<hwnd> <message + 1>": the download complete.
#   make-lesson-installer.sh <pack folder> <installer>
set -eu
if [ $# -ne 2 ]; then
  echo "usage: $0 <pack folder> <installer>" >&2
  exit 2
fi
pack=$1 installer=$2
if [ ! -d "$pack" ] || [ -z "$(ls -A "$pack")" ]; then
  echo "$0: $pack is no pack folder" >&2
  exit 2
fi
tmp="$installer.tmp.$$"
trap 'rm -f "$tmp"' EXIT
{
  cat <<'HEAD'
#!/bin/sh
# An Orvalis lesson installer: unpacks its lesson pack into Data/import of the working folder.
set -eu
case ${1:-} in
  *\;*) ;;
  *) echo "usage: $0 <window>;<message>" >&2; exit 2 ;;
esac
hwnd=${1%%;*} message=${1#*;}
for number in "$hwnd" "$message"; do
  case $number in
    ''|*[!0-9]*) echo "$0: the window and message are numbers" >&2; exit 2 ;;
  esac
done
case ${ORV_REPLY_FD:-} in
  ''|*[!0-9]*) echo "$0: no reply channel (ORV_REPLY_FD)" >&2; exit 2 ;;
esac
mkdir -p Data/import
base64 -d <<'PACK' | tar -xf - -C Data/import --no-same-owner --no-same-permissions
HEAD
  (cd "$pack" && tar -cf - --owner=0 --group=0 --sort=name .) | base64 -w 76
  cat <<'TAIL'
PACK
eval "printf '%s %s\n' \"\$hwnd\" \"\$message\" >&$ORV_REPLY_FD"
# Nothing else to install (no speech files): the download is complete, the message after it.
eval "printf '%s %s\n' \"\$hwnd\" \"\$((message + 1))\" >&$ORV_REPLY_FD"
TAIL
} > "$tmp"
chmod 0755 "$tmp"
mv "$tmp" "$installer"
trap - EXIT
