/*
 * Implements the column descriptors and the per-class record info that owns them. The Define
 * methods create a descriptor, or update the one an id already has, and AddColumn enters it in a
 * word map, a direct table for small ids and an order list. Each numeric descriptor keeps a
 * default, program limits and user limits, and its flags decide which of them apply when a value
 * is checked or a record gets its initial values. The user part of these can be turned into a
 * short text and read back. A process-wide map owns the infos, and a separate table remembers how
 * large the described user limits were.
 */
#include "framework/records/col_info.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <unordered_map>
#include <map>
#include <memory>

#include "framework/records/input_limits.h"
#include "framework/records/record.h"
#include "framework/records/tvx_helpers.h"

TVX_IMPLEMENT_DYNAMIC(CTvxColInfo, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxNumColInfo, CTvxColInfo)
TVX_IMPLEMENT_DYNAMIC(CTvxByteColInfo, CTvxNumColInfo)
TVX_IMPLEMENT_DYNAMIC(CTvxIntColInfo, CTvxNumColInfo)
TVX_IMPLEMENT_DYNAMIC(CTvxLongColInfo, CTvxNumColInfo)
TVX_IMPLEMENT_DYNAMIC(CTvxFloatColInfo, CTvxNumColInfo)
TVX_IMPLEMENT_DYNAMIC(CTvxBoolColInfo, CTvxColInfo)
TVX_IMPLEMENT_DYNAMIC(CTvxStringColInfo, CTvxColInfo)
TVX_IMPLEMENT_DYNAMIC(CTvxPtrColInfo, CTvxColInfo)
TVX_IMPLEMENT_DYNAMIC(CTvxRecordInfo, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxDataExchange, CObject)

// The base answers every numeric group with zeros and refuses every value.
#define TVX_COLINFO_NUM_BASE(Name, T)                            \
  T CTvxColInfo::Get##Name##Default() const { return T{}; }      \
  T CTvxColInfo::Get##Name##InitialValue() const { return T{}; } \
  T CTvxColInfo::Get##Name##Min() const { return T{}; }          \
  T CTvxColInfo::Get##Name##Max() const { return T{}; }          \
  T CTvxColInfo::Get##Name##ProgramMin() const { return T{}; }   \
  T CTvxColInfo::Get##Name##ProgramMax() const { return T{}; }   \
  T CTvxColInfo::Get##Name##UserMin() const { return T{}; }      \
  T CTvxColInfo::Get##Name##UserMax() const { return T{}; }      \
  void CTvxColInfo::Set##Name##Default(T) {}                     \
  void CTvxColInfo::Set##Name##ProgramMin(T) {}                  \
  void CTvxColInfo::Set##Name##ProgramMax(T) {}                  \
  void CTvxColInfo::Set##Name##UserMin(T) {}                     \
  void CTvxColInfo::Set##Name##UserMax(T) {}                     \
  bool CTvxColInfo::IsValid##Name(T) const { return false; }

TVX_COLINFO_NUM_BASE(Byte, BYTE)
TVX_COLINFO_NUM_BASE(Int, int)
TVX_COLINFO_NUM_BASE(Long, LONG)
TVX_COLINFO_NUM_BASE(Float, float)
TVX_COLINFO_NUM_BASE(Double, double)
#undef TVX_COLINFO_NUM_BASE

template <class T>
bool CTvxNumLimits<T>::IsValid(WORD flags, T value) const {
  // The default is accepted before the limits are looked at, so with limits 1 to 10 and a flagged
  // default of 0, the value 0 is valid although it lies below the minimum.
  if ((flags & TVX_CF_DEFAULT) && value == def) return true;
  // Min answers the user limit when its flag is set and the program limit otherwise. The user
  // limit replaces the program limit; the two are not combined.
  if ((flags & (TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN)) && value < Min(flags)) return false;
  if (flags & (TVX_CF_PROGRAM_MAX | TVX_CF_USER_MAX)) {
    if constexpr (std::is_floating_point_v<T>) {
      // Every comparison with NaN is false, so without this test NaN would pass the maximum check
      // below.
      if (std::isnan(value)) return false;
    }
    if (value > Max(flags)) return false;
  }
  return true;
}

