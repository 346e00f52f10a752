/*
 * Moves bytes between a CFile and one buffer, and builds on that the texts, counts, classes and
 * object graphs of the archive form. Storing gathers small writes until the buffer is full;
 * loading refills it once it is used up. WriteObject and ReadObject call the object's Serialize,
 * which comes back into the archive for its members and nested objects. Writer and reader number
 * classes and objects with the same counter, so both must register entries in the same order. The
 * file must stay open until Close, Abort or the destructor has let go of it.
 */
#include "platform/core/archive.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/codepage.h"

namespace {
// Texts whose length the file cannot vouch for are read in pieces of this size,
// so a damaged length costs at most one piece before the data runs out.
constexpr size_t kTextChunk = 64 * 1024;
}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize) : m_pFile(file), m_nMode(mode) {
  // The maximum is taken before the cast, so a zero or negative size gives 128 bytes instead of a
  // huge unsigned number.
  m_buffer.resize(static_cast<size_t>(std::max(bufferSize, 128)));
  if (m_pFile) m_strFileName = m_pFile->GetFilePath();
  // With this entry the null tag resolves like any other index, and the first real entry gets 1,
  // where m_nMapCount starts.
  m_loadArray.push_back({});  // index 0: the null object
}

CArchive::~CArchive() {
  if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (...) {
      m_pFile = nullptr;
    }
  }
}

void CArchive::Fail(int cause) const { TvxThrowArchiveException(cause, m_strFileName); }

// The file pointer is null after Close or Abort, so a transfer tried later ends here with an
// exception.
void CArchive::RequireFile() const {
  if (!m_pFile) Fail(CArchiveException::genericException);
}

void CArchive::RequireStoring() const {
  if (IsLoading()) Fail(CArchiveException::readOnly);
}

void CArchive::RequireLoading() const {
  if (IsStoring()) Fail(CArchiveException::writeOnly);
}

// ---------------------------------------------------------------- buffer

