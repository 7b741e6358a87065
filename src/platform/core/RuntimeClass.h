// Runtime classes: a registry from class name to factory, schema and base class.
//
// Classes that archives create by name, and screens created from their registration,
// carry a CRuntimeClass. A class registers itself when its IMPLEMENT_ macro's static
// object is constructed, so the registry is complete before main() runs.
#pragma once

#include <string_view>

namespace plat {

class CObject;
class CArchive;

struct CRuntimeClass {
  const char* m_lpszClassName = nullptr;
  int m_nObjectSize = 0;
  unsigned m_wSchema = 0xFFFF;            // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)() = nullptr;  // null: not creatable by name
  const CRuntimeClass* m_pBaseClass = nullptr;

  // A new object of this class, or null when the class is not creatable.
  CObject* CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* base) const;

  // The registered class of that name, or null.
  static const CRuntimeClass* FromName(std::string_view name);
  static void Register(const CRuntimeClass* cls);
};

// The root of the classes that have a runtime class.
class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);
  bool IsKindOf(const CRuntimeClass* cls) const;

  static const CRuntimeClass classCObject;
};

// Registers a class at static-initialisation time.
struct RuntimeClassRegistrar {
  explicit RuntimeClassRegistrar(const CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};

}  // namespace plat

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                              \
 public:                                                         \
  static const ::plat::CRuntimeClass class##class_name;          \
  const ::plat::CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static ::plat::CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define ORV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew)         \
  const ::plat::CRuntimeClass class_name::class##class_name = {                         \
      #class_name, static_cast<int>(sizeof(class_name)), schema, pfnNew,                \
      RUNTIME_CLASS(base_class_name)};                                                  \
  const ::plat::CRuntimeClass* class_name::GetRuntimeClass() const {                    \
    return RUNTIME_CLASS(class_name);                                                   \
  }                                                                                     \
  static const ::plat::RuntimeClassRegistrar orv_registrar_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  ORV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                   \
  ::plat::CObject* class_name::CreateObject() { return new class_name; }                    \
  ORV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                              \
  ::plat::CObject* class_name::CreateObject() { return new class_name; }                    \
  ORV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)
