/*
 * Keeps one process-wide volume word in an atomic, so setting, reading and taking the gain need no
 * lock. Both capability queries go through one template and differ only in how the name is copied.
 * The device number is checked before the pointer.
 */
#include "platform/sound/AuxVolume.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace plat {

namespace {

constexpr UINT kMicrophone = 0;

std::atomic<DWORD>& Volume() {
  static std::atomic<DWORD> volume{0xFFFFFFFFu};
  return volume;
}

MMVERSION SdlVersion() {
  SDL_version version{};
  SDL_GetVersion(&version);
  // Major in the high byte, minor in the low one: 2.30 becomes 0x021E.
  return static_cast<MMVERSION>((version.major << 8) | version.minor);
}

template <typename Caps>
MMRESULT FillCaps(UINT_PTR deviceId, Caps* caps, UINT capsSize, auto copyName) {
  if (deviceId != kMicrophone) return MMSYSERR_BADDEVICEID;
  if (caps == nullptr) return MMSYSERR_INVALPARAM;
  Caps filled;
  filled.vDriverVersion = SdlVersion();
  copyName(filled.szPname);
  filled.wTechnology = kAuxMicrophoneTechnology;
  filled.dwSupport = AUXCAPS_VOLUME;
  // Copies no more than the caller's size, so a shorter structure gets just its leading fields and
  // nothing behind it is overwritten.
  std::memcpy(static_cast<void*>(caps), &filled, std::min<std::size_t>(capsSize, sizeof filled));
  return MMSYSERR_NOERROR;
}

}  // namespace

UINT auxGetNumDevs() { return 1; }

MMRESULT auxGetDevCapsW(UINT_PTR deviceId, AUXCAPSW* caps, UINT capsSize) {
  return FillCaps(deviceId, caps, capsSize, [](WCHAR* name) { std::wcscpy(name, L"Microphone"); });
}

MMRESULT auxGetDevCapsA(UINT_PTR deviceId, AUXCAPSA* caps, UINT capsSize) {
  return FillCaps(deviceId, caps, capsSize, [](char* name) { std::strcpy(name, "Microphone"); });
}

MMRESULT auxGetVolume(UINT deviceId, DWORD* volume) {
  if (deviceId != kMicrophone) return MMSYSERR_BADDEVICEID;
  if (volume == nullptr) return MMSYSERR_INVALPARAM;
  *volume = Volume().load();
  return MMSYSERR_NOERROR;
}

MMRESULT auxSetVolume(UINT deviceId, DWORD volume) {
  if (deviceId != kMicrophone) return MMSYSERR_BADDEVICEID;
  Volume().store(volume);
  return MMSYSERR_NOERROR;
}

// A volume of 0x80004000 gives 0x4000.
WORD MicrophoneGain() { return LOWORD(Volume().load()); }

}  // namespace plat
