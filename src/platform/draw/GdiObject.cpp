/*
 * Owns drawing objects in one mutex-guarded map from numeric id to object and gives callers the id
 * as an opaque handle. Registering moves an object in, and lookup returns a raw pointer after
 * dropping the lock, so that pointer is good until the handle is deleted. Ids start at 0x1000 and
 * step by 4 without reuse, so a stale handle does not come to name a newer object.
 */
#include "platform/draw/GdiObject.h"

#include <mutex>
#include <unordered_map>

namespace plat {

namespace {

struct Entry {
  std::unique_ptr<GdiObject> object;
  bool stock = false;
};

struct Table {
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, Entry> entries;
  std::uintptr_t next = 0x1000;
};

Table& TheTable() {
  static Table* table = new Table;  // lives to the end: stock objects outlast every static
  return *table;
}

}  // namespace

HGDIOBJ RegisterGdiObject(std::unique_ptr<GdiObject> object, bool stock) {
  if (!object) return nullptr;
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  const std::uintptr_t id = t.next;
  t.next += 4;
  t.entries.emplace(id, Entry{std::move(object), stock});
  return reinterpret_cast<HGDIOBJ>(id);
}

GdiObject* LookupGdiObject(HGDIOBJ handle) {
  if (!handle) return nullptr;
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  auto it = t.entries.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == t.entries.end() ? nullptr : it->second.object.get();
}

bool IsStockObject(HGDIOBJ handle) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  auto it = t.entries.find(reinterpret_cast<std::uintptr_t>(handle));
  return it != t.entries.end() && it->second.stock;
}

BOOL DeleteObject(const void* handle) {
  // Declared outside the locked block so the destructor runs after the mutex is released.
  std::unique_ptr<GdiObject> doomed;
  {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == t.entries.end()) return FALSE;
    // Reports success although the object stays registered.
    if (it->second.stock) return TRUE;
    doomed = std::move(it->second.object);
    t.entries.erase(it);
  }
  return TRUE;
}

int GetObjectType(const void* handle) {
  GdiObject* o = LookupGdiObject(static_cast<HGDIOBJ>(const_cast<void*>(handle)));
  return o ? o->ObjectType() : 0;
}

}  // namespace plat
