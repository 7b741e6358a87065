// Traces a failed sound-device result as two error lines: where, and the result's name.
#pragma once

#include "platform/sound/SoundTypes.h"

// The name of a sound-device result ("DSERR_BUFFERLOST"), empty for other results.
const wchar_t* DSResultName(HRESULT result);
void TraceDSResult(const wchar_t* source, int line, HRESULT result);
