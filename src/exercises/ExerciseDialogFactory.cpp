#include "exercises/ExerciseDialogFactory.h"

#include "exercises/CExSeeItSayIt.h"

std::unique_ptr<CExerciseDlg> CreateExerciseDialog(int type, IExerciseHost* host, int hostDriven, int noScore) {
  switch (type) {
    case CExSeeItSayIt::kType:
      return std::make_unique<CExSeeItSayIt>(host, hostDriven, noScore);
    default:
      return nullptr;
  }
}