template <class T>
T CTvxNumLimits<T>::Initial(WORD flags) const {
  // A flagged default is taken as it is, without being held against the limits.
  if (flags & TVX_CF_DEFAULT) return def;
  const bool hasMin = (flags & (TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN)) != 0;
  const bool hasMax = (flags & (TVX_CF_PROGRAM_MAX | TVX_CF_USER_MAX)) != 0;
  const T zero{};
  // Zero is preferred while it lies within the limits, otherwise the minimum is used, not the
  // limit nearest zero: 5 to 10 gives 5, -10 to -3 gives -10, and -5 to 5 gives 0.
  if (hasMin && hasMax) return (Min(flags) > zero || Max(flags) < zero) ? Min(flags) : zero;
  if (hasMin) return Min(flags) > zero ? Min(flags) : zero;
  // With only a maximum there is no minimum to fall back on, so a maximum of -3 gives -3.
  if (hasMax) return Max(flags) < zero ? Max(flags) : zero;
  return zero;
}

// The header only declares IsValid and Initial, while its inline getters call them. These
// instantiations give other source files a definition to link with.
template struct CTvxNumLimits<BYTE>;
template struct CTvxNumLimits<int>;
template struct CTvxNumLimits<float>;

namespace {
// Limits texts are built in a buffer of this size, as they are stored.
constexpr size_t kLimitsBuffer = 100;

// At most 99 characters and the terminator fit; snprintf cuts what is longer. The arguments must
// match the format exactly, which is why the callers convert each value explicitly.
template <class... Args>
std::string FormatBuffer(const char* format, Args... args) {
  char buffer[kLimitsBuffer];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}
}  // namespace

// A limits text with fewer fields than its format changes only the fields it
// holds; the descriptor keeps its own values for the rest.
#define TVX_PARSE_APPLY(n, INFO, T, a, b, c)            \
  if ((n) >= 1) SetUserFlags(static_cast<WORD>(flags)); \
  if ((n) >= 2) m_limits.def = static_cast<T>(a);       \
  if ((n) >= 3) m_limits.userMin = static_cast<T>(b);   \
  if ((n) >= 4) m_limits.userMax = static_cast<T>(c);

// Reads "flags,default,user minimum,user maximum". SetUserFlags takes over just the default and
// user limit bits, and the program limits are not part of the text.
void CTvxByteColInfo::ParseLimits(const std::string& text) {
  if (text.empty()) return;
  unsigned flags = 0;
  int a = 0, b = 0, c = 0;
  // The result is the number of fields read from the left. "9,5" gives 2: the flags switch on the
  // default and the user minimum, the default becomes 5, and both user limits keep their values.
  // Text that does not start with a number gives 0 or less and changes nothing.
  int n = std::sscanf(text.c_str(), "%u,%i,%i,%i", &flags, &a, &b, &c);
  TVX_PARSE_APPLY(n, this, BYTE, a, b, c)
}
// Writes the fields in the order ParseLimits reads them, so the two must be changed together. The
// flags are written whole, though reading takes over only the switchable bits.
void CTvxByteColInfo::FormatLimits(std::string& text) const {
  text =
      FormatBuffer("%u,%i,%i,%i", unsigned{m_wFlags}, int{m_limits.def}, int{m_limits.userMin}, int{m_limits.userMax});
}

void CTvxIntColInfo::ParseLimits(const std::string& text) {
  if (text.empty()) return;
  unsigned flags = 0;
  int a = 0, b = 0, c = 0;
  int n = std::sscanf(text.c_str(), "%u,%i,%i,%i", &flags, &a, &b, &c);
  TVX_PARSE_APPLY(n, this, int, a, b, c)
}
void CTvxIntColInfo::FormatLimits(std::string& text) const {
  text = FormatBuffer("%u,%i,%i,%i", unsigned{m_wFlags}, m_limits.def, m_limits.userMin, m_limits.userMax);
}

void CTvxLongColInfo::ParseLimits(const std::string& text) {
  if (text.empty()) return;
  unsigned flags = 0;
  // %li stores through a pointer to long, whose width can differ from LONG, so the fields are read
  // into long variables and converted when applied.
  long a = 0, b = 0, c = 0;
  int n = std::sscanf(text.c_str(), "%u,%li,%li,%li", &flags, &a, &b, &c);
  TVX_PARSE_APPLY(n, this, LONG, a, b, c)
}
void CTvxLongColInfo::FormatLimits(std::string& text) const {
  text = FormatBuffer("%u,%li,%li,%li", unsigned{m_wFlags}, long{m_limits.def}, long{m_limits.userMin},
                      long{m_limits.userMax});
}

