/*
 * Sets up, resets and archives the preferences record by hand instead of through a field table,
 * because fields added in later versions sit between older ones.
 */
#include "data/CDATAUsrPreferences.h"

#include "platform/storage/Archive.h"

IMPLEMENT_SERIAL(CDATAUsrPreferences, CDATABase, 1)

CDATAUsrPreferences::CDATAUsrPreferences() {
  m_iOption4 = 0;
  m_strUserText = L"Test";
}

void CDATAUsrPreferences::Reset() {
  *this = CDATAUsrPreferences();
  // The constructor leaves 0 and a sample text here, so both are set again after the assignment.
  m_iOption4 = 1;
  m_strUserText.clear();
}

void CDATAUsrPreferences::Serialize(plat::CArchive& ar) {
  if (ar.IsStoring()) {
    m_iVersion = kVersion;
    ar << m_iVersion << m_iSetting << m_iSensitivity << m_iOption2 << m_iOption4 << m_iAudioMessages
       << m_strUserText << m_iOption3 << m_strTrackName << m_iOption5 << m_iAcceptanceLevel
       << m_rcWindow.left << m_rcWindow.top << m_rcWindow.right << m_rcWindow.bottom
       << m_strCurrentChapter;
    return;
  }
  // Reading follows the order of writing exactly. A version 2 record supplies the track name and
  // m_iOption5, but the acceptance level, window and chapter keep their present values.
  ar >> m_iVersion >> m_iSetting >> m_iSensitivity >> m_iOption2 >> m_iOption4 >> m_iAudioMessages >>
      m_strUserText >> m_iOption3;
  if (m_iVersion >= 2) ar >> m_strTrackName;
  ar >> m_iOption5;
  if (m_iVersion >= 3) ar >> m_iAcceptanceLevel;
  if (m_iVersion >= 4) {
    ar >> m_rcWindow.left >> m_rcWindow.top >> m_rcWindow.right >> m_rcWindow.bottom >>
        m_strCurrentChapter;
  }
}
