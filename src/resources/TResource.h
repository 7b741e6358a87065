// The base of every resource kind: its stream, library, id and type, the cache's
// bookkeeping, an error code, and saving and loading behind the resource header.
#pragma once

#include <string>

#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"
#include "platform/storage/Archive.h"
#include "resources/TResourceHeader.h"

class TLibrary;
class TStream;

class TResource : public plat::CObject {
  DECLARE_DYNAMIC(TResource)

 public:
  static constexpr DWORD kBaseCost = 56;

  TResource();
  TResource(TStream* stream, int type, TLibrary* library, DWORD id);
  ~TResource() override;

  // id, cache class, cost and type, four unsigned 32-bit values.
  void Serialize(plat::CArchive& ar) override;
  virtual BOOL SaveToStream(TStream* stream);
  virtual BOOL LoadFromStream(TStream* stream);

  // Positions the stream at 0 and writes the header into a new store archive of the
  // stream, which the kind then writes its body into. Null for a null stream.
  plat::CArchive* WriteHeader(WORD flagWord, TStream* stream);
  // Positions the stream at 0 and reads the header from a new load archive.
  plat::CArchive* ReadHeader(TResourceHeader& header, TStream* stream);

  void CountUse(BOOL up);
  void SetError(int code, BOOL show);
  int ReportError(BOOL show);
  // Formats "<text> -- For ResID: [id] ResName: [word] from Libary: [path]" and shows it
  // when show is set.
  void Report(int code, BOOL show);
  // The message Report shows for the code.
  std::wstring FormatReport(int code) const;

  TStream* m_pStream = nullptr;
  TLibrary* m_pLibrary = nullptr;
  BOOL m_bVerbose = FALSE;
  DWORD m_dwLastUse = 0;
  LONG m_nUseCount = 0;
  ULONGLONG m_nCacheKey = 0;
  DWORD m_dwID = 0;
  DWORD m_dwCost = kBaseCost;
  int m_nCacheClass = 3;
  int m_nType = 0;
  int m_nError = 0;
};
