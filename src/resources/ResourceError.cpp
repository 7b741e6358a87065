/*
 * Turns an error code into its text by a plain table lookup.
 */
#include "resources/ResourceError.h"

std::wstring ResourceErrorText(int code) {
  static const wchar_t* const kTexts[] = {
      L"NoCacheMgr",
      L"IDNotFound",
      L"AlreadyCached",
      L"LowResources",
      L"Invalid TAF Header",
      L"No Library",
      L"No Stream",
      L"No Frames in TRD file",
      L"To Many Frames in TRD file",
      L"Frames Dont Match",
      L"Invalid DIB Header",
      L"Invalid Compression",
      L"Invalid BitDepth",
      L"Invalid DIB Size (Invalid RLE file)",
      L"Invalid RLE Data",
      L"Wrong Resource Type in TRD",
  };
  // Code 1 is entry 0 and code 16 is entry 15, so the table order must follow the codes.
  if (code < 1 || code > 16) return {};
  return kTexts[code - 1];
}
