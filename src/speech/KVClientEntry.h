// The speech server's record of one client: its context and whether it is marked for
// activation and active in the recogniser.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"
#include "platform/speech/AsrTypes.h"

class CKVSpeechClient;

struct KVClientEntry {
  CKVSpeechClient* pClient = nullptr;
  int bActive = 0;
  int bActivate = 0;
  std::wstring strContext;
  plat::HASR hCtx = 0;
  WORD wInstance = 0;
};
