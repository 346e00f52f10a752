/*
 * Keeps the table from class name to class record. Static registrars fill it during start-up;
 * FromName then looks a name up, and CreateObject on the record found makes an instance, or null
 * if the class has no creation function.
 */
#include "platform/core/object.h"

#include <map>
#include <string>

namespace {
// Function-local so that registration from other translation units' static
// initialisers always finds it constructed.
std::map<std::string, const CRuntimeClass*, std::less<>>& Registry() {
  static std::map<std::string, const CRuntimeClass*, std::less<>> registry;
  return registry;
}
}  // namespace

// The null base ends the walk in IsDerivedFrom.
const CRuntimeClass CObject::classCObject = {"CObject", TVX_NO_SCHEMA, nullptr, nullptr};
static const CRuntimeClassRegistrar tvxRegistrar_CObject(&CObject::classCObject);

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
  auto& reg = Registry();
  auto it = reg.find(name);
  return it == reg.end() ? nullptr : it->second;
}

std::vector<const CRuntimeClass*> CRuntimeClass::All() {
  std::vector<const CRuntimeClass*> out;
  for (auto& [name, cls] : Registry()) out.push_back(cls);
  return out;
}

// A second class of the same name replaces the first. Only the pointer is kept, so the record must
// outlive the table's use.
CRuntimeClassRegistrar::CRuntimeClassRegistrar(const CRuntimeClass* cls) { Registry()[cls->m_lpszClassName] = cls; }

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}
