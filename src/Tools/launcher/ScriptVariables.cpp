/*
 * Keeps the script's variables in a vector searched from the front, and relies on Set looking a
 * name up before appending to keep names unique.
 */
#include "Tools/launcher/ScriptVariables.h"

#include "Tools/launcher/ScriptText.h"

const CScriptVariables::ScriptVariable* CScriptVariables::Find(std::string_view name) const {
  for (const auto& entry : m_vecEntries) {
    if (EqualsIgnoringCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

void CScriptVariables::Set(std::string_view name, std::string_view value) {
  // Find is const so that Get and Contains can use it too; the entry belongs to this object, which
  // Set may change. An existing variable keeps the spelling it was created with.
  if (auto* entry = const_cast<ScriptVariable*>(Find(name))) {
    entry->value.assign(value);
    return;
  }
  m_vecEntries.push_back(ScriptVariable{std::string(name), std::string(value)});
}

std::string CScriptVariables::Get(std::string_view name) const {
  const auto* entry = Find(name);
  return entry != nullptr ? entry->value : std::string();
}

bool CScriptVariables::Contains(std::string_view name) const { return Find(name) != nullptr; }
