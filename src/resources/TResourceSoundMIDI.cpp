/*
 * Opens the MIDI member that belongs to a resource record: given a library, the constructor reads
 * the record's header, keeps its path and swaps the record stream for the "mid" member.
 */
#include "resources/TResourceSoundMIDI.h"

#include "resources/TLibrary.h"
#include "resources/TStream.h"

IMPLEMENT_SERIAL(TResourceSoundMIDI, TResource, 1)

TResourceSoundMIDI::TResourceSoundMIDI(TStream* stream, TLibrary* library, int type, DWORD id)
    : TResource(stream, type, library, id) {
  if (!library) return;
  std::wstring path;
  if (m_pStream) {
    TResourceHeader header;
    ReadHeader(header, m_pStream);
    m_pStream->CloseArchive();
    // Must come before ReleaseStream, because the member is opened from this path; without a
    // record stream it stays empty.
    path = m_pStream->GetFilePath();
    TLibrary::ReleaseStream(m_pStream);
  }
  m_pStream = library->OpenDataMember(path, type, id, L"mid");
}

BOOL TResourceSoundMIDI::SaveToStream(TStream* stream) {
  if (!stream || !WriteHeader(1, stream)) return FALSE;
  stream->CloseArchive();
  return TRUE;
}

BOOL TResourceSoundMIDI::LoadFromStream(TStream* stream) {
  if (!stream) return FALSE;
  TResourceHeader header;
  if (!ReadHeader(header, stream)) return FALSE;
  stream->CloseArchive();
  return header.m_dwType == static_cast<DWORD>(m_nType) ? TRUE : FALSE;
}