void CTvxFloatColInfo::ParseLimits(const std::string& text) {
  if (text.empty()) return;
  unsigned flags = 0;
  float a = 0, b = 0, c = 0;
  int n = std::sscanf(text.c_str(), "%u,%f,%f,%f", &flags, &a, &b, &c);
  TVX_PARSE_APPLY(n, this, float, a, b, c)
}
// %f writes six decimals, so finer digits of a limit are not kept in the text.
void CTvxFloatColInfo::FormatLimits(std::string& text) const {
  text = FormatBuffer("%u,%f,%f,%f", unsigned{m_wFlags}, double{m_limits.def}, double{m_limits.userMin},
                      double{m_limits.userMax});
}
#undef TVX_PARSE_APPLY

void CTvxStringColInfo::ParseLimits(const std::string& text) {
  if (text.empty()) return;
  // The text is cut to whole characters, so the word after the comma is read
  // whole rather than through a byte-sized buffer.
  unsigned flags = 0;
  // %n stores how many characters were read but does not count in sscanf's result. It stays 0 when
  // no comma follows the number, so "17" sets the flags and leaves the default alone.
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%u,%n", &flags, &consumed) < 1) return;
  SetUserFlags(static_cast<WORD>(flags));
  if (consumed <= 0) return;
  const char* blanks = " \t\n\v\f\r";
  // Takes one word after the comma: "1, abc def" gives "abc". When nothing but blanks follows, as
  // in "1,", the current default stays.
  const size_t start = text.find_first_not_of(blanks, static_cast<size_t>(consumed));
  if (start == std::string::npos) return;
  // Without a blank after the word, find_first_of answers npos and the length becomes huge; substr
  // then stops at the end of the text.
  m_strDefault = text.substr(start, text.find_first_of(blanks, start) - start);
}
void CTvxStringColInfo::FormatLimits(std::string& text) const {
  // Cut to whole characters: the limits text has room for 99.
  text = TvxUtf8Left(std::to_string(unsigned{m_wFlags}) + "," + m_strDefault, kLimitsBuffer - 1);
}

// ---------------------------------------------------------------------------
// The record-info map: one info per record class, owned until program exit.

CTvxRecordInfo* CTvxRecordInfoMap::Lookup(const CRuntimeClass* recordClass) const {
  auto it = m_byClass.find(recordClass);
  return it == m_byClass.end() ? nullptr : it->second;
}

void CTvxRecordInfoMap::Add(const CRuntimeClass* recordClass, CTvxRecordInfo* info) {
  // The info is owned even when its class already has one, since emplace below leaves an existing
  // entry in place. A second info of a class is therefore deleted at exit but not found by Lookup.
  m_owned.emplace_back(info);
  m_byClass.emplace(recordClass, info);
}

CTvxRecordInfoMap& TvxRecordInfoMap() {
  // Built on first use, so an info constructed during static initialisation in another source file
  // finds the map ready.
  static CTvxRecordInfoMap map;
  return map;
}

CTvxRecordInfo* TvxFindRecordInfo(const CRuntimeClass* recordClass) { return TvxRecordInfoMap().Lookup(recordClass); }

// The map takes ownership of this object and later deletes it, so an info must be created with new
// and not deleted by its creator.
CTvxRecordInfo::CTvxRecordInfo(const CRuntimeClass* recordClass) : m_pClass(recordClass) {
  TvxRecordInfoMap().Add(recordClass, this);
}

CTvxRecordInfo::~CTvxRecordInfo() {
  // AddColumn lists an id only when it is first entered, so each descriptor is deleted once. The
  // extents table is left untouched, because at program exit it may already be destroyed.
  for (WORD id : m_order) delete *m_map.Find(id);
}

namespace {
// Ids below this are also kept in m_byId, where the id is the index; higher ids are found through
// the word map alone.
constexpr size_t kDirectIds = 1024;

// The larger magnitude of the user limits each column was described with,
// kept apart from the user limits the profile may change later.
std::unordered_map<const CTvxColInfo*, double>& DescribedExtents() {
  // The key is the descriptor's address, so an entry has to go when its descriptor is replaced.
  static std::unordered_map<const CTvxColInfo*, double> extents;
  return extents;
}
void ForgetDescribedExtent(const CTvxColInfo* col) { DescribedExtents().erase(col); }
}  // namespace

