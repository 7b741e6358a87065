// The map of named variables behind the settings store. Names compare case-sensitively;
// the map owns its entries. Lookups of unknown names give empty text, 0 or colour 0.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/base/AppVariable.h"
#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"

class VariableMap : public plat::CObject {
 public:
  ~VariableMap() override;

  virtual void Load() {}

  std::wstring GetText(std::wstring_view name) const;
  int GetInt(std::wstring_view name) const;
  COLORREF GetColor(std::wstring_view name) const;
  // The entry of that name, or null.
  const AppVariable* Find(std::wstring_view name) const;
  // Stores the entry when the name is not present yet (true); otherwise drops it (false).
  bool Add(const std::wstring& name, std::unique_ptr<AppVariable> entry);
  void RemoveAll();

  // The audio-messages switch, set by the options screen; not read from the files.
  int m_bAudioMessages = 1;

 private:
  std::unordered_map<std::wstring, std::unique_ptr<AppVariable>> m_mapVariables;
};
