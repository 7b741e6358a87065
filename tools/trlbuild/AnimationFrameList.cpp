/*
 * Builds a picture resource of many frames from a text list that IsFrameList recognises by its
 * first word. WriteFrameListEntry parses the whole list, then writes the record with the frame
 * count and key, and last copies the BMP files in list order. A bad line or count is thus refused
 * before anything is written, while a bad BMP is found only after the record and the frames before
 * it.
 */
#include "AnimationFrameList.h"

#include <cwchar>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/core/Text.h"
#include "resources/LibraryPaths.h"
#include "resources/TLibrary.h"
#include "resources/TResourceAnimation.h"
#include "resources/TStream.h"

namespace {

// A frame file named by the list: a plain name in the list's folder, nothing else.
bool IsPlainName(const std::string& name) {
  // The leading dot rules out "..", and the separators and colon rule out paths and drive
  // prefixes.
  return !name.empty() && name[0] != '.' && name.find_first_of("/\\:") == std::string::npos;
}

bool ReadBmp(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return out.size() >= 54 && out[0] == 'B' && out[1] == 'M';
}

}  // namespace

bool IsFrameList(const std::string& bytes) { return bytes.rfind("frames", 0) == 0; }

bool WriteFrameListEntry(TLibrary& library, const LibraryEntry& entry, int type, const std::string& list,
                         std::string& error) {
  std::istringstream lines(list);
  std::string line;
  std::getline(lines, line);  // "frames"
  std::vector<std::string> frames;
  DWORD keyX = 0;
  DWORD keyY = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    // A later key line replaces an earlier one, and without any both values stay 0. The word is
    // taken before the name test, so a frame file cannot be called just "key".
    if (first == "key") {
      if (!(words >> keyX >> keyY)) {
        error = "a key line needs a column and a row";
        return false;
      }
    } else if (IsPlainName(first)) {
      frames.push_back(first);
    } else {
      error = "a frame must be a file name beside the list: " + first;
      return false;
    }
  }
  // The limit keeps the frame number within the four digits of the member name: 9999 frames run
  // from 0000 to 9998.
  if (frames.empty() || frames.size() > 9999) {
    error = "a frame list needs 1 to 9999 frames";
    return false;
  }
  const std::wstring word = plat::FromUtf8(entry.word);
  const std::wstring folder = GetKindFolder(type) + L"\\" + word;
  TResourceAnimation record;
  record.m_nType = type;
  record.m_dwID = static_cast<DWORD>(entry.id);
  record.GetHeader().m_adwWords[AnimationHeader::kFrameCount] = static_cast<DWORD>(frames.size());
  record.GetHeader().m_adwWords[6] = keyX;
  record.GetHeader().m_adwWords[7] = keyY;
  std::unique_ptr<TStream> stream(library.CreateStream(folder + L"\\Resource.trd", TRUE));
  if (!stream || !record.SaveToStream(stream.get())) {
    error = "cannot write the resource record";
    return false;
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    std::string bmp;
    // Frame names are relative to the folder of the list, not to the working directory.
    if (!ReadBmp(entry.source.parent_path() / frames[i], bmp)) {
      error = "not a BMP file: " + frames[i];
      return false;
    }
    wchar_t number[8];
    std::swprintf(number, 8, L"%04u", static_cast<unsigned>(i));
    std::unique_ptr<TStream> frame(library.CreateStream(folder + L"\\" + word + number + L".bmp", TRUE));
    if (!frame || frame->Write(bmp.data(), static_cast<UINT>(bmp.size())) != bmp.size()) {
      error = "cannot write frame " + frames[i];
      return false;
    }
  }
  return true;
}
