/*
 * Moves values, strings and object graphs between memory and a byte stream through one buffer,
 * which holds unread bytes when loading and unwritten ones when storing. Lengths and counts use
 * short forms whose highest values announce a longer form. Classes and objects share one
 * numbering, assigned in the order they first appear, so the storing and loading sides must
 * register them in exactly the same order. Malformed input is reported by throwing
 * CArchiveException.
 */
#include "platform/storage/Archive.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace plat {
namespace {

[[noreturn]] void Throw(CArchiveException::Cause cause) { throw CArchiveException(cause); }

// The length of a wide string in UTF-16 units, before its units: the wide mark, then the
// shortest of the byte, word, double word and 64-bit forms that holds it.
void WriteStringLength(CArchive& ar, ULONGLONG length) {
  // 5 units give FF FE FF 05. For 300 units the fourth byte is 0xFF instead and the word 300
  // follows.
  if (length < 0xFF) {
    const BYTE head[] = {0xFF, 0xFE, 0xFF, static_cast<BYTE>(length)};
    ar.Write(head, sizeof head);
    return;
  }
  ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
  ar << static_cast<BYTE>(0xFF);
  // 0xFFFE already needs the double word form here, as that word value serves as the wide mark.
  if (length < 0xFFFE) {
    ar << static_cast<WORD>(length);
    return;
  }
  ar << static_cast<WORD>(0xFFFF);
  if (length < 0xFFFFFFFFull)
    ar << static_cast<DWORD>(length);
  else
    ar << static_cast<DWORD>(0xFFFFFFFF) << static_cast<std::uint64_t>(length);
}

}  // namespace

CArchive::CArchive(CByteStream* stream, UINT mode, int bufferSize)
    : m_pStream(stream),
      m_bLoading((mode & load) != 0),
      m_bNoFlushOnDelete((mode & bNoFlushOnDelete) != 0),
      m_buffer(static_cast<std::size_t>(std::max(bufferSize, 128))) {
  if (!stream) throw CInvalidArgException();
}

// A storing archive with bNoFlushOnDelete that was not closed loses what is still in its buffer.
CArchive::~CArchive() {
  if (m_bClosed) return;
  if (m_bLoading || !m_bNoFlushOnDelete) {
    try {
      Close();
    } catch (const CException&) {
      // A destructor cannot report; Close() is the place to see write errors.
    }
  }
}

void CArchive::Close() {
  if (m_bClosed) return;
  // Loading reads ahead, so the stream is moved back over the unread bytes and its next user
  // starts right after the last value taken. The archive is marked closed before the seek, so a
  // seek that throws is not repeated by the destructor.
  if (m_bLoading) {
    const std::size_t unread = m_nBufEnd - m_nBufPos;
    m_nBufPos = m_nBufEnd = 0;
    m_bClosed = true;
    if (unread) m_pStream->Seek(-static_cast<LONGLONG>(unread), CByteStream::current);
  } else {
    Flush();
    m_bClosed = true;
  }
}

// Drops the buffered bytes without writing them or moving the stream; a later Close and the
// destructor then do nothing.
void CArchive::Abort() {
  m_nBufPos = m_nBufEnd = 0;
  m_bClosed = true;
}

void CArchive::Flush() {
  if (m_bLoading || m_nBufPos == 0) return;
  const std::size_t n = m_nBufPos;
  // Emptied before the write: if the write throws, the destructor's Close does not send the same
  // bytes again.
  m_nBufPos = 0;
  m_pStream->Write(m_buffer.data(), static_cast<UINT>(n));
}

