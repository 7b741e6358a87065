// The message boxes the sound device shows when it cannot open the output.
#pragma once

#include "platform/core/WinTypes.h"

namespace SoundUserMessages {

// "Sound channel is in use by another program."
void ChannelInUse(HWND owner);
// The text of the application string IDS_NO_SOUND_CARD.
void NoSoundCard(HWND owner);

}  // namespace SoundUserMessages
