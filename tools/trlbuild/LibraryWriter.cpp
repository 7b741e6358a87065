/*
 * Turns manifest entries into members of a library, one at a time and in manifest order, stopping
 * at the first failure. An entry's kind is mapped to a type number, its word is checked, its
 * source file is read whole, and the type then picks the save path: a bare text member, a picture,
 * or a record with an optional data member. The name index grows alongside and is written after
 * the last entry, so a failed run does not reach it.
 */
#include "LibraryWriter.h"

#include "AnimationEntry.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "platform/core/RuntimeClass.h"
#include "platform/core/Text.h"
#include "resources/LibraryPaths.h"
#include "resources/NameIndex.h"
#include "resources/ResourceType.h"
#include "resources/TLibrary.h"
#include "resources/TResourceCtrlInfo.h"
#include "resources/TResourceLipSync.h"
#include "resources/TResourceSoundMIDI.h"
#include "resources/TStream.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Kinds missing from the table are left to PictureKindType, whose result also decides in
// WriteEntry whether the picture path is taken. WriteEntry treats a result of 0 as an unknown
// kind.
int KindType(const std::string& kind) {
  static const std::pair<const char*, int> kinds[] = {
      {"String", String}, {"CtrlInfo", CtrlInfo}, {"LipSync", LipSync}, {"MIDI", MIDI}, {"Sound", Sound}};
  for (const auto& [name, type] : kinds) {
    if (kind == name) return type;
  }
  return PictureKindType(kind);
}

// The records of a control layout source: "name v1 v2 v3 v4 v5 v6 v7" per line.
bool ParseLayout(const std::string& text, TResourceCtrlInfo& info, std::string& error) {
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::istringstream fields(line);
    auto record = std::make_unique<TCtrlInfo>();
    std::string name;
    // Blank lines and comments still count in the number, and the record made for them is freed on
    // continue.
    if (!(fields >> name) || name[0] == '#') continue;
    record->m_strName = plat::FromUtf8(name);
    LONG* values[] = {&record->m_nValue1, &record->m_nValue2, &record->m_nValue3, &record->m_nValue4,
                      &record->m_nValue5, &record->m_nValue6, &record->m_nValue7};
    // The order of the pointers is the order of the columns, so the fourth number on a line lands
    // in m_nValue4. Text after the seventh number is not looked at.
    for (LONG* v : values) {
      if (!(fields >> *v)) {
        error = "line " + std::to_string(number) + ": expected a name and seven numbers";
        return false;
      }
    }
    info.m_listInfo.push_back(std::move(record));
  }
  return true;
}

}  // namespace

bool LibraryWriter::MakeFolders(const std::wstring& kind, const std::wstring& word) {
  return m_library.MakeFolder(kind, TRUE, FALSE) && m_library.MakeFolder(kind + L"\\" + word, TRUE, FALSE);
}

// A write that stores fewer bytes than given counts as a failure, as does a stream that cannot be
// created.
bool LibraryWriter::WriteMember(const std::wstring& path, const std::string& bytes) {
  std::unique_ptr<TStream> stream(m_library.CreateStream(path, TRUE));
  if (!stream) return false;
  return stream->Write(bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
}

bool LibraryWriter::Write(const LibrarySource& source, std::string& error) {
  std::string index = "// Resource names of this library, made by trlbuild.\n";
  for (const LibraryEntry& entry : source.entries) {
    if (!WriteEntry(entry, error)) {
      // WriteEntry's texts carry no position, so the manifest path and line are put in front here.
      error = source.folder.string() + "/library.txt:" + std::to_string(entry.line) + ": " + error;
      return false;
    }
    // An entry named HELLO with id 12 and word greet gives "#define HELLO 12 // greet".
    index += "#define " + entry.name + " " + std::to_string(entry.id) + " // " + entry.word + "\n";
  }
  if (!WriteMember(L"ResourceNames.h", index)) {
    error = "cannot write ResourceNames.h";
    return false;
  }
  return true;
}

bool LibraryWriter::WriteEntry(const LibraryEntry& entry, std::string& error) {
  const int type = KindType(entry.kind);
  const std::wstring word = plat::FromUtf8(entry.word);
  if (!type) {
    error = "unknown kind " + entry.kind;
    return false;
  }
  // The word becomes one step of a member path, so a separator in it would put the members at
  // another depth than the folders made for them.
  if (word.empty() || !NameIndex::IsSafeWord(word) || word.find_first_of(L"\\/") != std::wstring::npos) {
    error = "the word must be a plain folder name";
    return false;
  }
  std::string bytes;
  if (!ReadFile(entry.source, bytes)) {
    error = "cannot read " + entry.source.string();
    return false;
  }
  const std::wstring kind = GetKindFolder(type);
  // A text has no folder of its own and no record: its bytes go straight into a member named by
  // the word in the kind's folder. Its id therefore appears only in the name index.
  if (type == String) {
    if (m_library.MakeFolder(kind, TRUE, FALSE) && WriteMember(kind + L"\\" + word, bytes)) return true;
    error = "cannot write the string member";
    return false;
  }
  if (!MakeFolders(kind, word)) {
    error = "cannot make the folders of " + entry.word;
    return false;
  }
  // Pictures leave here with their folders already made, so the code below handles only CtrlInfo,
  // LipSync, MIDI and Sound.
  if (PictureKindType(entry.kind)) return WritePictureEntry(m_library, entry, type, bytes, error);
  // The record stream, written by the kind itself.
  std::unique_ptr<TResource> resource;
  std::wstring memberExtension;
  if (type == CtrlInfo) {
    auto info = std::make_unique<TResourceCtrlInfo>();
    if (!ParseLayout(bytes, *info, error)) return false;
    resource = std::move(info);
  } else if (type == LipSync) {
    resource = std::make_unique<TResourceLipSync>();
    memberExtension = L"mpf";
  } else if (type == MIDI) {
    resource = std::make_unique<TResourceSoundMIDI>();
    memberExtension = L"mid";
  } else {
    // Sounds are written by their own class, found by name.
    const plat::CRuntimeClass* cls = plat::CRuntimeClass::FromName("TResourceSound");
    plat::CObject* object = cls ? cls->CreateObject() : nullptr;
    // When the cast fails, resource is empty and object is still owned here, so it has to be
    // deleted by hand; after a successful cast resource owns it.
    resource.reset(dynamic_cast<TResource*>(object));
    if (!resource) {
      delete object;
      error = "sound resources need the TResourceSound class";
      return false;
    }
    memberExtension = L"wav";
  }
  // Type and id must be set before SaveToStream, since the record is saved from this object.
  resource->m_nType = type;
  resource->m_dwID = static_cast<DWORD>(entry.id);
  const std::wstring folder = kind + L"\\" + word;
  std::unique_ptr<TStream> record(m_library.CreateStream(folder + L"\\Resource.trd", TRUE));
  if (!record || !resource->SaveToStream(record.get())) {
    error = "cannot write the resource record";
    return false;
  }
  // The data member is named after the resource's folder, which is its word.
  if (!memberExtension.empty() && !WriteMember(folder + L"\\" + word + L"." + memberExtension, bytes)) {
    error = "cannot write the data member";
    return false;
  }
  return true;
}
