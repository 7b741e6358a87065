/*
 * Keeps one process-wide map from class name to runtime class. Registrars fill it during static
 * initialisation and FromName reads it under the same mutex. Kind checks don't touch the map; they
 * follow base-class pointers.
 */
#include "platform/core/RuntimeClass.h"

#include <map>
#include <mutex>
#include <string>

namespace plat {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, const CRuntimeClass*, std::less<>> byName;
};

// A function-local static is built on first call, so a registrar in another source file finds it
// ready whatever the initialisation order.
Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                             nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* cls) const {
  return GetRuntimeClass()->IsDerivedFrom(cls);
}

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
    if (c == base) return true;
  }
  return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

void CRuntimeClass::Register(const CRuntimeClass* cls) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  // The map keeps the caller's pointer, and a later class of the same name replaces the earlier
  // one.
  r.byName[cls->m_lpszClassName] = cls;
}

}  // namespace plat
