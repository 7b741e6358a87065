// The grammar screens (canvas 513, the lesson's grammar topics; 514, grammar practice): the
// exercise screen over the chapter's grammar list instead of its activity list. A topic opens
// its page in the shared browser; a page's "sound=" links play a sound of the chapter.
#pragma once

#include <string>

#include "screens/lessons/exercise/CanvasExercise.h"

class CCanvasGrammarExercise : public CCanvasExercise {
  DECLARE_DYNCREATE(CCanvasGrammarExercise)

 public:
  CCanvasGrammarExercise();
  ~CCanvasGrammarExercise() override;

  BOOL OnLink(const std::wstring& link) override;
  void OnCanvasKillActive() override;
  void OnCanvasSetActive() override;
  void ShowCategoryPage(int subId) override;
  void BuildExerciseList() override;

  // The page a topic opens: a grammar action's page in the data folder's HTML folder (sub-ids
  // from 1000000), else the global grammar record's "FILE:" page; empty for none.
  static std::wstring TopicPage(int subId);
  // The page name of a grammar record's reference ("FILE:" and a name, any case): the name after
  // the first ":", upper-cased; empty without "FILE:".
  static std::wstring ReferencePageName(const std::wstring& reference);
  // The sound a page link names ("SND_VS_" and the 11 characters after "sound="); empty for none.
  static std::wstring LinkSound(const std::wstring& link);
};
