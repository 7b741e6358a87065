// The wave input service: recording from the current audio backend's input (SDL2 capture in
// the program, the null backend's fed input in tests) into buffers the caller queues.
//
//   waveInGetNumDevs() -> the backend's input devices (0 when none, or audio cannot start).
//   waveInGetDevCaps(id, caps, size): WAVE_MAPPER or a device number; one channel, the
//     backend's device name, the version SDL's major.minor, every mono standard format
//     (WAVE_FORMAT_1M08 always). MMSYSERR_BADDEVICEID for another number.
//   waveInOpen(&handle, id, format, callback, instance, flags): PCM mono, 8-bit unsigned or
//     16-bit signed samples, 1,000 to 192,000 Hz, block alignment = bits / 8; anything else
//     is WAVERR_BADFORMAT. Notification by CALLBACK_WINDOW (MM_WIM_OPEN, MM_WIM_DATA and
//     MM_WIM_CLOSE posted to the window, wParam the handle, lParam the header for DATA),
//     CALLBACK_FUNCTION (called with WIM_OPEN, WIM_DATA and WIM_CLOSE, param1 the header;
//     WIM_DATA on the audio thread) or CALLBACK_NULL; WAVE_FORMAT_QUERY only checks.
//     MMSYSERR_NODRIVER when audio cannot start or no device is listed, MMSYSERR_ALLOCATED
//     when the device is listed but will not open.
//   waveInPrepareHeader / waveInUnprepareHeader (WAVERR_STILLPLAYING while queued),
//   waveInAddBuffer (WAVERR_UNPREPARED unless prepared): buffers fill in the order queued;
//     a full one is marked done and reported. Recorded bytes without a queued buffer are lost.
//   waveInStart, waveInStop (the part-filled buffer is returned with the bytes it holds),
//   waveInReset (stops and returns every queued buffer with the bytes it holds),
//   waveInClose (WAVERR_STILLPLAYING while buffers are queued).
//
// Handles are ids, never reused: a closed, null or unknown handle is MMSYSERR_INVALHANDLE.
// The recorded samples are scaled by the auxiliary "Microphone" volume (AuxVolume.h).
// A lost device returns its queued buffers with the bytes they hold and records nothing more;
// buffers queued later stay queued until reset. Every call may come from any thread except
// waveInClose, which must not be called from a CALLBACK_FUNCTION (it waits for the audio
// thread); a callback may queue buffers again.
#pragma once

#include "platform/sound/WaveTypes.h"

using LPWAVEINPROC = void (*)(HWAVEIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2);

namespace plat {

UINT waveInGetNumDevs();
MMRESULT waveInGetDevCapsW(UINT_PTR deviceId, WAVEINCAPSW* caps, UINT capsSize);
MMRESULT waveInGetDevCapsA(UINT_PTR deviceId, WAVEINCAPSA* caps, UINT capsSize);
MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags);
MMRESULT waveInClose(HWAVEIN handle);
MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize);
MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize);
MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR* header, UINT headerSize);
MMRESULT waveInStart(HWAVEIN handle);
MMRESULT waveInStop(HWAVEIN handle);
MMRESULT waveInReset(HWAVEIN handle);

}  // namespace plat
