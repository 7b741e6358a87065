// The class library's archive: a buffered, little-endian binary encoding of numbers,
// strings and objects over a byte stream.
//
// Counts are a WORD, or 0xFFFF and a DWORD. Strings are written as UTF-16 behind the
// mark FF FE FF, with a BYTE / WORD / DWORD length escape; strings without the mark
// (8-bit, Windows-1252) are accepted when read. Objects and classes share one index
// (starting at 1, 0 being null): a new class is 0xFFFF, schema, name length and name;
// a known class is 0x8000 | index; a repeated object is its index; indices from
// 0x7FFF on go behind the escape 0x7FFF and a DWORD.
//
// Every length read is checked against the bytes that remain, so bad data raises
// CArchiveException instead of reading or allocating beyond the input.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"
#include "platform/storage/ByteStream.h"
#include "platform/storage/PointerIndex.h"

namespace plat {

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // The archive uses the stream, which must outlive it.
  CArchive(CByteStream* stream, UINT mode, int bufferSize = 4096);
  // Flushes a storing archive unless bNoFlushOnDelete was given (errors are dropped).
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return m_bLoading; }
  bool IsStoring() const { return !m_bLoading; }
  CByteStream* GetFile() const { return m_pStream; }

  // Storing: writes out the buffer. Loading: moves the stream back over the bytes read
  // ahead, so it stands right after the last byte the archive handed out.
  void Close();
  // Drops the buffer without writing it.
  void Abort();
  void Flush();

  // Raw bytes. Read returns how many bytes were there; Write raises on failure.
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count) {
    // The common case, a piece that fits the buffer, without a call.
    if (!m_bLoading && count < m_buffer.size() && m_nBufPos + count <= m_buffer.size()) {
      std::memcpy(m_buffer.data() + m_nBufPos, buffer, count);
      m_nBufPos += count;
      return;
    }
    WriteSlow(buffer, count);
  }
  // Reads exactly count bytes or raises CArchiveException::endOfFile.
  void ReadExact(void* buffer, UINT count);

  // Bytes left to read: in the buffer and in the stream.
  ULONGLONG GetRemaining() const;
  // Raises CArchiveException::endOfFile unless count items of itemSize bytes can remain.
  void CheckCount(ULONGLONG count, ULONGLONG itemSize) const;

  void WriteCount(ULONGLONG count);
  // Reads a count; itemSize, when given, is the least size of one item, checked against
  // the bytes that remain.
  ULONGLONG ReadCount(ULONGLONG itemSize = 0);

  // Objects. WriteObject writes a null tag, a reference to an object written before, or
  // the object's class and its Serialize. ReadObject creates the object by class name;
  // it raises badClass when the class is unknown, not creatable or not derived from
  // the requested class (null: any), badSchema when the schema differs from the class's,
  // badIndex for a reference to nothing.
  void WriteObject(const CObject* object);
  CObject* ReadObject(const CRuntimeClass* requested);
  void WriteClass(const CRuntimeClass* cls);
  // Reads a class tag; the schema read goes to *schema when given.
  const CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr);

  // The schema of the object being read; reading it resets it to (UINT)-1.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT schema) { m_nObjectSchema = schema; }

  // Strings.
  void WriteString(const std::wstring& text);
  std::wstring ReadString();

  CArchive& operator<<(bool v) { return WriteValue(static_cast<BYTE>(v ? 1 : 0)); }
  CArchive& operator<<(char v) { return WriteValue(v); }
  CArchive& operator<<(signed char v) { return WriteValue(v); }
  CArchive& operator<<(unsigned char v) { return WriteValue(v); }
  CArchive& operator<<(short v) { return WriteValue(v); }
  CArchive& operator<<(unsigned short v) { return WriteValue(v); }
  CArchive& operator<<(int v) { return WriteValue(v); }
  CArchive& operator<<(unsigned v) { return WriteValue(v); }
  CArchive& operator<<(long v) { return WriteValue(static_cast<std::int64_t>(v)); }
  CArchive& operator<<(unsigned long v) { return WriteValue(static_cast<std::uint64_t>(v)); }
  CArchive& operator<<(long long v) { return WriteValue(v); }
  CArchive& operator<<(unsigned long long v) { return WriteValue(v); }
  CArchive& operator<<(float v) { return WriteValue(v); }
  CArchive& operator<<(double v) { return WriteValue(v); }
  // A character is one UTF-16 unit, as the platform stores it.
  CArchive& operator<<(wchar_t v) { return WriteValue(static_cast<std::uint16_t>(v)); }
  CArchive& operator<<(const std::wstring& v) { WriteString(v); return *this; }
  CArchive& operator<<(const CObject* v) { WriteObject(v); return *this; }

  CArchive& operator>>(bool& v) { BYTE b = 0; ReadValue(b); v = b != 0; return *this; }
  CArchive& operator>>(char& v) { return ReadValue(v); }
  CArchive& operator>>(signed char& v) { return ReadValue(v); }
  CArchive& operator>>(unsigned char& v) { return ReadValue(v); }
  CArchive& operator>>(short& v) { return ReadValue(v); }
  CArchive& operator>>(unsigned short& v) { return ReadValue(v); }
  CArchive& operator>>(int& v) { return ReadValue(v); }
  CArchive& operator>>(unsigned& v) { return ReadValue(v); }
  CArchive& operator>>(long& v) { std::int64_t x = 0; ReadValue(x); v = static_cast<long>(x); return *this; }
  CArchive& operator>>(unsigned long& v) { std::uint64_t x = 0; ReadValue(x); v = static_cast<unsigned long>(x); return *this; }
  CArchive& operator>>(long long& v) { return ReadValue(v); }
  CArchive& operator>>(unsigned long long& v) { return ReadValue(v); }
  CArchive& operator>>(float& v) { return ReadValue(v); }
  CArchive& operator>>(double& v) { return ReadValue(v); }
  CArchive& operator>>(wchar_t& v) { std::uint16_t u = 0; ReadValue(u); v = u; return *this; }
  CArchive& operator>>(std::wstring& v) { v = ReadString(); return *this; }
  CArchive& operator>>(CObject*& v) { v = ReadObject(nullptr); return *this; }

  static constexpr WORD wNullTag = 0;
  static constexpr WORD wNewClassTag = 0xFFFF;
  static constexpr WORD wClassTag = 0x8000;
  static constexpr WORD wBigObjectTag = 0x7FFF;
  static constexpr DWORD dwBigClassTag = 0x80000000;
  static constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
  static constexpr UINT nMaxClassName = 63;
  static constexpr UINT nVersionableSchema = 0x80000000;

 private:
  template <class T>
  CArchive& WriteValue(T v) {
    std::uint8_t bytes[sizeof(T)];
    ToLittleEndian(&v, bytes, sizeof(T));
    Write(bytes, sizeof(T));
    return *this;
  }
  template <class T>
  CArchive& ReadValue(T& v) {
    std::uint8_t bytes[sizeof(T)];
    ReadExact(bytes, sizeof(T));
    ToLittleEndian(bytes, &v, sizeof(T));
    return *this;
  }
  static void ToLittleEndian(const void* from, void* to, std::size_t size) {
    // Every target of this program is little-endian; the copy keeps alignment out of it.
    std::memcpy(to, from, size);
  }
  // Write's path through a flush or straight to the stream.
  void WriteSlow(const void* buffer, UINT count);

  void FillBuffer();
  void RequireLoading() const;
  void RequireStoring() const;
  void WriteIndexTag(DWORD index, DWORD classBit);
  DWORD NextMapIndex();
  // A tag: kNewClass, a class tag (bit 0x80000000 set) or an object index (0 = null).
  DWORD ReadTag();
  // The class a class tag names, reading a new class's description.
  const CRuntimeClass* ClassFromTag(DWORD tag, UINT& schema);
  static constexpr DWORD kNewClass = 0xFFFFFFFF;

  struct LoadEntry {
    const CRuntimeClass* cls = nullptr;  // a class entry
    UINT schema = 0;
    CObject* object = nullptr;           // an object entry
  };

  CByteStream* m_pStream;
  bool m_bLoading;
  bool m_bNoFlushOnDelete;
  bool m_bClosed = false;
  std::vector<std::uint8_t> m_buffer;
  std::size_t m_nBufPos = 0;   // loading: next byte to hand out; storing: bytes held
  std::size_t m_nBufEnd = 0;   // loading: bytes in the buffer
  UINT m_nObjectSchema = static_cast<UINT>(-1);
  DWORD m_nMapCount = 1;
  CPointerIndex m_storeMap;         // class or object -> index
  std::vector<LoadEntry> m_loadArray;                 // index -> class or object
};

}  // namespace plat
