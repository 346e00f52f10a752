#pragma once
// Storage for records and their list nodes, which a run walks by the
// thousand. Each class that takes it (TVX_RECORD_STORAGE) gets its objects
// from chunks that hold objects of one size alone, handed out in address
// order, so that the records made one after another lie side by side and a
// walk over them reads memory in order instead of wherever the general heap
// put them between strings, vectors and maps. Freed objects go back to their
// chunk (the lowest free one is handed out first), not to the system.
#include <cstddef>

namespace tvx_record_storage {
void* Allocate(std::size_t size);
void Free(void* object, std::size_t size) noexcept;
// False under the address sanitizer, where every object comes from the
// general heap so that a use after free is caught.
bool Pooled();
}  // namespace tvx_record_storage

#define TVX_RECORD_STORAGE                                                                   \
  static void* operator new(std::size_t size) { return tvx_record_storage::Allocate(size); } \
  static void operator delete(void* object, std::size_t size) noexcept { tvx_record_storage::Free(object, size); }
