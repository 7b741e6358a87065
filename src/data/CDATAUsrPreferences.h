// The user's preferences (list "Preferences", one record): options, track, acceptance
// level, main window rectangle and current chapter.
#pragma once

#include <string>

#include "data/CDATABase.h"

class CDATAUsrPreferences : public CDATABase {
  DECLARE_SERIAL(CDATAUsrPreferences)

 public:
  static constexpr int kVersion = 4;

  // Reset values, then m_iOption4 0 and the user text "Test".
  CDATAUsrPreferences();

  // Writes the current version, setting m_iVersion to it first; reads the fields that the
  // stored version has and leaves the others as they are.
  void Serialize(plat::CArchive& ar) override;
  void Reset() override;

  int m_iVersion = 0;
  int m_iSetting = 5;
  int m_iSensitivity = 0;  // speech sensitivity (user option 0)
  int m_iOption2 = 0;
  int m_iOption3 = -1;
  int m_iOption4 = 1;
  int m_iAudioMessages = 1;  // audio messages (user option 1)
  std::wstring m_strUserText;
  std::wstring m_strTrackName;  // empty: the complete curriculum
  int m_iOption5 = 0;
  int m_iAcceptanceLevel = 0;  // 0 or below: the default level
  RECT m_rcWindow;             // left, top, and the main window's width and height
  std::wstring m_strCurrentChapter;
};
