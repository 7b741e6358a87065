// An event of a sound, handed to its listeners and its owner on the sound timer's thread.
#pragma once

#include <string>

class TSound;

struct SoundEvent {
  enum Code { Other = 0, Started = 5, Stopped = 6, Paused = 7 };

  TSound* m_pSound = nullptr;
  int m_iCode = Other;
  int m_iValueA = 0;
  int m_iValueB = 0;
  std::wstring m_strName;
  int m_bHadOwner = 0;  // the sound had an owner when the event was made
};