// Takes ownership of the descriptor. A new id joins the map, the order list and the counts; a
// known id gets the new descriptor in place of the old one, which is deleted.
void CTvxRecordInfo::AddColumn(int id, CTvxColInfo* info) {
  const WORD key = static_cast<WORD>(id);
  // Both cached lists are emptied even for a replacement. The number of columns is then unchanged,
  // so MapOrder would not notice, and its list would still point to the deleted descriptor.
  m_mapOrderIds.clear();
  m_mapOrderColumns.clear();
  if (key < kDirectIds) {
    // Ids skipped while growing hold null, which FindColumn answers as not described.
    if (m_byId.size() <= key) m_byId.resize(key + 1u, nullptr);
    m_byId[key] = info;
  }
  if (CTvxColInfo** old = m_map.Find(key)) {
    // Entering the same descriptor again must not delete it.
    if (*old != info) {
      if ((*old)->GetResultMask()) --m_nResultColumns;
      // A later descriptor could be allocated at the same address and would then inherit this
      // extent.
      ForgetDescribedExtent(*old);
      delete *old;
      *old = info;
      if (info->GetResultMask()) ++m_nResultColumns;
    }
    // The id keeps its place in m_order, and the column count does not change.
    return;
  }
  m_map.SetAt(key, info);
  m_order.push_back(key);
  ++m_nColumns;
  if (info->GetResultMask()) ++m_nResultColumns;
}

CTvxColInfo* CTvxRecordInfo::FindMappedColumn(int id) const {
  // A small id that FindColumn did not find directly is not described.
  if (id < 0 || id > 0xffff || static_cast<size_t>(id) < kDirectIds) return nullptr;
  CTvxColInfo* const* info = m_map.Find(static_cast<WORD>(id));
  return info ? *info : nullptr;
}

namespace {
void KeepDescribedExtent(const CTvxColInfo* col, WORD flags, double userMin, double userMax) {
  double extent = 0.0;
  // Only limits whose flags are set count: -50 to 20 with both flags gives 50, with only the
  // maximum flag 20, and with neither 0.
  if (flags & TVX_CF_USER_MIN) extent = std::fabs(userMin);
  if (flags & TVX_CF_USER_MAX) extent = std::max(extent, std::fabs(userMax));
  DescribedExtents()[col] = extent;
}

// Updates the result-column count when a redefinition changes a mask.
void UpdateMask(CTvxColInfo* col, WORD mask, int& resultCount) {
  // The count moves only when the mask goes between zero and non-zero; a change from 1 to 2 leaves
  // it as it is.
  if ((col->GetResultMask() != 0) != (mask != 0)) resultCount += mask ? 1 : -1;
  col->SetResultMask(mask);
}
}  // namespace

// Shared by the numeric kinds. setValues stores the limits through the virtual setters, both for a
// new descriptor and for a redefinition.
template <class Desc, class Setter>
void CTvxRecordInfo::DefineNum(int id, WORD type, std::ptrdiff_t offset, WORD flags, WORD mask, const char* format,
                               const char* defaultFormat, Setter setValues) {
  CTvxColInfo* existing = FindColumn(id);
  if (existing) {
    // A redefinition keeps kind, member, place and counts.
    existing->SetFlags(flags);
    UpdateMask(existing, mask, m_nResultColumns);
    if (auto* num = DynamicDowncast<CTvxNumColInfo>(existing)) num->SetFormat(format, defaultFormat);
    // An id first described as another kind keeps its old values, since the setters of this kind
    // would do nothing there and the recorded extent would no longer match the column.
    if (existing->GetType() == type) setValues(existing);
    return;
  }
  auto* desc = new Desc(flags, mask, offset, format);
  // The descriptor gets its values before it is entered, so it is complete once FindColumn can
  // answer it.
  setValues(desc);
  AddColumn(id, desc);
}

void CTvxRecordInfo::DefineByte(int id, std::ptrdiff_t offset, WORD flags, WORD mask, const char* format, BYTE def,
                                BYTE min, BYTE max, BYTE userMin, BYTE userMax) {
  DefineNum<CTvxByteColInfo>(id, TVX_COL_BYTE, offset, flags, mask, format, "%i", [&](CTvxColInfo* c) {
    c->SetByteDefault(def);
    c->SetByteProgramMin(min);
    c->SetByteProgramMax(max);
    c->SetByteUserMin(userMin);
    c->SetByteUserMax(userMax);
    // Recorded from the arguments, so limits that ParseLimits reads later do not alter the extent.
    // The other numeric kinds do the same.
    KeepDescribedExtent(c, flags, userMin, userMax);
  });
}