void CArchive::FillBuffer() {
  m_nCur = 0;
  m_nMax = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

void CArchive::FlushStoreBuffer() {
  if (m_nCur > 0) {
    size_t n = m_nCur;
    // Emptied before the write: if Write throws, the destructor's Close does not send the same
    // bytes a second time.
    m_nCur = 0;
    m_pFile->Write(m_buffer.data(), static_cast<UINT>(n));
  }
}

UINT CArchive::Read(void* buffer, UINT count) {
  RequireLoading();
  RequireFile();
  auto* out = static_cast<unsigned char*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (m_nCur == m_nMax) {
      // Large reads bypass the buffer.
      if (count - done >= m_buffer.size()) {
        // The buffer is used up here, so the bytes keep their order. A short answer from this one
        // call is taken as the end of the data.
        UINT n = m_pFile->Read(out + done, count - done);
        done += n;
        break;
      }
      FillBuffer();
      if (m_nMax == 0) break;
    }
    size_t n = std::min<size_t>(count - done, m_nMax - m_nCur);
    std::memcpy(out + done, m_buffer.data() + m_nCur, n);
    m_nCur += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::ReadExact(void* buffer, size_t count) {
  RequireLoading();
  auto* out = static_cast<unsigned char*>(buffer);
  while (count > 0) {
    // Read takes a 32-bit count, so longer requests go in pieces of at most 1 GiB. On a failure
    // the bytes already read stay in the caller's memory.
    UINT piece = static_cast<UINT>(std::min<size_t>(count, 0x40000000u));
    if (Read(out, piece) != piece) Fail(CArchiveException::endOfFile);
    out += piece;
    count -= piece;
  }
}

void CArchive::Write(const void* buffer, UINT count) {
  RequireStoring();
  RequireFile();
  auto* in = static_cast<const unsigned char*>(buffer);
  if (count >= m_buffer.size()) {
    // What is buffered came first and must reach the file before the large block that goes around
    // the buffer.
    FlushStoreBuffer();
    m_pFile->Write(in, count);
    return;
  }
  if (m_nCur + count > m_buffer.size()) FlushStoreBuffer();
  std::memcpy(m_buffer.data() + m_nCur, in, count);
  m_nCur += count;
}

void CArchive::Flush() {
  if (!m_pFile) return;
  if (IsStoring()) {
    FlushStoreBuffer();
    return;
  }
  // Give back what was read ahead, so the file stands where the reading does.
  if (m_nMax > m_nCur) {
    // The file stands at the end of the buffered block, not at the next unread byte. With 4096
    // bytes held and 100 consumed, it moves back 3996.
    LONGLONG back = static_cast<LONGLONG>(m_nMax - m_nCur);
    try {
      m_pFile->Seek(-back, CFile::current);
    } catch (const CFileException&) {
      return;  // a stream that cannot seek keeps its position; the bytes stay buffered
    }
  }
  m_nCur = m_nMax = 0;
}

void CArchive::Close() {
  if (!m_pFile) return;
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pFile = nullptr;
  m_nCur = m_nMax = 0;
}

bool CArchive::IsBufferEmpty() const {
  if (IsStoring()) return m_nCur == 0;
  if (m_nCur < m_nMax) return false;
  if (auto* mem = DynamicDowncast<CMemFile>(m_pFile)) return mem->GetRemainingLength().value_or(0) == 0;
  return true;
}

std::optional<ULONGLONG> CArchive::GetBytesRemaining() const {
  if (IsStoring() || !m_pFile) return std::nullopt;
  auto rest = m_pFile->GetRemainingLength();
  if (!rest) return std::nullopt;
  // The file has already passed the read-ahead bytes, so they are added back. Of 10000 bytes, with
  // 4096 buffered and 100 consumed, 5904 + 3996 = 9900 remain.
  return *rest + (m_nMax - m_nCur);
}

void CArchive::CheckRemaining(ULONGLONG count) const {
  auto rest = GetBytesRemaining();
  // A file of unknown length passes this test; the shortage then shows up only when ReadExact runs
  // out of data.
  if (rest && *rest < count) Fail(CArchiveException::endOfFile);
}

// ---------------------------------------------------------------- texts and times

std::string CArchive::ReadBytesChecked(ULONGLONG count) {
  CheckRemaining(count);
  std::string out;
  // When the length is known, the check above has proved that the bytes exist, so one allocation
  // of the full size is justified.
  if (GetBytesRemaining()) {
    out.resize(static_cast<size_t>(count));
    ReadExact(out.data(), out.size());
    return out;
  }
  // The stream cannot tell its length: grow only as data actually arrives.
  while (count > 0) {
    size_t piece = static_cast<size_t>(std::min<ULONGLONG>(count, kTextChunk));
    size_t at = out.size();
    out.resize(at + piece);
    ReadExact(out.data() + at, piece);
    count -= piece;
  }
  return out;
}

std::string CArchive::ReadText() {
  RequireLoading();
  // A length in the short, WORD or DWORD form (a QWORD after 0xFFFFFFFF),
  // whose first byte has been read already.
  auto restOfLength = [this](BYTE first) -> ULONGLONG {
    if (first < 0xFF) return first;
    WORD w = Get<WORD>();
    if (w < 0xFFFF) return w;
    DWORD d = Get<DWORD>();
    if (d < 0xFFFFFFFFu) return d;
    return Get<ULONGLONG>();
  };
  // Each length form is left through its highest value: 0xFF leads to a WORD, 0xFFFF to a DWORD
  // and 0xFFFFFFFF to a QWORD. For example, FF 2C 01 means 300 bytes.
  BYTE first = Get<BYTE>();
  bool unicode = false;
  ULONGLONG length;
  if (first < 0xFF) {
    length = first;
  } else {
    WORD w = Get<WORD>();
    if (w == 0xFFFE) {
      // The Unicode marker: the real length follows in the same forms.
      unicode = true;
      length = restOfLength(Get<BYTE>());
    } else if (w < 0xFFFF) {
      length = w;
    } else {
      DWORD d = Get<DWORD>();
      length = d < 0xFFFFFFFFu ? d : Get<ULONGLONG>();
    }
  }
  if (!unicode) return TvxAnsiToUtf8(ReadBytesChecked(length));
  // The length counts two-byte units, so doubling a larger one would wrap round to a small byte
  // count and pass the remaining-bytes check.
  if (length > std::numeric_limits<ULONGLONG>::max() / 2) Fail(CArchiveException::endOfFile);
  std::string raw = ReadBytesChecked(length * 2);
  std::u16string units(raw.size() / 2, u'\0');
  // The low byte comes first. The casts to unsigned char keep a byte such as 0xE9 from being
  // sign-extended into the upper half of the unit.
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                     (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
  return TvxUtf16ToUtf8(units);
}

void CArchive::WriteText(std::string_view utf8) {
  RequireStoring();
  std::string ansi = TvxUtf8ToAnsi(utf8);
  // The prefix counts the converted bytes, not those of the UTF-8 text: an e with an acute accent
  // is two bytes in memory and one in the file.
  ULONGLONG n = ansi.size();
  if (n < 0xFF) {
    BYTE b = static_cast<BYTE>(n);
    // The limits here must stay in step with ReadText. A text of 254 bytes has a one-byte prefix;
    // one of 255 needs the next form, because 0xFF is the escape.
    Exchange(b);
  } else if (n < 0xFFFE) {
    // 0xFFFE is excluded from this form because the reader takes that WORD as the Unicode marker;
    // a text of 65534 bytes therefore gets the DWORD form.
    BYTE b = 0xFF;
    WORD w = static_cast<WORD>(n);
    Exchange(b).Exchange(w);
  } else if (n < 0xFFFFFFFFu) {
    BYTE b = 0xFF;
    WORD w = 0xFFFF;
    DWORD d = static_cast<DWORD>(n);
    Exchange(b).Exchange(w).Exchange(d);
  } else {
    BYTE b = 0xFF;
    WORD w = 0xFFFF;
    DWORD d = 0xFFFFFFFFu;
    Exchange(b).Exchange(w).Exchange(d).Exchange(n);
  }
  for (size_t at = 0; at < ansi.size();) {
    UINT piece = static_cast<UINT>(std::min<size_t>(ansi.size() - at, 0x40000000u));
    Write(ansi.data() + at, piece);
    at += piece;
  }
}

void CArchive::WriteString(std::string_view utf8) {
  RequireStoring();
  std::string ansi = TvxUtf8ToAnsi(utf8);
  for (size_t at = 0; at < ansi.size();) {
    UINT piece = static_cast<UINT>(std::min<size_t>(ansi.size() - at, 0x40000000u));
    Write(ansi.data() + at, piece);
    at += piece;
  }
}

CArchive& CArchive::Exchange(std::string& text) {
  if (IsStoring())
    WriteText(text);
  else
    text = ReadText();
  return *this;
}

CArchive& CArchive::Exchange(CTime& time) { return IsStoring() ? *this << time : *this >> time; }

CArchive& CArchive::operator<<(std::string_view text) {
  WriteText(text);
  return *this;
}

CArchive& CArchive::operator>>(std::string& text) {
  text = ReadText();
  return *this;
}

CArchive& CArchive::operator<<(const CTime& time) {
  Put(static_cast<DWORD>(time.GetTime()));
  return *this;
}

CArchive& CArchive::operator>>(CTime& time) {
  time = CTime(static_cast<std::int64_t>(Get<DWORD>()));
  return *this;
}

// ---------------------------------------------------------------- counts

void CArchive::WriteCount(ULONGLONG count) {
  RequireStoring();
  // 65535 itself takes the long form, since 0xFFFF as a WORD announces the DWORD.
  if (count < 0xFFFF) {
    WORD w = static_cast<WORD>(count);
    Exchange(w);
    return;
  }
  // Refused before anything is written, so no half count is left in the stream.
  if (count > 0xFFFFFFFFu) Fail(CArchiveException::genericException);
  WORD w = 0xFFFF;
  DWORD d = static_cast<DWORD>(count);
  Exchange(w).Exchange(d);
}

DWORD CArchive::ReadCount() {
  RequireLoading();
  WORD w = Get<WORD>();
  if (w != 0xFFFF) return w;
  return Get<DWORD>();
}

// ---------------------------------------------------------------- objects

void CArchive::CheckCount() const {
  // m_nMapCount is the next index to be given. The limit also keeps indexes clear of the top bit,
  // which marks a class in the DWORD form.
  if (m_nMapCount >= nMaxMapCount) Fail(CArchiveException::badIndex);
}

void CArchive::WriteIndexTag(DWORD index, bool isClass) {
  // Indexes stop at 0x7FFE here, so a class tag reaches at most 0xFFFE and cannot be mistaken for
  // wNewClassTag. Class 3 is written as 0x8003, object 3 as 0x0003.
  if (index < wBigObjectTag) {
    WORD tag = static_cast<WORD>(isClass ? (wClassTag | index) : index);
    Exchange(tag);
  } else {
    WORD tag = wBigObjectTag;
    DWORD big = isClass ? (dwBigClassTag | index) : index;
    Exchange(tag).Exchange(big);
  }
}

// Places the key in the first free slot from its home position, wrapping at the end of the table.
// It does not look for an equal key, so callers call Find or Contains first.
void CTvxArchiveIndexMap::Add(const void* key, DWORD index) {
  // Grows before the table is more than half full, so a free slot remains to end the probing here
  // and in Find. With 64 slots, the 33rd key gives 66 > 64 and the table doubles to 128.
  if (2 * (m_count + 1) > m_slots.size()) {
    std::vector<Slot> old(std::max<size_t>(64, m_slots.size() * 2));
    old.swap(m_slots);
    // Home keeps only the top bits of the product: 64 slots need 6 bits, hence a shift of 58. It
    // must be set before the old keys are placed again, as their positions depend on it.
    m_shift = 64 - std::countr_zero(m_slots.size());
    m_count = 0;
    for (const Slot& slot : old)
      if (slot.key) Add(slot.key, slot.index);
  }
  size_t i = Home(key);
  while (m_slots[i].key) i = (i + 1) & (m_slots.size() - 1);
  m_slots[i] = {key, index};
  ++m_count;
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
  RequireStoring();
  if (!cls || !cls->IsSerializable()) Fail(CArchiveException::badClass);
  // A class already in the map is written as its index alone, without schema or name.
  if (const DWORD* index = m_storeMap.Find(cls)) {
    WriteIndexTag(*index, true);
    return;
  }
  std::string_view name = cls->m_lpszClassName;
  // The reader refuses longer names, so such a class fails while it is being written, not when the
  // file is opened.
  if (name.size() > nMaxClassName) Fail(CArchiveException::badClass);
  WORD tag = wNewClassTag;
  WORD schema = static_cast<WORD>(cls->GetSchema());
  WORD length = static_cast<WORD>(name.size());
  Exchange(tag).Exchange(schema).Exchange(length);
  Write(name.data(), length);
  CheckCount();
  m_storeMap.Add(cls, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* object) {
  RequireStoring();
  if (!object) {
    WORD tag = wNullTag;
    Exchange(tag);
    return;
  }
  // For two objects of one new class, the class gets index 1 and the objects 2 and 3. The second
  // object is preceded by the tag 0x8001, and writing the first again gives only the tag 0x0002.
  if (const DWORD* index = m_storeMap.Find(object)) {
    WriteIndexTag(*index, false);
    return;
  }
  // What the reader would refuse is not written: objects written inside one
  // another past its depth limit (a chain of pointers its classes cannot
  // write flat) end the write here, before they could exhaust the stack.
  if (m_nDepth >= nMaxObjectDepth) Fail(CArchiveException::badIndex);
  WriteClass(object->GetRuntimeClass());
  CheckCount();
  // Registered before Serialize, so a pointer back to this object from inside its own data is
  // written as a reference. Otherwise a cycle would recurse until the depth limit.
  m_storeMap.Add(object, m_nMapCount++);
  ++m_nDepth;
  try {
    const_cast<CObject*>(object)->Serialize(*this);
  } catch (...) {
    --m_nDepth;
    throw;
  }
  --m_nDepth;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schemaOut, DWORD* objectTag) {
  RequireLoading();
  WORD tag = Get<WORD>();
  // Brings both tag forms to one layout with the class mark in the top bit: 0x8003 becomes
  // 0x80000003, while 0x0003 stays 3. The new-class tag also gets the mark and is told apart below
  // by the raw tag.
  DWORD obTag = tag == wBigObjectTag ? Get<DWORD>() : (static_cast<DWORD>(tag & wClassTag) << 16) | (tag & ~wClassTag);

  if (!(obTag & dwBigClassTag)) {
    // Without the class mark the tag is null or an object met before. Only a caller that supplied
    // objectTag, such as ReadObject, can deal with that.
    if (!objectTag) Fail(CArchiveException::badIndex);
    *objectTag = obTag;
    return nullptr;
  }

  const CRuntimeClass* cls;
  UINT schema;
  if (tag == wNewClassTag) {
    WORD stored = Get<WORD>();
    WORD length = Get<WORD>();
    // Must come before the read, because the name goes into an array of fixed size.
    if (length > nMaxClassName) Fail(CArchiveException::badClass);
    char name[nMaxClassName + 1];
    ReadExact(name, length);
    name[length] = '\0';
    if (std::memchr(name, '\0', length)) Fail(CArchiveException::badClass);
    cls = CRuntimeClass::FromName(std::string_view(name, length));
    if (!cls) Fail(CArchiveException::badClass);
    schema = stored;
    if (cls->GetSchema() != stored) {
      if (!(cls->m_wSchema & VERSIONABLE_SCHEMA)) Fail(CArchiveException::badSchema);
      // Later tags for this class carry only its index, so the stored schema is kept for them.
      m_schemaMap[cls] = stored;
    }
    CheckCount();
    m_loadArray.push_back({cls, nullptr, false});
    ++m_nMapCount;
  } else {
    DWORD index = obTag & ~dwBigClassTag;
    // Classes and objects share one table, so an index within range may still name an object; only
    // a slot holding a class is accepted.
    if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls) Fail(CArchiveException::badIndex);
    cls = m_loadArray[index].cls;
    auto it = m_schemaMap.find(cls);
    schema = it != m_schemaMap.end() ? it->second : cls->GetSchema();
  }

  if (requested && !cls->IsDerivedFrom(requested)) Fail(CArchiveException::badClass);
  // ReadObject takes the schema through the pointer, which leaves the enclosing object's schema in
  // place until the new object exists.
  if (schemaOut)
    *schemaOut = schema;
  else
    m_nObjectSchema = schema;
  return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested) {
  RequireLoading();
  m_nLastCreated = 0;
  UINT schema = 0;
  DWORD obTag = 0;
  // The null tag comes back as a null class with index 0, and the lookup below then returns the
  // null pointer in slot 0.
  const CRuntimeClass* cls = ReadClass(requested, &schema, &obTag);
  if (!cls) {
    if (obTag >= m_loadArray.size()) Fail(CArchiveException::badIndex);
    const LoadEntry& e = m_loadArray[obTag];
    // A class slot is not an object, and a dropped slot once held an object that has since been
    // deleted.
    if (e.cls || e.dropped) Fail(CArchiveException::badIndex);
    if (e.object && requested && !e.object->IsKindOf(requested)) Fail(CArchiveException::badClass);
    return e.object;
  }
  if (!cls->IsSerializable() || !cls->m_pfnCreateObject) Fail(CArchiveException::badClass);
  if (m_nDepth >= nMaxObjectDepth) Fail(CArchiveException::badIndex);
  CheckCount();
  CObject* object = cls->CreateObject();
  if (!object) throw CMemoryException();
  size_t slot = m_loadArray.size();
  // Registered before Serialize, as in WriteObject, so references to it from inside its own data
  // resolve. Such a reference yields an object that is only partly read.
  m_loadArray.push_back({nullptr, object, false});
  ++m_nMapCount;

  // Nested objects put their own schema in this member, so the outer one is saved here and
  // restored on both ways out.
  UINT saved = m_nObjectSchema;
  m_nObjectSchema = schema;
  ++m_nDepth;
  try {
    object->Serialize(*this);
  } catch (...) {
    --m_nDepth;
    m_loadArray[slot].object = nullptr;
    // The slot is marked, not removed, so the indexes after it keep their meaning and a later
    // reference is refused instead of reading as null.
    m_loadArray[slot].dropped = true;
    m_nObjectSchema = saved;
    delete object;
    throw;
  }
  --m_nDepth;
  m_nObjectSchema = saved;
  // Set only after Serialize, because nested ReadObject calls change this member as well.
  m_nLastCreated = slot;
  return object;
}

void CArchive::RefuseLastObject(CObject* object) {
  // Only an object created by the last ReadObject call is deleted. One reached through a reference
  // was handed out earlier and may be in use elsewhere.
  if (m_nLastCreated && m_loadArray[m_nLastCreated].object == object) {
    m_loadArray[m_nLastCreated].object = nullptr;
    m_loadArray[m_nLastCreated].dropped = true;
    delete object;
  }
  m_nLastCreated = 0;
  Fail(CArchiveException::badClass);
}

void CArchive::SerializeClass(const CRuntimeClass* cls) {
  if (IsStoring())
    WriteClass(cls);
  else
    ReadClass(cls);
}

UINT CArchive::GetObjectSchema() {
  UINT result = m_nObjectSchema;
  m_nObjectSchema = 0xFFFFFFFFu;
  return result;
}

// Writes and reads no bytes, so storing and loading code must call it at the same point of the
// sequence; otherwise later indexes name different objects on the two sides.
void CArchive::MapObject(const CObject* object) {
  if (!object) return;
  if (IsStoring()) {
    if (m_storeMap.Contains(object)) return;
    CheckCount();
    m_storeMap.Add(object, m_nMapCount++);
  } else {
    CheckCount();
    m_loadArray.push_back({nullptr, const_cast<CObject*>(object), false});
    ++m_nMapCount;
  }
}
