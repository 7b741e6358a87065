// Waveform-audio output: a device opened in a PCM format (8 or 16 bits, mono or stereo, any
// rate) plays the buffers written to it in order, over the current audio backend (SDL converts
// the format to the sound card's). Each buffer played to its end is marked done and reported
// with MM_WOM_DONE on the audio thread; the callback must only hand the news on (post a
// message) and call no wave function. Handles are ids: a closed, null or unknown handle
// answers MMSYSERR_INVALHANDLE.
//
// Devices report one channel, the backend's device name and SDL's version as major.minor, and
// every standard format (SDL converts). No device listed: 0 devices. A device that will not
// open while devices are listed answers MMSYSERR_ALLOCATED; an audio system without devices,
// MMSYSERR_NODRIVER. waveOutReset (and a lost device) returns every queued buffer as done.
// Closing waits for a callback in progress, as long as one fill takes.
#pragma once

#include "platform/sound/WaveTypes.h"

namespace plat {

using WaveOutProc = void (*)(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                             DWORD_PTR param2);

UINT waveOutGetNumDevs();
MMRESULT waveOutGetDevCaps(UINT_PTR deviceId, WAVEOUTCAPSW* caps, UINT size);
// The callback (a WaveOutProc given as DWORD_PTR) with CALLBACK_FUNCTION; CALLBACK_NULL reports
// nothing. WAVE_FORMAT_QUERY only checks the format.
MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags);
MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size);
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size);
MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT size);
MMRESULT waveOutPause(HWAVEOUT device);
MMRESULT waveOutRestart(HWAVEOUT device);
MMRESULT waveOutReset(HWAVEOUT device);
// WAVERR_STILLPLAYING while buffers are queued.
MMRESULT waveOutClose(HWAVEOUT device);

// The result of a backend's open (DS_OK, DSERR_ALLOCATED, DSERR_NODRIVER, ...) as a wave result.
MMRESULT WaveResultOfOpen(HRESULT hr);

}  // namespace plat
