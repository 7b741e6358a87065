#!/bin/bash
# Runs a command with SDL's audio driver chosen for this machine: a driver the caller set is
# kept; without one, and with no sound server (PulseAudio or PipeWire) running for this user,
# SDL gets its dummy driver, so the program runs silent instead of failing to open sound.
set -euo pipefail

sound_server_running() {
  [ -n "${PULSE_SERVER:-}" ] && return 0
  local runtime="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}"
  [ -S "$runtime/pulse/native" ] || [ -S "$runtime/pipewire-0" ] && return 0
  command -v pactl >/dev/null 2>&1 && timeout 2 pactl info >/dev/null 2>&1 && return 0
  return 1
}

if [ -z "${SDL_AUDIODRIVER:-}" ] && ! sound_server_running; then
  export SDL_AUDIODRIVER=dummy
fi
exec "$@"
