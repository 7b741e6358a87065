/*
 * Keeps the state shared by resource kinds: the owned stream, the use count, the last error, and
 * the small header in front of a saved body. A kind's save or load starts with WriteHeader or
 * ReadHeader and carries on in the archive it returns. Errors go through SetError, which stores
 * the code and hands it to Report.
 */
#include "resources/TResource.h"

#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "resources/ResourceError.h"
#include "resources/TLibrary.h"
#include "resources/TStream.h"

IMPLEMENT_DYNAMIC(TResource, CObject)

TResource::TResource() : m_dwLastUse(plat::timeGetTime()) {}

TResource::TResource(TStream* stream, int type, TLibrary* library, DWORD id)
    : m_pStream(stream), m_pLibrary(library), m_dwLastUse(plat::timeGetTime()), m_dwID(id), m_nType(type) {}

TResource::~TResource() { delete m_pStream; }

void TResource::Serialize(plat::CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_dwID << static_cast<DWORD>(m_nCacheClass) << m_dwCost << static_cast<DWORD>(m_nType);
  } else {
    DWORD cacheClass = 0, type = 0;
    // The reading order must match the storing order above; the two int members pass through DWORD
    // locals because the archive holds them unsigned.
    ar >> m_dwID >> cacheClass >> m_dwCost >> type;
    m_nCacheClass = static_cast<int>(cacheClass);
    m_nType = static_cast<int>(type);
  }
}

BOOL TResource::SaveToStream(TStream* stream) { return stream != nullptr; }
BOOL TResource::LoadFromStream(TStream* stream) { return stream != nullptr; }

plat::CArchive* TResource::WriteHeader(WORD flagWord, TStream* stream) {
  if (!stream) return nullptr;
  stream->Seek(0, 0);
  plat::CArchive* ar = stream->GetArchive(FALSE);
  *ar << static_cast<WORD>(1) << flagWord << static_cast<DWORD>(m_nType);
  return ar;
}

plat::CArchive* TResource::ReadHeader(TResourceHeader& header, TStream* stream) {
  if (!stream) return nullptr;
  stream->Seek(0, 0);
  plat::CArchive* ar = stream->GetArchive(TRUE);
  *ar >> header.m_wVersion >> header.m_wFlags >> header.m_dwType;
  return ar;
}

// Releases beyond the number of uses stop at 0, so the count is never left negative.
void TResource::CountUse(BOOL up) {
  if (up) {
    ++m_nUseCount;
  } else if (--m_nUseCount < 0) {
    m_nUseCount = 0;
  }
}

void TResource::SetError(int code, BOOL show) {
  m_nError = code;
  Report(code, show);
}

int TResource::ReportError(BOOL show) {
  Report(m_nError, show);
  return m_nError;
}

std::wstring TResource::FormatReport(int code) const {
  std::wstring word = L"**";
  std::wstring libraryName = L"**";
  if (m_pLibrary) {
    if (const std::wstring* found = m_pLibrary->GetWord(m_dwID)) word = *found;
    libraryName = m_pLibrary->GetPath();
  }
  // The id is printed signed, so 0xFFFFFFFF appears as -1; without a library, or a word for the
  // id, "**" stands in.
  return ResourceErrorText(code) + L" -- For ResID: [" + std::to_wstring(static_cast<int>(m_dwID)) +
         L"] ResName: [" + word + L"] from Libary: [" + libraryName + L"]";
}

void TResource::Report(int code, BOOL show) {
  // Code 0 means no error, so ReportError can be called after a success.
  if (code == 0) return;
  const std::wstring message = FormatReport(code);
  if (show) plat::MessageBox(nullptr, message, nullptr, MB_ICONERROR);
}
