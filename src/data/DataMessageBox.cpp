#include "data/DataMessageBox.h"

#include "platform/core/MessageBox.h"

void ShowDataMessage(const std::wstring& text) { plat::MessageBox(nullptr, text, nullptr, MB_OK); }
