#pragma once
// The archive: MFC's documented persistent byte form over a CFile.
//
// - Numbers are little-endian without alignment.
// - Texts are UTF-8 in the program and Windows-1252 in the file, with a length
//   prefix: one byte below 255; else 0xFF and a WORD below 0xFFFE; else 0xFF,
//   0xFFFF and a DWORD. Reading also accepts the Unicode form (0xFF, 0xFFFE,
//   then a length in the same forms counting UTF-16LE characters); writing
//   never produces it, since the stored files are ANSI.
// - CTime is a 32-bit count of seconds, read back as unsigned (to 2106).
// - Counts: a WORD below 0xFFFF, else 0xFFFF and a DWORD.
// - Objects: WORD tags. 0x0000 null; 0xFFFF a class new to the archive
//   (WORD schema, WORD name length, the name's bytes) followed by the
//   object's data; 0x8000|i a class met before; i an object met before.
//   Classes and objects are numbered together from 1 in the order they are
//   first written. Indexes from 0x7FFF on are written as the tag 0x7FFF and a
//   DWORD (0x80000000|i for a class).
//
// Reading treats its input as untrusted. Every failure is a CArchiveException:
//   endOfFile (3) - the data ends early, or a text length is larger than what
//                   remains of the file (so nothing is allocated for it);
//   badIndex (5)  - a damaged tag, a reference to an index not yet read, or
//                   objects nested deeper than nMaxObjectDepth (no writer
//                   nests that deep; a damaged file must not exhaust the stack);
//                   a write that would nest that deep fails with it too;
//   badClass (6)  - an unknown class name, a class of the wrong kind, or one
//                   that cannot be created or serialized;
//   badSchema (7) - a stored schema that differs from a class that is not
//                   VERSIONABLE_SCHEMA;
//   readOnly (2) / writeOnly (4) - writing to a loading archive / reading
//                   from a storing one.
// An object whose Serialize throws while being read is deleted before the
// exception goes on: nobody else has been given it yet.
#include <bit>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/types.h"

// The index each class and object written so far was given, by address: an
// open-addressing table in one block, since a long tree's write looks up and
// adds some hundred thousand of them (a node per entry would be as many
// allocations). Addresses are never null.
class CTvxArchiveIndexMap {
 public:
  const DWORD* Find(const void* key) const {
    if (m_slots.empty()) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & (m_slots.size() - 1)) {
      if (m_slots[i].key == key) return &m_slots[i].index;
      if (!m_slots[i].key) return nullptr;
    }
  }
  bool Contains(const void* key) const { return Find(key) != nullptr; }
  // Adds a key that is not in the map yet.
  void Add(const void* key, DWORD index);

 private:
  struct Slot {
    const void* key = nullptr;
    DWORD index = 0;
  };
  size_t Home(const void* key) const {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  std::vector<Slot> m_slots;  // a power of two, at most half full
  size_t m_count = 0;
  int m_shift = 64;
};

