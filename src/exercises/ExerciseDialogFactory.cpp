/*
 * Maps an exercise type number to its dialog object and to its dialog template. The two switches
 * stand side by side and must list the same types, so a new exercise needs a case in both. An
 * unlisted type gives null from the one and 0 from the other.
 */
#include "exercises/ExerciseDialogFactory.h"

#include "exercises/CExSeeItSayIt.h"
#include "exercises/CExSeeItTypeIt.h"
#include "exercises/CExTypeItSayIt.h"
#include "exercises/CORVListenAndClick.h"

std::unique_ptr<CExerciseDlg> CreateExerciseDialog(int type, IExerciseHost* host, int hostDriven, int noScore) {
  switch (type) {
    case CORVListenAndClick::kType:
      return std::make_unique<CORVListenAndClick>(host, noScore);
    case CExSeeItSayIt::kType:
      // Only this dialog takes hostDriven; for the other types the argument has no effect.
      return std::make_unique<CExSeeItSayIt>(host, hostDriven, noScore);
    case CExTypeItSayIt::kType:
      return std::make_unique<CExTypeItSayIt>(host, noScore);
    case CExSeeItTypeIt::kType:
      return std::make_unique<CExSeeItTypeIt>(host, noScore);
    default:
      return nullptr;
  }
}

unsigned ExerciseDialogTemplate(int type) {
  switch (type) {
    case CORVListenAndClick::kType:
      return CORVListenAndClick::kTemplate;
    case CExSeeItSayIt::kType:
      return CExSeeItSayIt::kTemplate;
    case CExTypeItSayIt::kType:
      return CExTypeItSayIt::kTemplate;
    case CExSeeItTypeIt::kType:
      return CExSeeItTypeIt::kTemplate;
    default:
      return 0;
  }
}