void CTvxRecordInfo::DefineInt(int id, std::ptrdiff_t offset, WORD flags, WORD mask, const char* format, int def,
                               int min, int max, int userMin, int userMax) {
  DefineNum<CTvxIntColInfo>(id, TVX_COL_INT, offset, flags, mask, format, "%i", [&](CTvxColInfo* c) {
    c->SetIntDefault(def);
    c->SetIntProgramMin(min);
    c->SetIntProgramMax(max);
    c->SetIntUserMin(userMin);
    c->SetIntUserMax(userMax);
    KeepDescribedExtent(c, flags, userMin, userMax);
  });
}

void CTvxRecordInfo::DefineLong(int id, std::ptrdiff_t offset, WORD flags, WORD mask, const char* format, LONG def,
                                LONG min, LONG max, LONG userMin, LONG userMax) {
  DefineNum<CTvxLongColInfo>(id, TVX_COL_LONG, offset, flags, mask, format, "%li", [&](CTvxColInfo* c) {
    c->SetLongDefault(def);
    c->SetLongProgramMin(min);
    c->SetLongProgramMax(max);
    c->SetLongUserMin(userMin);
    c->SetLongUserMax(userMax);
    KeepDescribedExtent(c, flags, userMin, userMax);
  });
}

void CTvxRecordInfo::DefineFloat(int id, std::ptrdiff_t offset, WORD flags, WORD mask, const char* format, float def,
                                 float min, float max, float userMin, float userMax) {
  DefineNum<CTvxFloatColInfo>(id, TVX_COL_FLOAT, offset, flags, mask, format, "%f", [&](CTvxColInfo* c) {
    c->SetFloatDefault(def);
    c->SetFloatProgramMin(min);
    c->SetFloatProgramMax(max);
    c->SetFloatUserMin(userMin);
    c->SetFloatUserMax(userMax);
    KeepDescribedExtent(c, flags, userMin, userMax);
  });
}

void CTvxRecordInfo::DefineBool(int id, std::ptrdiff_t offset, WORD flags, WORD mask, int def) {
  if (CTvxColInfo* existing = FindColumn(id)) {
    existing->SetFlags(flags);
    UpdateMask(existing, mask, m_nResultColumns);
    // On a column of another kind this reaches the base setter, which ignores the value.
    existing->SetBoolDefault(def);
    return;
  }
  AddColumn(id, new CTvxBoolColInfo(flags, mask, offset, def));
}

void CTvxRecordInfo::DefineString(int id, std::ptrdiff_t offset, WORD flags, WORD mask, const char* def) {
  if (CTvxColInfo* existing = FindColumn(id)) {
    existing->SetFlags(flags);
    UpdateMask(existing, mask, m_nResultColumns);
    // Null keeps the existing default in a redefinition; for a new column it means an empty text.
    if (def) existing->SetStringDefault(def);
    return;
  }
  AddColumn(id, new CTvxStringColInfo(flags, mask, offset, def));
}

void CTvxRecordInfo::DefinePtr(int id, std::ptrdiff_t offset, WORD flags) {
  if (CTvxColInfo* existing = FindColumn(id)) {
    // A redefinition changes only the flags. The id is not listed in m_ptrColumns again, so a
    // pointer column stands there once.
    existing->SetFlags(flags);
    return;
  }
  AddColumn(id, new CTvxPtrColInfo(flags, offset));
  m_ptrColumns.push_back(static_cast<WORD>(id));
}

std::string CTvxRecordInfo::GetFormat(int id) const {
  CTvxColInfo* col = FindColumn(id);
  return col ? col->GetFormat() : std::string();
}

int CTvxRecordInfo::GetIntInitialValue(int id) const {
  CTvxColInfo* col = FindColumn(id);
  if (!col) return 0;
  // A descriptor answers only the getters of its own kind and zero for the rest, so the kind has
  // to be chosen first. Float and text columns end in the default case and give 0.
  switch (col->GetType()) {
    case TVX_COL_BYTE: return col->GetByteInitialValue();
    case TVX_COL_BOOL: return col->GetBoolInitialValue();
    case TVX_COL_LONG: return col->GetLongInitialValue();
    default: return col->GetIntInitialValue();
  }
}

