// The small key object that screens pass by value to media play calls: a resource name.
#pragma once

#include <string>

class ResourceKey {
 public:
  ResourceKey() = default;
  explicit ResourceKey(std::wstring name) : m_strName(std::move(name)) {}
  ResourceKey(const ResourceKey&) = default;
  ResourceKey& operator=(const ResourceKey&) = default;
  virtual ~ResourceKey();

  std::wstring m_strName;
};
