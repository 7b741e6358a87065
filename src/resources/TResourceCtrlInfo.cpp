/*
 * Stores named control records in a list, saves and loads them, and finds them by name. Saving
 * walks from the head while loading pushes each record at the head, so one save and load reverses
 * the order. The read and write statements must name the fields in the same order, which is not
 * their numeric order.
 */
#include "resources/TResourceCtrlInfo.h"

#include "resources/TLibrary.h"
#include "resources/TStream.h"

IMPLEMENT_SERIAL(TResourceCtrlInfo, TResource, 1)

namespace {
// The least a stored record takes: an empty name (1 byte) and seven values.
constexpr ULONGLONG kMinRecordSize = 1 + 7 * 4;
}  // namespace

TResourceCtrlInfo::TResourceCtrlInfo(TStream* stream, TLibrary* library, int type, DWORD id)
    : TResource(stream, type, library, id) {
  LoadFromStream(m_pStream);
  TLibrary::ReleaseStream(m_pStream);
}

BOOL TResourceCtrlInfo::SaveToStream(TStream* stream) {
  if (!stream) return FALSE;
  plat::CArchive* ar = WriteHeader(1, stream);
  if (!ar) return FALSE;
  *ar << static_cast<DWORD>(m_listInfo.size());
  for (const auto& info : m_listInfo) {
    *ar << info->m_strName << info->m_nValue1 << info->m_nValue6 << info->m_nValue7 << info->m_nValue2
        << info->m_nValue3 << info->m_nValue4 << info->m_nValue5;
  }
  stream->CloseArchive();
  return TRUE;
}

BOOL TResourceCtrlInfo::LoadFromStream(TStream* stream) {
  if (!stream) return FALSE;
  TResourceHeader header;
  plat::CArchive* ar = ReadHeader(header, stream);
  if (!ar) return FALSE;
  const bool matches = header.m_dwType == static_cast<DWORD>(m_nType);
  if (matches) {
    DWORD count = 0;
    *ar >> count;
    // The count comes from the stream, so it is checked against the 29-byte minimum record before
    // any record is made.
    ar->CheckCount(count, kMinRecordSize);
    for (DWORD i = 0; i < count; ++i) {
      auto info = std::make_unique<TCtrlInfo>();
      *ar >> info->m_strName >> info->m_nValue1 >> info->m_nValue6 >> info->m_nValue7 >> info->m_nValue2 >>
          info->m_nValue3 >> info->m_nValue4 >> info->m_nValue5;
      m_listInfo.push_front(std::move(info));
    }
  }
  stream->CloseArchive();
  return matches ? TRUE : FALSE;
}

// The search runs on after a match, so the last one wins: of two equal names loaded into an empty
// list, that is the one read first.
TCtrlInfo* TResourceCtrlInfo::FindCtrlInfo(const std::wstring& name) {
  TCtrlInfo* found = nullptr;
  for (const auto& info : m_listInfo) {
    if (info->m_strName == name) found = info.get();
  }
  return found;
}
