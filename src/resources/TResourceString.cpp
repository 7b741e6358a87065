/*
 * Holds a text member in memory with a terminating 0, filled either from a whole stream by the
 * constructor or from an archive by Serialize.
 */
#include "resources/TResourceString.h"

#include "platform/core/Exceptions.h"
#include "resources/ResourceError.h"
#include "resources/TStream.h"

IMPLEMENT_SERIAL(TResourceString, TResource, 1)

namespace {
constexpr DWORD kStringCost = 65;
}  // namespace

TResourceString::TResourceString() { m_dwCost = kStringCost; }

TResourceString::TResourceString(TStream* stream, TLibrary* library, int type, DWORD id)
    : TResource(stream, type, library, id) {
  m_dwCost = kStringCost;
  if (!stream) {
    m_nError = NoStream;
    return;
  }
  const DWORD length = stream->GetLength();
  if (length) {
    m_pText = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
    stream->Seek(0, 0);
    m_dwLength = stream->Read(m_pText.get(), length);
    m_pText[m_dwLength] = '\0';
  }
  // Uses the bytes really read, not the stream's length: 10 bytes give a cost of 75, an empty
  // stream 65.
  m_dwCost = m_dwLength + kStringCost;
}

void TResourceString::Serialize(plat::CArchive& ar) {
  TResource::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_dwLength;
    if (m_dwLength) ar.Write(m_pText.get(), m_dwLength);
    return;
  }
  DWORD length = 0;
  ar >> length;
  ar.CheckCount(length, 1);
  // The old text goes first and the members are set after ReadExact returns, so an exception there
  // leaves an empty string, not a length without its text.
  m_pText.reset();
  m_dwLength = 0;
  if (length) {
    auto text = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
    ar.ReadExact(text.get(), length);
    text[length] = '\0';
    m_pText = std::move(text);
    m_dwLength = length;
  }
}

BOOL TResourceString::SaveToStream(TStream*) { throw plat::CNotSupportedException(); }
BOOL TResourceString::LoadFromStream(TStream*) { throw plat::CNotSupportedException(); }
