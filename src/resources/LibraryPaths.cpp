/*
 * Names the folder for a resource type and cuts paths in place; only the backslash counts as a
 * separator here.
 */
#include "resources/LibraryPaths.h"

std::wstring GetKindFolder(int type) {
  switch (type) {
    case 1: return L"Animation";
    case 2: return L"Sound";
    case 3: return L"$Midi";
    case 4: return L"SpeechRec";
    case 5: return L"String";
    case 6: return L"Palette";
    case 7: return L"Path";
    case 8: return L"Template";
    case 9: return L"$Movie";
    case 10: return L"BackDrop";
    case 11: return L"Cursor";
    case 12: return L"Models";
    case 13: return L"LipSync";
    case 14: return L"CtrlInfo";
    default: return {};
  }
}

void GetFileNamePart(std::wstring& path, bool stripExtension) {
  const auto slash = path.rfind(L'\\');
  if (slash != std::wstring::npos) path.erase(0, slash + 1);
  if (stripExtension) {
    const auto dot = path.rfind(L'.');
    // "Sound\Boom.wav" becomes "Boom" and "a.b.wav" becomes "a.b", while ".cfg" stays whole.
    if (dot != std::wstring::npos && dot != 0) path.erase(dot);
  }
}

void GetFolderPart(std::wstring& path) {
  const auto slash = path.rfind(L'\\');
  // "C:\a\b" becomes "C:\a"; without a backslash the erase starts at 0 and clears everything.
  path.erase(slash == std::wstring::npos ? 0 : slash);
}