// The scalar types the archive stores, each in its own size: 1 (BYTE, char),
// 2 (WORD, short), 4 (LONG, DWORD, int, UINT, float) and 8 (LONGLONG,
// ULONGLONG, double). A plain `long`, `size_t` or `std::int64_t` does not
// compile: it is 64 bits here but a Windows long is 32, so the caller must say
// which size the file holds.
template <class T>
concept TvxArchiveScalar =
    std::same_as<T, BYTE> || std::same_as<T, char> || std::same_as<T, signed char> || std::same_as<T, WORD> ||
    std::same_as<T, std::int16_t> || std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t> ||
    std::same_as<T, LONGLONG> || std::same_as<T, ULONGLONG> || std::same_as<T, float> || std::same_as<T, double>;

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // Tags of the object form.
  static constexpr WORD wNullTag = 0x0000;
  static constexpr WORD wNewClassTag = 0xFFFF;
  static constexpr WORD wClassTag = 0x8000;
  static constexpr WORD wBigObjectTag = 0x7FFF;
  static constexpr DWORD dwBigClassTag = 0x80000000u;
  static constexpr DWORD nMaxMapCount = 0x3FFFFFFEu;
  // Longest class name a file may name; longer ones cannot be ours.
  static constexpr WORD nMaxClassName = 63;
  // Deepest nesting of objects read inside objects.
  static constexpr int nMaxObjectDepth = 2000;

  CArchive(CFile* file, UINT mode, int bufferSize = 4096);
  // Closes (flushing what is stored) unless closed, aborted or made with
  // bNoFlushOnDelete. Errors are swallowed here; call Close to see them.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return (m_nMode & load) != 0; }
  bool IsStoring() const { return !IsLoading(); }
  CFile* GetFile() const { return m_pFile; }

  // Storing: hands the buffered bytes to the file. Loading: moves the file
  // back to the first byte not yet read, when it can seek.
  void Flush();
  // Flushes and lets go of the file (the file stays open).
  void Close();
  // Lets go of the file without writing what is buffered.
  void Abort();
  // Loading: no unread byte is buffered (for a memory file: none is left).
  bool IsBufferEmpty() const;
  // Loading: bytes not yet read, when the file knows its length.
  std::optional<ULONGLONG> GetBytesRemaining() const;
  // Throws endOfFile when fewer than `count` bytes are known to remain.
  void CheckRemaining(ULONGLONG count) const;

  // Raw bytes. Read answers fewer than asked only at the end of the data.
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);

  // Plain text without length or terminator (Windows-1252 in the file), for
  // archives that write a text file.
  void WriteString(std::string_view utf8);

  // ---- one code path per type: reads when loading, writes when storing
  template <TvxArchiveScalar T>
  CArchive& Exchange(T& value) {
    if (IsStoring())
      Put(value);
    else
      value = Get<T>();
    return *this;
  }
  CArchive& Exchange(std::string& text);
  CArchive& Exchange(CTime& time);
  // An object pointer through the tags; reading checks that the object is a T.
  template <class T>
  requires std::derived_from<T, CObject> CArchive& Exchange(T*& object) {
    if (IsStoring())
      WriteObject(object);
    else
      object = ReadObjectAs<T>();
    return *this;
  }
  template <class T>
  CArchive& operator&(T& value) {
    return Exchange(value);
  }

  template <TvxArchiveScalar T>
  CArchive& operator<<(T value) {
    Put(value);
    return *this;
  }
  template <TvxArchiveScalar T>
  CArchive& operator>>(T& value) {
    value = Get<T>();
    return *this;
  }
  CArchive& operator<<(std::string_view text);
  CArchive& operator>>(std::string& text);
  CArchive& operator<<(const CTime& time);
  CArchive& operator>>(CTime& time);
  CArchive& operator<<(const CObject* object) {
    WriteObject(object);
    return *this;
  }
  template <class T>
  requires std::derived_from<T, CObject> CArchive& operator>>(T*& object) {
    object = ReadObjectAs<T>();
    return *this;
  }

  // ---- counts, classes and objects
  void WriteCount(ULONGLONG count);
  DWORD ReadCount();

  void WriteObject(const CObject* object);
  // Reads an object (new, or one read before) that must be of the requested
  // kind when one is given; null for the null tag.
  CObject* ReadObject(const CRuntimeClass* requested);
  // ReadObject for a C++ type. The run-time class test of T's registered class
  // is backed by the language's own, so a T that does not declare a class of
  // its own still cannot receive an object of another type.
  template <class T>
  requires std::derived_from<T, CObject> T* ReadObjectAs() {
    CObject* object = ReadObject(T::GetThisClass());
    if (!object) return nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (!typed) RefuseLastObject(object);
    return typed;
  }

  void WriteClass(const CRuntimeClass* cls);
  // Reads a class tag. The schema read goes to *schema, or else becomes the
  // object schema. An object tag answers null with the index in *objectTag,
  // or throws badIndex when the caller did not ask for one.
  const CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr,
                                 DWORD* objectTag = nullptr);
  void SerializeClass(const CRuntimeClass* cls);

  // The stored schema of the object being read, once; then 0xFFFFFFFF.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT schema) { m_nObjectSchema = schema; }

  // Gives an object serialized in place an index, so that later references
  // to it are written and read as references.
  void MapObject(const CObject* object);
  // Storing: whether the object has an index already (written or mapped), so
  // that writing it gives a reference only.
  bool IsObjectMapped(const CObject* object) const { return m_storeMap.Contains(object); }
  // Objects being written, or read, inside one another at this moment.
  int GetObjectDepth() const { return m_nDepth; }

  CObject* m_pDocument = nullptr;  // the document being read or written
  std::string m_strFileName;

 private:
  template <class T>
  static void Encode(T value, unsigned char* out) {
    using U =
        std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
    U bits;
    if constexpr (std::is_floating_point_v<T>)
      bits = std::bit_cast<U>(value);
    else
      bits = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
  }
  template <class T>
  static T Decode(const unsigned char* in) {
    using U =
        std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
    U bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits = static_cast<U>(bits | (static_cast<U>(in[i]) << (8 * i)));
    if constexpr (std::is_floating_point_v<T>)
      return std::bit_cast<T>(bits);
    else
      return static_cast<T>(bits);
  }

  // The two halves of a scalar's exchange.
  template <TvxArchiveScalar T>
  void Put(T value) {
    RequireStoring();
    unsigned char bytes[sizeof(T)];
    Encode(value, bytes);
    Write(bytes, sizeof(T));
  }
  template <TvxArchiveScalar T>
  T Get() {
    RequireLoading();
    unsigned char bytes[sizeof(T)];
    ReadExact(bytes, sizeof(T));
    return Decode<T>(bytes);
  }

  [[noreturn]] void Fail(int cause) const;
  // Throws badClass for an object just returned by ReadObject, deleting it
  // when that call created it.
  [[noreturn]] void RefuseLastObject(CObject* object);
  void RequireStoring() const;
  void RequireLoading() const;
  void RequireFile() const;
  void ReadExact(void* buffer, size_t count);
  void FillBuffer();
  void FlushStoreBuffer();
  void WriteText(std::string_view utf8);
  std::string ReadText();
  std::string ReadBytesChecked(ULONGLONG count);
  void CheckCount() const;
  void WriteIndexTag(DWORD index, bool isClass);

  // One slot of the load table: a class, an object, or an object dropped
  // because its reading failed.
  struct LoadEntry {
    const CRuntimeClass* cls = nullptr;
    CObject* object = nullptr;
    bool dropped = false;
  };

  CFile* m_pFile;
  UINT m_nMode;
  std::vector<unsigned char> m_buffer;
  size_t m_nCur = 0;  // next byte to read or write in m_buffer
  size_t m_nMax = 0;  // loading: bytes held in m_buffer
  UINT m_nObjectSchema = 0xFFFFFFFFu;
  DWORD m_nMapCount = 1;
  int m_nDepth = 0;           // objects being read or written inside one another
  size_t m_nLastCreated = 0;  // load slot of the object the last ReadObject created, else 0
  CTvxArchiveIndexMap m_storeMap;
  std::vector<LoadEntry> m_loadArray;
  std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;
};
