// The built-in names that a braced '%' name expands to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CScriptInterpreter;

// The value of a built-in name (compared ignoring case, '%' included); none for a
// name that is not built in.
std::optional<std::string> BuiltInNameValue(const CScriptInterpreter& script, std::string_view name);
