/*
 * Keeps the state that the stream kinds share (name, mode, ownership and one archive) and lets an
 * archive run over any kind. An archive made by MakeArchive calls ByteStream, which passes each
 * call on to the stream's own virtual Read, Write and Seek. Such an archive must be finished with
 * CloseArchive while those still work, since Reset drops it without writing out its buffer.
 */
#include "resources/TStream.h"

#include <ctime>

#include "platform/core/Exceptions.h"

IMPLEMENT_DYNAMIC(TStream, CObject)

// Presents the stream to an archive. A short write raises, as the platform's file does.
class TStream::ByteStream : public plat::CByteStream {
 public:
  explicit ByteStream(TStream& stream) : m_stream(stream) {}
  UINT Read(void* buffer, UINT count) override { return m_stream.Read(buffer, count); }
  void Write(const void* buffer, UINT count) override {
    if (m_stream.Write(buffer, count) != count) {
      throw plat::CFileException(plat::CFileException::diskFull, -1, m_stream.GetFileName());
    }
  }
  ULONGLONG Seek(LONGLONG offset, UINT origin) override {
    return m_stream.Seek(static_cast<LONG>(offset), origin);
  }
  ULONGLONG GetPosition() const override { return m_stream.GetPosition(); }
  ULONGLONG GetLength() const override { return m_stream.GetLength(); }

 private:
  TStream& m_stream;
};

TStream::TStream() = default;

// The kinds close their archive in their own destructors, while the stream still works;
// here it can only be dropped.
TStream::~TStream() { Reset(); }

void TStream::Reset() {
  m_strName.clear();
  m_bMode = modeNone;
  m_bOwned = FALSE;
  if (m_pArchive) {
    m_pArchive->Abort();
    m_pArchive.reset();
  }
}

void TStream::CloseArchive() {
  if (!m_pArchive) return;
  // The member is emptied before Close, which may write and raise; the archive is then freed once
  // and Reset finds none left.
  std::unique_ptr<plat::CArchive> archive = std::move(m_pArchive);
  archive->Close();
}

plat::CArchive* TStream::MakeArchive(BOOL loading) {
  CloseArchive();
  // The adapter is made once and kept for later archives, which hold it by plain pointer, so it
  // must outlive them.
  if (!m_pArchiveStream) m_pArchiveStream = std::make_unique<ByteStream>(*this);
  m_pArchive = std::make_unique<plat::CArchive>(m_pArchiveStream.get(),
                                                loading ? plat::CArchive::load : plat::CArchive::store,
                                                kArchiveBufferSize);
  return m_pArchive.get();
}

void TStream::GetStat(TStreamStatus* status) {
  if (!status) return;
  const LONGLONG now = std::time(nullptr);
  status->m_ctime = status->m_mtime = status->m_atime = now;
  status->m_size = 0;
  status->m_sizeHigh = 0;
  status->m_attribute = 0;
  status->SetName(m_strName);
}

UINT TStream::GetBufferPointer(UINT, UINT, BYTE**, BYTE**) { return 0; }

void TStream::Serialize(plat::CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_bMode << m_strName << static_cast<DWORD>(m_bOwned);
  } else {
    DWORD owned = 0;
    // Fields are read in the order they were stored; m_bOwned travels as a DWORD.
    ar >> m_bMode >> m_strName >> owned;
    m_bOwned = owned ? TRUE : FALSE;
  }
}
