// Structured-storage names with the platform's documented values: access and sharing
// modes, element types, status records and failure codes.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

namespace plat {

// Defines the vocabulary of the storage classes: the parts of a mode word, element types, seek
// origins, failure codes and the status record. A mode is built by OR-ing one access value, one
// sharing value and the creation and transaction flags. The numbers are the platform's own, so
// they must not be renumbered. Failure codes can be passed to StorageErrorText for a description.
inline constexpr DWORD STGM_READ = 0x00000000;
inline constexpr DWORD STGM_WRITE = 0x00000001;
// The access values are numbers in the low two bits, not independent flags. STGM_READ is zero and
// cannot be found with AND, and STGM_READ | STGM_WRITE gives 1, not 2.
inline constexpr DWORD STGM_READWRITE = 0x00000002;
// The sharing values form one field and must be compared whole after masking with 0x70: 0x30
// contains the bits of both 0x20 and 0x10, yet is a mode of its own.
inline constexpr DWORD STGM_SHARE_DENY_NONE = 0x00000040;
inline constexpr DWORD STGM_SHARE_DENY_READ = 0x00000030;
inline constexpr DWORD STGM_SHARE_DENY_WRITE = 0x00000020;
inline constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x00000010;
inline constexpr DWORD STGM_CREATE = 0x00001000;
// Zero, so direct mode is simply the absence of STGM_TRANSACTED.
inline constexpr DWORD STGM_DIRECT = 0x00000000;
inline constexpr DWORD STGM_TRANSACTED = 0x00010000;

inline constexpr DWORD STGC_DEFAULT = 0;

inline constexpr DWORD STGTY_STORAGE = 1;
inline constexpr DWORD STGTY_STREAM = 2;
inline constexpr DWORD STGTY_ROOT = 5;

inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
inline constexpr DWORD STREAM_SEEK_END = 2;

inline constexpr DWORD LOCK_EXCLUSIVE = 2;

// The literals have the top bit set; the cast makes them negative, which is how an HRESULT marks
// failure.
inline constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
inline constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
inline constexpr HRESULT STG_E_PATHNOTFOUND = static_cast<HRESULT>(0x80030003u);
inline constexpr HRESULT STG_E_TOOMANYOPENFILES = static_cast<HRESULT>(0x80030004u);
inline constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005u);
inline constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);
inline constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);
inline constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);
inline constexpr HRESULT STG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);
inline constexpr HRESULT STG_E_SHAREVIOLATION = static_cast<HRESULT>(0x80030020u);
inline constexpr HRESULT STG_E_LOCKVIOLATION = static_cast<HRESULT>(0x80030021u);
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = static_cast<HRESULT>(0x80030050u);
inline constexpr HRESULT STG_E_INVALIDPARAMETER = static_cast<HRESULT>(0x80030057u);
inline constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
inline constexpr HRESULT STG_E_INVALIDHEADER = static_cast<HRESULT>(0x800300FBu);
inline constexpr HRESULT STG_E_INVALIDNAME = static_cast<HRESULT>(0x800300FCu);
inline constexpr HRESULT STG_E_INVALIDFLAG = static_cast<HRESULT>(0x800300FFu);
inline constexpr HRESULT STG_E_REVERTED = static_cast<HRESULT>(0x80030102u);
inline constexpr HRESULT STG_E_OLDFORMAT = static_cast<HRESULT>(0x80030104u);
inline constexpr HRESULT STG_E_OLDDLL = static_cast<HRESULT>(0x80030105u);
inline constexpr HRESULT STG_E_DOCFILECORRUPT = static_cast<HRESULT>(0x80030109u);

// The status of a storage element.
struct STATSTG {
  // Held by value, so whoever receives the record has no separate name buffer to free.
  std::wstring pwcsName;
  // One of the STGTY values; the initial 0 matches none of them.
  DWORD type = 0;
  ULONGLONG cbSize = 0;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  DWORD grfMode = 0;
  BYTE clsid[16] = {};
  DWORD grfStateBits = 0;
};

// The platform's description of a storage failure code, empty for codes it does not describe.
std::wstring StorageErrorText(HRESULT code);

}  // namespace plat
