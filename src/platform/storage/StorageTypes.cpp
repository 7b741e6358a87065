/*
 * Turns a storage failure code into a fixed English sentence through a single switch, with no
 * state. Each failure code declared in the header has a case here, so a code added there needs one
 * too or it yields an empty text. Each sentence ends in a blank, so a caller can append further
 * text directly.
 */
#include "platform/storage/StorageTypes.h"

namespace plat {

std::wstring StorageErrorText(HRESULT code) {
  // These codes are negative as HRESULT; the cast turns them back into the unsigned values that
  // the labels spell out.
  switch (static_cast<DWORD>(code)) {
    case 0x80030001: return L"Indicates STGM_DELETEONRELEASE specified in the grfMode parameter. ";
    case 0x80030002: return L"Indicates the specified file does not exist. ";
    case 0x80030003: return L"Specified path does not exist. ";
    case 0x80030004: return L"Indicates the storage object was not opened because there are too many open files. ";
    case 0x80030005:
      return L"Access denied because the caller has insufficient permission, or another caller has the file open "
             L"and locked. ";
    case 0x80030008: return L"Indicates the storage object was not opened due to a lack of memory. ";
    case 0x80030009:
      return L"Indicates bad pointer in one of the parameters: snbExclude, pwcsName, pstgPriority, or ppStgOpen. ";
    case 0x8003001D: return L"Indicates the storage object could not be written because of a disk error. ";
    case 0x8003001E: return L"Indicates the storage object could not be read because of a disk error. ";
    // Sharing and lock violations give the same sentence, so a caller that must tell them apart
    // has to look at the code.
    case 0x80030020:
    case 0x80030021: return L"Access denied because another caller has the file open and locked. ";
    // The header calls this code STG_E_FILEALREADYEXISTS; the text describes a file that exists
    // but holds no storage.
    case 0x80030050: return L"Indicates the file exists but is not a storage object. ";
    case 0x80030057: return L"Indicates an invalid value in one of the parameters. ";
    case 0x80030070: return L"Indicates the storage object was not written because the disk is full. ";
    case 0x800300FB: return L"Indicates the file does not begin with a valid storage header. ";
    case 0x800300FC: return L"Indicates bad name in the pwcsName parameter. ";
    case 0x800300FF: return L"Indicates bad flag combination in the grfMode parameter. ";
    case 0x80030104:
      return L"Indicates the storage object being opened was created by the Beta 1 storage provider. This format is "
             L"no longer supported. ";
    case 0x80030102: return L"Indicates the storage object has been invalidated by a revert operation. ";
    case 0x80030105:
      return L"Indicates the DLL being used to open this storage object is a version prior to the one used to create "
             L"it. ";
    case 0x80030109: return L"Indicates the storage object is damaged: its structure does not hold together. ";
    // Success codes and failures from other sources end here as well, so an empty result means
    // only that there is no description, not that the call succeeded.
    default: return {};
  }
}

}  // namespace plat
