// The program's own wave input for the live pass: 50 buffers recording from the default
// input to the speech window, each filled buffer handed to the recogniser, appended to the
// recording file and queued again. Process-wide; main thread only.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"
#include "platform/sound/WaveTypes.h"
#include "platform/speech/AsrTypes.h"

inline constexpr int kWaveInBuffers = 50;

// 0; -2 when the device or the file could not be opened (try another format); else an error code.
// The device and its buffers are released again on every failure.
int OpenWaveIn(const plat::AsrWaveFormat& format, HWND window);
// 0, or -1 when the device or the recording file's header could not be completed.
int CloseWaveIn();
// 0, 28 no memory, -1 a buffer the device refused (those already given are taken back).
int WaveAddBuffers(HWAVEIN device, int count, DWORD length);
int WaveFreeBuffers(HWAVEIN device, int count);
// For every filled buffer the speech window receives: ignored unless it is one of the open
// device's; otherwise recorded, queued again and passed to the recogniser (whose error is the
// result; it is traced once per live pass).
DWORD SendWaveToAlgo(plat::HASR recognizer, HWAVEIN device, WAVEHDR* header);

// The recording file name (8-bit, at most 255 bytes): "record.wav" until a live pass sets it.
void SetWaveInFileName(const std::string& name);
const std::string& GetWaveInFileName();
bool IsWaveInOpen();
