// The control layout of a screen: named records of seven values each.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "resources/TResource.h"

struct TCtrlInfo {
  std::wstring m_strName = L"Default Name";
  LONG m_nValue1 = 0;
  LONG m_nValue2 = 0;
  LONG m_nValue3 = 0;
  LONG m_nValue4 = 0;
  LONG m_nValue5 = 0;
  LONG m_nValue6 = 0;
  LONG m_nValue7 = 0;
};

class TResourceCtrlInfo : public TResource {
  DECLARE_SERIAL(TResourceCtrlInfo)

 public:
  TResourceCtrlInfo() = default;
  // Loads the records from the stream, then releases it.
  TResourceCtrlInfo(TStream* stream, TLibrary* library, int type, DWORD id);

  // Header, count, then each record from the head: name, value 1, 6, 7, 2, 3, 4, 5.
  BOOL SaveToStream(TStream* stream) override;
  // Adds each record read at the head of the list (the list is not emptied first).
  BOOL LoadFromStream(TStream* stream) override;

  // The last record of that name in list order (exact, case-sensitive), or null.
  TCtrlInfo* FindCtrlInfo(const std::wstring& name);

  std::list<std::unique_ptr<TCtrlInfo>> m_listInfo;
};
