/*
 * Keeps named settings entries in a hash map; the typed getters go through Find and turn its null
 * into a neutral value.
 */
#include "framework/base/VariableMap.h"

VariableMap::~VariableMap() { RemoveAll(); }

const AppVariable* VariableMap::Find(std::wstring_view name) const {
  const auto it = m_mapVariables.find(std::wstring(name));
  return it != m_mapVariables.end() ? it->second.get() : nullptr;
}

std::wstring VariableMap::GetText(std::wstring_view name) const {
  const AppVariable* entry = Find(name);
  return entry != nullptr ? entry->m_strText : std::wstring();
}

int VariableMap::GetInt(std::wstring_view name) const {
  const AppVariable* entry = Find(name);
  return entry != nullptr ? entry->m_iValue : 0;
}

COLORREF VariableMap::GetColor(std::wstring_view name) const {
  const AppVariable* entry = Find(name);
  return entry != nullptr ? entry->m_crColor : 0;
}

bool VariableMap::Add(const std::wstring& name, std::unique_ptr<AppVariable> entry) {
  // When the name exists, try_emplace leaves entry unmoved, so the first value stays and the
  // parameter destroys the new one on return.
  return m_mapVariables.try_emplace(name, std::move(entry)).second;
}

void VariableMap::RemoveAll() { m_mapVariables.clear(); }