void CArchive::RequireLoading() const {
  if (!m_bLoading) Throw(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const {
  if (m_bLoading) Throw(CArchiveException::readOnly);
}

// Overwrites the buffer, so it may be called only when everything in it has been consumed. An
// m_nBufEnd of 0 afterwards means the stream has ended.
void CArchive::FillBuffer() {
  m_nBufPos = 0;
  m_nBufEnd = m_pStream->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

// Returns fewer bytes than asked for when the stream runs out; ReadExact turns that into an
// exception. With a 128-byte buffer holding 50 bytes, a read of 200 copies those 50 and takes the
// other 150 directly from the stream.
UINT CArchive::Read(void* buffer, UINT count) {
  RequireLoading();
  auto* out = static_cast<std::uint8_t*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (m_nBufPos == m_nBufEnd) {
      // Large reads go straight to the stream once the buffer is empty.
      if (count - done >= m_buffer.size()) {
        const UINT n = m_pStream->Read(out + done, count - done);
        done += n;
        break;
      }
      FillBuffer();
      if (m_nBufEnd == 0) break;
    }
    const std::size_t n = std::min<std::size_t>(count - done, m_nBufEnd - m_nBufPos);
    std::memcpy(out + done, m_buffer.data() + m_nBufPos, n);
    m_nBufPos += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::ReadExact(void* buffer, UINT count) {
  if (Read(buffer, count) != count) Throw(CArchiveException::endOfFile);
}

void CArchive::WriteSlow(const void* buffer, UINT count) {
  RequireStoring();
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  if (count >= m_buffer.size()) {
    // The buffered bytes come earlier in the archive, so they must reach the stream before this
    // block does.
    Flush();
    m_pStream->Write(in, count);
    return;
  }
  // The count is below the buffer size here, so after a flush it is certain to fit.
  if (m_nBufPos + count > m_buffer.size()) Flush();
  std::memcpy(m_buffer.data() + m_nBufPos, in, count);
  m_nBufPos += count;
}

// The stream's position is already past the bytes read ahead, so these are added back: length
// 1000, position 512 and 500 bytes unread give 988.
ULONGLONG CArchive::GetRemaining() const {
  const ULONGLONG length = m_pStream->GetLength();
  const ULONGLONG position = m_pStream->GetPosition();
  const ULONGLONG inStream = length > position ? length - position : 0;
  return inStream + (m_nBufEnd - m_nBufPos);
}

void CArchive::CheckCount(ULONGLONG count, ULONGLONG itemSize) const {
  // Dividing avoids the overflow that count times itemSize could cause. With 100 bytes left and
  // items of 8, a count of 12 passes and 13 throws. An itemSize of 0 turns the check off.
  if (itemSize && count > GetRemaining() / itemSize) Throw(CArchiveException::endOfFile);
}

// 70000 is stored as the word 0xFFFF and then a double word. 0xFFFF itself also takes the longer
// form, since as a word it is the escape.
void CArchive::WriteCount(ULONGLONG count) {
  if (count < 0xFFFF) {
    *this << static_cast<WORD>(count);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (count < 0xFFFFFFFFull) {
    *this << static_cast<DWORD>(count);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<std::uint64_t>(count);
}

// Reverses WriteCount and checks the result against the bytes left, so a caller does not size a
// container from a count the archive cannot hold.
ULONGLONG CArchive::ReadCount(ULONGLONG itemSize) {
  WORD w = 0;
  *this >> w;
  ULONGLONG count = w;
  if (w == 0xFFFF) {
    DWORD d = 0;
    *this >> d;
    count = d;
    if (d == 0xFFFFFFFF) {
      std::uint64_t q = 0;
      *this >> q;
      count = q;
    }
  }
  CheckCount(count, itemSize);
  return count;
}

void CArchive::WriteString(const std::wstring& text) {
  // A short text of single units that fits the buffer goes straight into it; a character
  // outside the basic plane leaves the buffer as it was, for the general path below.
  const std::size_t size = text.size();
  if (!m_bLoading && size < 0xFF && m_nBufPos + 4 + 2 * size <= m_buffer.size()) {
    std::uint8_t* out = m_buffer.data() + m_nBufPos;
    out[0] = 0xFF;
    out[1] = 0xFE;
    out[2] = 0xFF;
    out[3] = static_cast<std::uint8_t>(size);
    std::uint8_t* unit = out + 4;
    bool basic = true;
    for (const wchar_t c : text) {
      if (static_cast<std::uint32_t>(c) >= 0x10000) {
        basic = false;
        break;
      }
      *unit++ = static_cast<std::uint8_t>(c & 0xFF);
      *unit++ = static_cast<std::uint8_t>((c >> 8) & 0xFF);
    }
    if (basic) {
      // Only now do the bytes count as written; if the loop stopped early, the next write
      // overwrites them.
      m_nBufPos += 4 + 2 * size;
      return;
    }
  }
  const bool basicPlane = std::all_of(text.begin(), text.end(),
                                      [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x10000; });
  if (!basicPlane) {
    const std::vector<std::uint8_t> units = ToUtf16LE(text);
    // The length counts UTF-16 units, not characters: one character outside the basic plane counts
    // as 2.
    WriteStringLength(*this, units.size() / 2);
    if (!units.empty()) Write(units.data(), static_cast<UINT>(units.size()));
    return;
  }
  // Each character is one unit: written piece by piece, without a copy of the whole text.
  WriteStringLength(*this, text.size());
  std::uint8_t piece[512];
  std::size_t filled = 0;
  for (wchar_t c : text) {
    // One check for two bytes is enough, because the piece has an even size and is filled in
    // pairs.
    if (filled == sizeof piece) {
      Write(piece, static_cast<UINT>(filled));
      filled = 0;
    }
    piece[filled++] = static_cast<std::uint8_t>(c & 0xFF);
    piece[filled++] = static_cast<std::uint8_t>((c >> 8) & 0xFF);
  }
  if (filled) Write(piece, static_cast<UINT>(filled));
}

// Reads both the wide form that WriteString produces and a narrow form without the mark, whose
// length starts with a byte below 0xFF or with 0xFF and a word other than 0xFFFE. For a wide text
// of 300 units, b is 0xFF, w is the mark, b is 0xFF again and w is then 300, giving 600 bytes to
// read.
std::wstring CArchive::ReadString() {
  bool wide = false;
  ULONGLONG length = 0;
  BYTE b = 0;
  *this >> b;
  if (b < 0xFF) {
    length = b;
  } else {
    WORD w = 0;
    *this >> w;
    if (w == 0xFFFE) {
      wide = true;
      *this >> b;
      if (b < 0xFF) {
        length = b;
        w = 0;
      } else {
        *this >> w;
      }
    }
    // Skipped when a wide length was complete in its single byte; otherwise w holds the word form
    // or its escape.
    if (!(wide && b < 0xFF)) {
      if (w < 0xFFFF) {
        length = w;
      } else {
        DWORD d = 0;
        *this >> d;
        length = d;
        if (d == 0xFFFFFFFF) {
          std::uint64_t q = 0;
          *this >> q;
          length = q;
        }
      }
    }
  }
  const ULONGLONG unitSize = wide ? 2 : 1;
  // Must come before the allocation: a length beyond the rest of the archive throws here instead
  // of requesting that much memory.
  CheckCount(length, unitSize);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length * unitSize));
  if (!bytes.empty()) ReadExact(bytes.data(), static_cast<UINT>(bytes.size()));
  if (wide) return FromUtf16LE(bytes.data(), bytes.size());
  return FromAnsi(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Both classes and objects draw from this count. Loading ignores the returned value, since the
// position in m_loadArray serves as the index, but still needs the call for the limit.
DWORD CArchive::NextMapIndex() {
  if (m_nMapCount >= nMaxMapCount) Throw(CArchiveException::badIndex);
  return m_nMapCount++;
}

void CArchive::WriteIndexTag(DWORD index, DWORD classBit) {
  if (index < wBigObjectTag) {
    *this << static_cast<WORD>(index | (classBit ? wClassTag : 0));
  } else {
    *this << wBigObjectTag << static_cast<DWORD>(index | classBit);
  }
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
  RequireStoring();
  if (!cls || cls->m_wSchema == 0xFFFF) Throw(CArchiveException::badClass);
  // A class is described in full only once; later uses refer to its index.
  if (const DWORD* index = m_storeMap.Find(cls)) {
    WriteIndexTag(*index, dwBigClassTag);
    return;
  }
  const std::string_view name = cls->m_lpszClassName;
  *this << wNewClassTag << static_cast<WORD>(cls->m_wSchema & 0xFFFF) << static_cast<WORD>(name.size());
  Write(name.data(), static_cast<UINT>(name.size()));
  m_storeMap.Set(cls, NextMapIndex());
}

void CArchive::WriteObject(const CObject* object) {
  RequireStoring();
  if (!object) {
    *this << wNullTag;
    return;
  }
  if (const DWORD* index = m_storeMap.Find(object)) {
    WriteIndexTag(*index, 0);
    return;
  }
  // The class takes its index before the object does, which is the order in which ReadObject fills
  // m_loadArray.
  WriteClass(object->GetRuntimeClass());
  // Entered before Serialize so that references back to the object find it.
  m_storeMap.Set(object, NextMapIndex());
  const_cast<CObject*>(object)->Serialize(*this);
}

DWORD CArchive::ReadTag() {
  WORD w = 0;
  *this >> w;
  if (w == wNewClassTag) return kNewClass;
  if (w == wBigObjectTag) {
    DWORD d = 0;
    *this >> d;
    return d;
  }
  // The short form's class bit is moved up 16 places, so callers can test dwBigClassTag whichever
  // width was stored.
  return (static_cast<DWORD>(w & wClassTag) << 16) | (w & 0x7FFF);
}

const CRuntimeClass* CArchive::ClassFromTag(DWORD tag, UINT& schema) {
  if (tag == kNewClass) {
    WORD storedSchema = 0;
    WORD nameLength = 0;
    *this >> storedSchema >> nameLength;
    // The name goes into a fixed array, so its length has to be checked before it is read.
    if (nameLength > nMaxClassName) Throw(CArchiveException::badClass);
    char name[nMaxClassName + 1] = {};
    ReadExact(name, nameLength);
    const CRuntimeClass* cls = CRuntimeClass::FromName(std::string_view(name, nameLength));
    if (!cls) Throw(CArchiveException::badClass);
    // A versionable class accepts any stored schema and can ask for it through GetObjectSchema;
    // other classes need an exact match.
    const bool versionable = (cls->m_wSchema & nVersionableSchema) != 0;
    if (!versionable && (cls->m_wSchema & 0xFFFF) != storedSchema) Throw(CArchiveException::badSchema);
    NextMapIndex();
    m_loadArray.push_back({cls, storedSchema, nullptr});
    schema = storedSchema;
    return cls;
  }
  const DWORD index = tag & ~dwBigClassTag;
  // Tags count from 1, so tag 1 is slot 0. A slot without a class belongs to an object and is
  // refused.
  if (index == 0 || index > m_loadArray.size() || !m_loadArray[index - 1].cls) {
    Throw(CArchiveException::badIndex);
  }
  schema = m_loadArray[index - 1].schema;
  return m_loadArray[index - 1].cls;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema) {
  RequireLoading();
  const DWORD tag = ReadTag();
  if (tag != kNewClass && !(tag & dwBigClassTag)) Throw(CArchiveException::badIndex);
  UINT stored = 0;
  const CRuntimeClass* cls = ClassFromTag(tag, stored);
  if (requested && !cls->IsDerivedFrom(requested)) Throw(CArchiveException::badClass);
  if (schema) *schema = stored;
  return cls;
}

// A repeated reference returns the same pointer as the first read, so two results may be one
// object and must not be deleted twice. The first object of a new class uses two slots: class at
// tag 1, object at tag 2.
CObject* CArchive::ReadObject(const CRuntimeClass* requested) {
  RequireLoading();
  const DWORD tag = ReadTag();
  if (tag != kNewClass && !(tag & dwBigClassTag)) {
    // A null tag or a reference to an object read before.
    if (tag == 0) return nullptr;
    if (tag > m_loadArray.size() || !m_loadArray[tag - 1].object) Throw(CArchiveException::badIndex);
    CObject* object = m_loadArray[tag - 1].object;
    if (requested && !object->IsKindOf(requested)) Throw(CArchiveException::badClass);
    return object;
  }
  UINT schema = 0;
  const CRuntimeClass* cls = ClassFromTag(tag, schema);
  if (requested && !cls->IsDerivedFrom(requested)) Throw(CArchiveException::badClass);
  CObject* object = cls->CreateObject();
  if (!object) Throw(CArchiveException::badClass);
  NextMapIndex();
  const std::size_t slot = m_loadArray.size();
  // Entered before Serialize so that a cycle leading back to this object finds it.
  m_loadArray.push_back({nullptr, 0, object});
  m_nObjectSchema = schema;
  try {
    object->Serialize(*this);
  } catch (...) {
    // The slot is cleared but kept, so later indices do not shift and no reference can reach the
    // deleted object. It is addressed by number because nested reads may have reallocated the
    // array.
    m_loadArray[slot].object = nullptr;
    delete object;
    throw;
  }
  m_nObjectSchema = static_cast<UINT>(-1);
  return object;
}

// Gives the schema once and then -1. A Serialize that needs it must ask before reading nested
// objects, as each of those replaces the value and resets it.
UINT CArchive::GetObjectSchema() {
  const UINT schema = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return schema;
}

}  // namespace plat
