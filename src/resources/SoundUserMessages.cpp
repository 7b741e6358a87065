/*
 * Shows two message boxes with an OK button, one with fixed text and one with text looked up in
 * the application.
 */
#include "resources/SoundUserMessages.h"

#include "framework/base/AppVariables.h"
#include "platform/core/MessageBox.h"

namespace SoundUserMessages {

void ChannelInUse(HWND owner) {
  plat::MessageBox(owner, L"Sound channel is in use by another program.", nullptr, MB_OK);
}

void NoSoundCard(HWND owner) { plat::MessageBox(owner, GetAppString(L"IDS_NO_SOUND_CARD"), nullptr, MB_OK); }

}  // namespace SoundUserMessages
