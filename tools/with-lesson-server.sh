#!/bin/bash
# Runs a command with the sample lesson server (tools/sample-lesson-server.py) beside it on
# 127.0.0.1 (HTTP 8642, FTP 8621, serving <build dir>/lesson-server) and stops the server when
# the command ends. A server that cannot start (a port in use, pyftpdlib missing) is reported
# and the command runs all the same, without lessons to download.
#   with-lesson-server.sh <build dir> <command>...
set -uo pipefail
build=${1:?usage: with-lesson-server.sh <build dir> <command>...}
shift
top=$(cd "$(dirname "$0")/.." && pwd)
out="$build/lesson-server.out"
log="$build/lesson-server.log"
/usr/bin/python3 "$top/tools/sample-lesson-server.py" --files "$build/lesson-server" \
  --report-log "$build/lesson-reports.log" >"$out" 2>"$log" &
server=$!
stop_server() {
  kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
}
trap stop_server EXIT
# A hang-up, interrupt or termination ends the script through its EXIT trap, so the server goes too.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# Up to fifteen seconds for both ports (a loaded machine starts Python slowly).
for _ in $(seq 150); do
  grep -q '^ready ' "$out" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^ready ' "$out" 2>/dev/null; then
  echo "with-lesson-server.sh: the sample lesson server did not start (see $log)" >&2
fi
"$@"
