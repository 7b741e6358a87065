// A lip-sync resource: a table of mouth positions over time for a spoken line, read from
// the text member LipSync\word\folder.mpf.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/TResource.h"

struct TLipSyncInfo {
  DWORD m_dwFirst = 0;
  DWORD m_dwSecond = 0;
  std::wstring m_strFirst;
  std::wstring m_strSecond;
};

struct TTimeMouthPos {
  LONG m_nTime = 0;          // as written, truncated toward zero
  SHORT m_nMouthPos = 0;
  bool operator==(const TTimeMouthPos&) const = default;
};

class TResourceLipSync : public TResource {
  DECLARE_SERIAL(TResourceLipSync)

 public:
  static constexpr std::size_t kMaxToken = 99;

  TResourceLipSync() = default;
  TResourceLipSync(TStream* stream, TLibrary* library, int type, DWORD id);

  // Header, then first number, second number, second text, first text.
  BOOL SaveToStream(TStream* stream) override;
  // Empties the header record, then reads it when the type matches.
  BOOL LoadFromStream(TStream* stream) override;

  // The entries of a lip-sync member: after "[MP List]", lines of a time and a mouth
  // position (optionally behind "mp"), up to "[Energy Vals]". Tokens are cut at kMaxToken.
  static std::vector<TTimeMouthPos> ParseTable(const std::uint8_t* bytes, std::size_t length);

  TLipSyncInfo m_info;
  std::vector<TTimeMouthPos> m_table;
};
