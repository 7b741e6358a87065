#include <cwctype>

#include "data/CDATACVocabulary.h"
#include "data/ChapterDataManager.h"
#include "data/InfoManager.h"
#include "data/NormalizePhrase.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Format.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"

namespace {

constexpr const wchar_t* kGeneratedFolder = L"Generated\\";
constexpr const wchar_t* kWordListFolder = L"TXT\\";

// The number of vocabulary grammar variants: three for chapters 40 and above (the digit
// after "chapter" in the file name, or no digit at all), else one.
int VocabularyVariants(const std::wstring& chapterPath) {
  const std::size_t slash = chapterPath.find_last_of(L"\\/");
  const std::wstring file = slash == std::wstring::npos ? chapterPath : chapterPath.substr(slash + 1);
  const std::size_t at = plat::LowerCase(file).find(L"chapter");
  if (at == std::wstring::npos) return 1;
  const std::size_t next = at + 7;
  if (next >= file.size()) return 3;
  const wchar_t c = file[next];
  return c < L'0' || c > L'9' || c > L'3' ? 3 : 1;
}

// Cuts an entry line at a "," that precedes "-" and closes its quotation there.
void CutAtDash(std::wstring& line, const wchar_t* mark) {
  const int at = plat::Find(line, mark);
  if (at >= 1) line = line.substr(0, static_cast<std::size_t>(at)) + L"\"\n";
}

bool BelongsToVariant(int variants, int variant, int value) {
  if (variants == 1) return true;
  switch (variant) {
    case 0:
      return value == 1 || value == 4;
    case 1:
      return value == 2;
    default:
      return value == 3;
  }
}

// A suffix from a word list becomes part of a file name: it must stay one plain name.
bool IsPlainSuffix(const std::wstring& suffix) {
  return suffix.find_first_of(L"\\/:") == std::wstring::npos && suffix.find(L"..") == std::wstring::npos;
}

}  // namespace

int ChapterDataManager::OpenBNFFile(Latin1TextFile& file, int groupId, const std::wstring* suffix) {
  const std::wstring& textFolder = Store().GetTextFolder();
  if (textFolder.empty()) return FALSE;
  const std::wstring folder = textFolder + kGeneratedFolder;
  if (!plat::FileExists(folder)) plat::CreateDirectory(folder);
  std::wstring name;
  GetGrammarName(name, groupId);
  std::vector<std::wstring> language;
  GetInfoTexts({3}, language, FALSE);
  if (name.empty() || language.size() != 2) return FALSE;
  if (suffix) name += *suffix;
  // The name comes from the chapter's data: it must stay one file inside the folder.
  std::wstring path;
  if (!IsPlainSuffix(name) || !plat::JoinRelativePath(folder, name + L".bnf", path)) {
    Log(L"OpenBNFFile:\n" + plat::Format(L"BNF File name %s is not a plain name\n", name));
    return FALSE;
  }
  int cause = 0;
  if (!file.OpenWrite(path, cause)) {
    Log(L"OpenBNFFile:\n" + plat::Format(L"BNF File %s could not be created %d\n", path, cause));
    return FALSE;
  }
  const std::wstring languageText =
      language[1].find(L"English") != std::wstring::npos ? std::wstring(L"American English GI") : language[1];
  file.WriteString(plat::Format(L"!grammar %s;\n", name));
  file.WriteString(plat::Format(L"!language \"%s\";\n", languageText));
  file.WriteString(plat::Format(L"!start <%s>;\n", name));
  file.WriteString(plat::Format(L"<%s>\n", name));
  return TRUE;
}

int ChapterDataManager::SaveVocabularyGrammar() {
  const int variants = VocabularyVariants(Store().GetChapterFilePath());
  static const std::wstring kSuffixes[3] = {L"a", L"b", L"c"};
  // The words in sorted order, walked once for all the variants.
  std::vector<const CDATACVocabulary*> words;
  if (DataMap* vocabulary = GetIdMap(L"Vocabulary")) {
    words.reserve(vocabulary->GetCount());
    DataMap::Position pos = vocabulary->GetStartPosition();
    while (pos) {
      DWORD id = 0;
      CDATABase* record = nullptr;
      vocabulary->GetNextSorted(pos, id, record);
      if (const auto* word = dynamic_cast<const CDATACVocabulary*>(record)) words.push_back(word);
    }
  }
  std::wstring line;
  for (int variant = 0; variant < variants; ++variant) {
    Latin1TextFile file;
    if (!OpenBNFFile(file, 25, variants == 1 ? nullptr : &kSuffixes[variant])) continue;
    const wchar_t* separator = L": ";
    bool written = false;
    for (const CDATACVocabulary* word : words) {
      // Only the variant's own words are built into lines.
      if (!BelongsToVariant(variants, variant, word->m_iValue)) continue;
      if (word->m_strArticle.empty() && word->m_strWord.empty()) {
        plat::MessageBox(nullptr, L"Empty line cannot be written to BNF file", nullptr, MB_OK);
        continue;
      }
      line.assign(separator);
      line += L'"';
      if (!word->m_strArticle.empty()) {
        line += word->m_strArticle;
        line += L' ';
      }
      line += word->m_strWord;
      line += L"\"\n";
      NormalizePhrase(line);
      CutAtDash(line, L", -");
      CutAtDash(line, L",-");
      file.WriteString(line);
      separator = L"| ";
      written = true;
    }
    if (!written) file.WriteString(L": \n");
    file.WriteString(L";\n");
    file.Close();
  }
  return TRUE;
}

int ChapterDataManager::SaveHowDoYouSayGrammars() {
  std::wstring name;
  GetGrammarName(name, 27);
  std::wstring path;
  if (name.empty() || !plat::JoinRelativePath(Store().GetTextFolder() + kWordListFolder, name + L".txt", path)) {
    Log(L"SaveActivitiesAdditional:\n" + plat::Format(L"BNF Text file name %s is not a plain name\n", name));
    return FALSE;
  }
  Latin1TextFile list;
  int cause = 0;
  if (!list.OpenRead(path, cause)) {
    Log(L"SaveActivitiesAdditional:\n" + plat::Format(L"BNF Text file %s could not be opened %d\n", path, cause));
    return FALSE;
  }
  std::wstring header;
  while (list.ReadString(header) && !header.empty()) {
    if (!IsPlainSuffix(header)) {
      Log(L"SaveActivitiesAdditional:\n" + plat::Format(L"Word list %s: header %s skipped\n", path, header));
      std::wstring line;
      while (list.ReadString(line) && line != L";") {
      }
      continue;
    }
    Latin1TextFile grammar;
    if (!OpenBNFFile(grammar, 27, &header)) continue;
    std::wstring line;
    while (list.ReadString(line) && line != L";") grammar.WriteString(line + L"\n");
    grammar.WriteString(L";\n");
    grammar.Close();
  }
  return TRUE;
}

int ChapterDataManager::SaveActivitiesAdditional(const std::vector<int>* groups) {
  int result = TRUE;
  for (int group : groups ? *groups : OwnGroups()) {
    if (!result) break;
    if (group == 25) result = SaveVocabularyGrammar();
    if (group == 27) result = SaveHowDoYouSayGrammars();
  }
  return result;
}
