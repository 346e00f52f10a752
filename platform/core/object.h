#pragma once
// Object base with run-time class information: class name, base class, schema
// number, dynamic creation by name and kind tests. Documents name their
// classes in the file, so every serializable class registers itself here.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

class CObject;
class CArchive;

// Schema flag telling the archive that the class reads older schemas itself.
inline constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;
// Schema of a class that is not serializable.
inline constexpr UINT TVX_NO_SCHEMA = 0xFFFFu;

struct CRuntimeClass {
  const char* m_lpszClassName;
  UINT m_wSchema;                     // with VERSIONABLE_SCHEMA where the class allows it
  CObject* (*m_pfnCreateObject)();    // null: not dynamically creatable
  const CRuntimeClass* m_pBaseClass;  // null for CObject

  CObject* CreateObject() const;
  // Inline, as IsKindOf: the records' kind tests run millions of times a calculation.
  bool IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
      if (c == base) return true;
    return false;
  }
  bool IsSerializable() const { return (m_wSchema & 0xFFFFu) != TVX_NO_SCHEMA; }
  UINT GetSchema() const { return m_wSchema & ~VERSIONABLE_SCHEMA; }

  // Registered classes by exact name; null when none has that name.
  static const CRuntimeClass* FromName(std::string_view name);
  static std::vector<const CRuntimeClass*> All();
};

// Adds a class to the by-name registry; the IMPLEMENT macros call it.
struct CRuntimeClassRegistrar {
  explicit CRuntimeClassRegistrar(const CRuntimeClass* cls);
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);

  bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
  bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

  static const CRuntimeClass classCObject;
  static const CRuntimeClass* GetThisClass() { return &classCObject; }

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

// In the class body.
#define TVX_DECLARE_DYNAMIC(cls)                                     \
 public:                                                             \
  static const CRuntimeClass class##cls;                             \
  static const CRuntimeClass* GetThisClass() { return &class##cls; } \
  const CRuntimeClass* GetRuntimeClass() const override;

#define TVX_DECLARE_DYNCREATE(cls) \
  TVX_DECLARE_DYNAMIC(cls)         \
  static CObject* CreateObject();

#define TVX_DECLARE_SERIAL(cls) TVX_DECLARE_DYNCREATE(cls)

// In the class's source file.
#define TVX_IMPLEMENT_RUNTIME_(cls, base, schema, create)                                \
  const CRuntimeClass cls::class##cls = {#cls, (schema), (create), RUNTIME_CLASS(base)}; \
  const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }       \
  static const CRuntimeClassRegistrar tvxRegistrar_##cls(RUNTIME_CLASS(cls));

#define TVX_IMPLEMENT_DYNAMIC(cls, base) TVX_IMPLEMENT_RUNTIME_(cls, base, TVX_NO_SCHEMA, nullptr)

#define TVX_IMPLEMENT_DYNCREATE(cls, base)         \
  CObject* cls::CreateObject() { return new cls; } \
  TVX_IMPLEMENT_RUNTIME_(cls, base, TVX_NO_SCHEMA, &cls::CreateObject)

#define TVX_IMPLEMENT_SERIAL(cls, base, schema)    \
  CObject* cls::CreateObject() { return new cls; } \
  TVX_IMPLEMENT_RUNTIME_(cls, base, (schema), &cls::CreateObject)

// Checked downcast: null when the object is not of the class.
template <class T>
T* DynamicDowncast(CObject* obj) {
  return obj && obj->IsKindOf(T::GetThisClass()) ? static_cast<T*>(obj) : nullptr;
}
template <class T>
const T* DynamicDowncast(const CObject* obj) {
  return obj && obj->IsKindOf(T::GetThisClass()) ? static_cast<const T*>(obj) : nullptr;
}