float CTvxRecordInfo::GetFloatInitialValue(int id) const {
  CTvxColInfo* col = FindColumn(id);
  // There is no conversion here: an int column answers the base's 0.0, whatever its own initial
  // value is.
  return col ? col->GetFloatInitialValue() : 0.0f;
}

std::string CTvxRecordInfo::GetStringInitialValue(int id) const {
  CTvxColInfo* col = FindColumn(id);
  return col ? col->GetStringInitialValue() : std::string();
}

const std::vector<WORD>& CTvxRecordInfo::MapOrder() const {
  // AddColumn empties the list, so a differing size means it has to be rebuilt. The returned
  // reference shows the current columns only until the next AddColumn.
  if (m_mapOrderIds.size() != m_map.GetCount()) {
    m_mapOrderIds = m_map.OrderedKeys();
    m_mapOrderColumns.clear();
    // Kept in step with the ids, so that index i in both lists means the same column.
    for (WORD id : m_mapOrderIds) m_mapOrderColumns.push_back(*m_map.Find(id));
  }
  return m_mapOrderIds;
}

void CTvxRecordInfo::SetInitialValues(CTvxRecord* record) const {
  // Called for its effect: it fills m_mapOrderColumns, which the loop uses.
  MapOrder();
  for (CTvxColInfo* col : m_mapOrderColumns) {
    // The offset counts bytes from the CTvxRecord pointer, and the kind decides the type written
    // there. The record must therefore be of the class this info describes, and each column's kind
    // must match its member.
    void* member = reinterpret_cast<char*>(record) + col->GetOffset();
    switch (col->GetType()) {
      case TVX_COL_BYTE: *static_cast<BYTE*>(member) = col->GetByteInitialValue(); break;
      // A bool column's member is an int, so a whole int is written.
      case TVX_COL_BOOL: *static_cast<int*>(member) = col->GetBoolInitialValue(); break;
      case TVX_COL_INT: *static_cast<int*>(member) = col->GetIntInitialValue(); break;
      case TVX_COL_LONG: *static_cast<LONG*>(member) = col->GetLongInitialValue(); break;
      case TVX_COL_FLOAT: *static_cast<float*>(member) = col->GetFloatInitialValue(); break;
      case TVX_COL_DOUBLE: *static_cast<double*>(member) = col->GetDoubleInitialValue(); break;
      case TVX_COL_STRING: *static_cast<std::string*>(member) = col->GetStringInitialValue(); break;
      case TVX_COL_TIME: *static_cast<CTime*>(member) = col->GetTimeInitialValue(); break;
      default: break;  // pointers keep their targets
    }
  }
}

void TvxKeepDescribedFloatLimits(const CTvxColInfo* col) {
  // Measures a float column again from the flags and user limits it holds now, replacing what was
  // recorded when it was defined. Other kinds, and null, are left alone.
  if (const auto* f = dynamic_cast<const CTvxFloatColInfo*>(col))
    KeepDescribedExtent(col, f->GetFlags(), f->GetFloatUserMin(), f->GetFloatUserMax());
}

double TvxDescribedExtent(const CTvxColInfo* col) {
  const auto& extents = DescribedExtents();
  const auto found = extents.find(col);
  // 0.0 stands both for a column without a recorded extent and for one described without user
  // limits. Looking up with find adds no entry.
  return found == extents.end() ? 0.0 : found->second;
}

std::string CTvxRecordInfo::GetLimitsSection() const {
  return std::string("Grenser:") + (m_pClass ? m_pClass->m_lpszClassName : "");
}

// Id 12 gives "Felt12". The class is not in the key, so it is unique only within the section of
// its record class.
std::string CTvxRecordInfo::GetLimitsKey(int id) { return "Felt" + std::to_string(id); }

std::ptrdiff_t TvxColumnOffset(const CTvxRecordInfo* info, int id) {
  CTvxColInfo* col = info ? info->FindColumn(id) : nullptr;
  // An unknown column also answers 0, so the result alone does not tell whether the column exists;
  // TvxColumnAddress answers null in that case.
  return col ? col->GetOffset() : 0;
}

void* TvxColumnAddress(CTvxRecord* record, const CTvxRecordInfo* info, int id) {
  CTvxColInfo* col = info ? info->FindColumn(id) : nullptr;
  if (!record || !col) return nullptr;
  return reinterpret_cast<char*>(record) + col->GetOffset();
}
