/*
 * Loads a lip-sync resource in two steps: a small binary record from the given stream, then a text
 * member that is parsed into a table of times and mouth positions. The table does not depend on
 * the record, so it is still read when the record has another type. Saving writes the record
 * alone.
 */
#include "resources/TResourceLipSync.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "resources/TLibrary.h"
#include "resources/TStreamMemory.h"

IMPLEMENT_SERIAL(TResourceLipSync, TResource, 1)

namespace {

bool IsAlnum(std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A missing marker counts as standing at the end of the text, so a member without "[Energy Vals]"
// is parsed to its last byte.
std::size_t FindMarker(std::string_view text, std::string_view marker) {
  const auto at = text.find(marker);
  return at == std::string_view::npos ? text.size() : at;
}

}  // namespace

TResourceLipSync::TResourceLipSync(TStream* stream, TLibrary* library, int type, DWORD id)
    : TResource(stream, type, library, id) {
  LoadFromStream(m_pStream);
  // The path is taken before the record stream is released, since the member is looked up by it.
  const std::wstring path = m_pStream ? m_pStream->GetFilePath() : std::wstring();
  TLibrary::ReleaseStream(m_pStream);
  if (!library) return;
  TStream* member = library->OpenDataMember(path, type, id, L"mpf");
  if (!member) return;
  TStreamMemory copy(member, 256, TRUE);
  m_table = ParseTable(copy.GetBuffer(), copy.GetLength());
}

std::vector<TTimeMouthPos> TResourceLipSync::ParseTable(const std::uint8_t* bytes, std::size_t length) {
  std::vector<TTimeMouthPos> table;
  if (!bytes) return table;
  const std::string_view text(reinterpret_cast<const char*>(bytes), length);
  const std::size_t end = FindMarker(text, "[Energy Vals]");
  const std::size_t list = text.find("[MP List]");
  if (list == std::string_view::npos) return table;
  // The marker has 9 characters and the tenth is whatever follows it, such as a line end. When the
  // text stops at the marker, pos lies past end and the loop does not run.
  std::size_t pos = list + 10;
  auto token = [&](auto inToken) {
    const std::size_t start = pos;
    while (pos < end && inToken(static_cast<std::uint8_t>(text[pos]))) ++pos;
    // Only the kept text is cut; pos has already passed the whole token, so its tail is not read
    // as another one.
    return std::string(text.substr(start, std::min(pos - start, kMaxToken)));
  };
  while (pos < end) {
    const std::size_t before = pos;
    while (pos < end && (text[pos] == '\n' || text[pos] == ' ')) ++pos;
    // For "120.7 mp3" the time token is "120.7", the space, "m" and "p" are skipped, the mouth
    // token is "3", and the entry becomes {120, 3}. A time without a mouth position gets position
    // 0.
    const std::string time = token([](std::uint8_t c) { return IsAlnum(c) || c == '.'; });
    while (pos < end && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == 'm' || text[pos] == 'p')) ++pos;
    const std::string mouth = token(IsAlnum);
    if (!time.empty()) {
      const double value = std::strtod(time.c_str(), nullptr);
      // Converting a double beyond the range of LONG is undefined, so large values are clamped
      // first.
      const double clamped = value > 2147483647.0 ? 2147483647.0 : value < -2147483648.0 ? -2147483648.0 : value;
      table.push_back({static_cast<LONG>(clamped), static_cast<SHORT>(std::atoi(mouth.c_str()))});
    }
    // A byte that starts no token and is not skipped (a carriage return) is passed over.
    if (pos == before) ++pos;
  }
  return table;
}

BOOL TResourceLipSync::SaveToStream(TStream* stream) {
  if (!stream) return FALSE;
  plat::CArchive* ar = WriteHeader(1, stream);
  if (!ar) return FALSE;
  *ar << m_info.m_dwFirst << m_info.m_dwSecond << m_info.m_strSecond << m_info.m_strFirst;
  stream->CloseArchive();
  return TRUE;
}

BOOL TResourceLipSync::LoadFromStream(TStream* stream) {
  m_info = TLipSyncInfo();
  if (!stream) return FALSE;
  TResourceHeader header;
  plat::CArchive* ar = ReadHeader(header, stream);
  if (!ar) return FALSE;
  const bool matches = header.m_dwType == static_cast<DWORD>(m_nType);
  if (matches) *ar >> m_info.m_dwFirst >> m_info.m_dwSecond >> m_info.m_strSecond >> m_info.m_strFirst;
  stream->CloseArchive();
  return matches ? TRUE : FALSE;
}
