/*
 * Keeps one process-wide map from id to text behind a mutex. A lookup copies the text out under
 * the lock, so the caller's string survives a later replacement.
 */
#include "platform/core/StringTable.h"

#include <mutex>
#include <unordered_map>

namespace plat {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<UINT, std::wstring> strings;
};

Table& TheTable() {
  // Built on first use, so even registrations made during static initialisation find it ready.
  static Table table;
  return table;
}

}  // namespace

bool LoadString(UINT id, std::wstring& out) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  const auto it = t.strings.find(id);
  if (it == t.strings.end()) return false;
  out = it->second;
  return true;
}

void RegisterString(UINT id, std::wstring text) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  t.strings[id] = std::move(text);
}

void UnregisterString(UINT id) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  t.strings.erase(id);
}

}  // namespace plat
