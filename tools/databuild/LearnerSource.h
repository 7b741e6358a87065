// A learner's data file (<name>.usr) from a text source: one entry a line, tab-separated,
// escapes as in the list sources; empty lines and lines starting with "#" are skipped.
//   track <track name>            the lesson plan's track (empty: the complete curriculum)
//   acceptance <percent>          the acceptance level
//   chapter <NN>                  the current lesson
//   own <lesson id> <name>        a lesson of the learner's own track
//   result <chapter> <kind> <type> <item> <score> <total> <date text>
// The file is written as the program writes it, through the user file's own operations; the
// learner's name is the output file's name without ".usr".
#pragma once

#include <string>

// 0 when written; 1 with "file:line: reason" on standard error, and no file.
int BuildLearner(const std::string& source, const std::string& output);
