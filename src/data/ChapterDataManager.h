// The manager of the open chapter's data file: its activities, vocabulary, story,
// exercises and simulations. Loading a chapter first empties every chapter list, so the
// lists always hold one chapter.
//
// Saving all groups also writes the chapter's recogniser grammars below the store's text
// folder: "Generated\<name>[suffix].bnf" for the vocabulary and for each block of the
// how-do-you-say word list "TXT\<name>.txt". Without a text folder nothing is written.
#pragma once

#include <string>

#include "data/DataManager.h"
#include "data/Latin1TextFile.h"

class ChapterDataManager : public DataManager {
 public:
  explicit ChapterDataManager(InfoManager& store);
  ~ChapterDataManager() override = default;

  void SortAll() override;
  int SaveActivitiesAdditional(const std::vector<int>* groups) override;
  // Group 23: the activities (negative orders removed); 25: no expanded-vocabulary word
  // marked for exercises; 27: FillHDSText. Other groups pass.
  int CheckActivityListsValid(int groupId) override;

  // Creates "Generated\<grammar name><suffix>.bnf" and writes its four header lines; the
  // file stays open for the body. FALSE without a text folder, name or language.
  int OpenBNFFile(Latin1TextFile& file, int groupId, const std::wstring* suffix);
  // Fills the answer texts of the how-do-you-say records from "TXT\<base>.txt", the base
  // being the first record's answer-file text without its last two characters (a text
  // only the text form of a record holds).
  int FillHDSText();

 protected:
  const std::wstring& FilePath() const override;
  int LogCategory() const override;

 private:
  int SaveVocabularyGrammar();
  int SaveHowDoYouSayGrammars();
};
