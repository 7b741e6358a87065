// The exercise dialogs of the spoken, listening and typed exercise types, made by type for an
// exercise screen's player: null for a type this factory does not make.
#pragma once

#include <memory>

class CExerciseDlg;
class IExerciseHost;

std::unique_ptr<CExerciseDlg> CreateExerciseDialog(int type, IExerciseHost* host, int hostDriven, int noScore);
// The dialog template of a type this factory makes, 0 for any other.
unsigned ExerciseDialogTemplate(int type);
