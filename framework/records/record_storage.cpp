#include "framework/records/record_storage.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <new>
#include <queue>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::size_t kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kChunkBytes = 256 * 1024;
// Larger objects come from the general heap.
constexpr std::size_t kLargest = 4096;

// Under the address sanitizer every object comes from the general heap, so
// that a record used after it was freed is caught, not handed to the next.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

struct SizeStorage {
  char* next = nullptr;
  char* end = nullptr;
  // The freed objects, the lowest address on top.
  std::priority_queue<char*, std::vector<char*>, std::greater<char*>> freed;
};

struct Storage {
  std::mutex mutex;
  std::unordered_map<std::size_t, SizeStorage> bySize;
};

// Never destroyed: records may still go after the program's statics.
Storage& TheStorage() {
  static Storage* storage = new Storage;
  return *storage;
}

std::size_t Rounded(std::size_t size) {
  return (std::max(size, sizeof(void*)) + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

namespace tvx_record_storage {

bool Pooled() { return kPooled; }

void* Allocate(std::size_t size) {
  const std::size_t rounded = Rounded(size);
  if (!kPooled || rounded > kLargest) return ::operator new(size);
  Storage& storage = TheStorage();
  std::lock_guard lock(storage.mutex);
  SizeStorage& sized = storage.bySize[rounded];
  if (!sized.freed.empty()) {
    char* object = sized.freed.top();
    sized.freed.pop();
    return object;
  }
  if (sized.next == nullptr || static_cast<std::size_t>(sized.end - sized.next) < rounded) {
    sized.next = static_cast<char*>(::operator new(kChunkBytes));
    sized.end = sized.next + kChunkBytes / rounded * rounded;
  }
  char* object = sized.next;
  sized.next += rounded;
  return object;
}

void Free(void* object, std::size_t size) noexcept {
  if (!object) return;
  const std::size_t rounded = Rounded(size);
  if (!kPooled || rounded > kLargest) {
    ::operator delete(object);
    return;
  }
  Storage& storage = TheStorage();
  std::lock_guard lock(storage.mutex);
  storage.bySize[rounded].freed.push(static_cast<char*>(object));
}

}  // namespace tvx_record_storage
