// The auxiliary volume service: one device, "Microphone" (technology 3, volume control), whose
// volume (left channel in the low word, right in the high word, 0xFFFF each at start) is a gain
// the wave input applies to the samples this process records. No system mixer is touched.
//
//   auxGetNumDevs() -> 1; auxGetDevCaps(0, ...); auxGetVolume(0, &volume); auxSetVolume(0, volume).
//   Any other device number is MMSYSERR_BADDEVICEID.
#pragma once

#include "platform/sound/WaveTypes.h"

namespace plat {

// The technology code the microphone line reports.
inline constexpr WORD kAuxMicrophoneTechnology = 3;

UINT auxGetNumDevs();
MMRESULT auxGetDevCapsW(UINT_PTR deviceId, AUXCAPSW* caps, UINT capsSize);
MMRESULT auxGetDevCapsA(UINT_PTR deviceId, AUXCAPSA* caps, UINT capsSize);
MMRESULT auxGetVolume(UINT deviceId, DWORD* volume);
MMRESULT auxSetVolume(UINT deviceId, DWORD volume);

// The gain of recorded mono samples: the left channel's volume, 0 to 0xFFFF.
WORD MicrophoneGain();

}  // namespace plat
