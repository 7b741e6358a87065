// The three dispatch tables of the script language, in table order (the order in
// which the help box lists them): 47 commands, 36 queries and 7 operators.
#pragma once

#include "Tools/launcher/ScriptCommandRow.h"

ScriptCommandTable CommandTable();
ScriptQueryTable QueryTable();
ScriptOperatorTable OperatorTable();
