#pragma once
// Column descriptors and the record info: one description per record class of
// its typed columns (kind, flags, result mask, member location, format,
// default, program limits and user limits).
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/collections.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/types.h"

class CTvxRecord;
class CArchive;

// Column kinds (type codes).
enum TvxColumnType : WORD {
  TVX_COL_BYTE = 0,
  TVX_COL_BOOL = 1,
  TVX_COL_INT = 2,
  TVX_COL_LONG = 3,
  TVX_COL_FLOAT = 4,
  TVX_COL_DOUBLE = 5,
  TVX_COL_STRING = 6,
  TVX_COL_TIME = 7,
  TVX_COL_PTR = 8,
};

// Column flags.
enum TvxColumnFlags : WORD {
  TVX_CF_DEFAULT = 0x001,
  TVX_CF_PROGRAM_MIN = 0x002,
  TVX_CF_PROGRAM_MAX = 0x004,
  TVX_CF_USER_MIN = 0x008,
  TVX_CF_USER_MAX = 0x010,
  TVX_CF_NEGATED = 0x040,
  TVX_CF_ENUM_TEXT = 0x080,
  TVX_CF_TYPE_SELECTOR = 0x100,
  TVX_CF_WEAK_PTR = 0x200,
  TVX_CF_RATIO = 0x400,
};

// Record-info flags.
enum TvxInfoFlags : WORD {
  TVX_IF_OWNER_VALIDATES = 0x1,
  TVX_IF_KEEPS_CALC_STATE = 0x2,
};

// Bits the user limits may switch.
inline constexpr WORD TVX_CF_USER_SWITCHABLE = TVX_CF_DEFAULT | TVX_CF_USER_MIN | TVX_CF_USER_MAX;

#define TVX_COLINFO_NUM_GROUP(Name, T)         \
  virtual T Get##Name##Default() const;        \
  virtual T Get##Name##InitialValue() const;   \
  virtual T Get##Name##Min() const;            \
  virtual T Get##Name##Max() const;            \
  virtual T Get##Name##ProgramMin() const;     \
  virtual T Get##Name##ProgramMax() const;     \
  virtual T Get##Name##UserMin() const;        \
  virtual T Get##Name##UserMax() const;        \
  virtual void Set##Name##Default(T value);    \
  virtual void Set##Name##ProgramMin(T value); \
  virtual void Set##Name##ProgramMax(T value); \
  virtual void Set##Name##UserMin(T value);    \
  virtual void Set##Name##UserMax(T value);    \
  virtual bool IsValid##Name(T value) const;

class CTvxColInfo : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxColInfo)
 public:
  CTvxColInfo(WORD type, WORD flags, WORD mask, std::ptrdiff_t offset)
      : m_wType(type), m_wFlags(flags), m_wResultMask(mask), m_nOffset(offset) {}
  ~CTvxColInfo() override = default;

  virtual void ParseLimits(const std::string& /*text*/) {}
  virtual void FormatLimits(std::string& /*text*/) const {}
  virtual std::string GetFormat() const { return {}; }

  TVX_COLINFO_NUM_GROUP(Byte, BYTE)
  virtual int GetBoolDefault() const { return 0; }
  virtual int GetBoolInitialValue() const { return 0; }
  virtual void SetBoolDefault(int /*value*/) {}
  TVX_COLINFO_NUM_GROUP(Int, int)
  TVX_COLINFO_NUM_GROUP(Long, LONG)
  TVX_COLINFO_NUM_GROUP(Float, float)
  TVX_COLINFO_NUM_GROUP(Double, double)
  virtual std::string GetStringDefault() const { return {}; }
  virtual std::string GetStringInitialValue() const { return {}; }
  virtual void SetStringDefault(const std::string& /*text*/) {}
  virtual CTime GetTimeDefault() const { return CTime(); }
  virtual CTime GetTimeInitialValue() const { return CTime(); }
  virtual void SetTimeDefault(const CTime& /*value*/) {}

  WORD GetType() const { return m_wType; }
  WORD GetFlags() const { return m_wFlags; }
  void SetFlags(WORD flags) { m_wFlags = flags; }
  WORD GetResultMask() const { return m_wResultMask; }
  void SetResultMask(WORD mask) { m_wResultMask = mask; }
  std::ptrdiff_t GetOffset() const { return m_nOffset; }

  bool HasDefault() const { return (m_wFlags & TVX_CF_DEFAULT) != 0; }
  bool HasMin() const { return (m_wFlags & (TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN)) != 0; }
  bool HasMax() const { return (m_wFlags & (TVX_CF_PROGRAM_MAX | TVX_CF_USER_MAX)) != 0; }
  bool HasProgramMin() const { return (m_wFlags & TVX_CF_PROGRAM_MIN) != 0; }
  bool HasProgramMax() const { return (m_wFlags & TVX_CF_PROGRAM_MAX) != 0; }
  bool UsesUserMin() const { return (m_wFlags & TVX_CF_USER_MIN) != 0; }
  bool UsesUserMax() const { return (m_wFlags & TVX_CF_USER_MAX) != 0; }
  // Copies the user-switchable bits of the flags; the others stay.
  void SetUserFlags(WORD flags) {
    m_wFlags = static_cast<WORD>((m_wFlags & ~TVX_CF_USER_SWITCHABLE) | (flags & TVX_CF_USER_SWITCHABLE));
  }

 protected:
  WORD m_wType;
  WORD m_wFlags;
  WORD m_wResultMask;
  std::ptrdiff_t m_nOffset;  // of the member from the record object
};
#undef TVX_COLINFO_NUM_GROUP

class CTvxNumColInfo : public CTvxColInfo {
  TVX_DECLARE_DYNAMIC(CTvxNumColInfo)
 public:
  CTvxNumColInfo(WORD type, WORD flags, WORD mask, std::ptrdiff_t offset, const char* format, const char* defaultFormat)
      : CTvxColInfo(type, flags, mask, offset), m_strFormat(format ? format : defaultFormat) {}
  std::string GetFormat() const override { return m_strFormat; }
  void SetFormat(const char* format, const char* defaultFormat) { m_strFormat = format ? format : defaultFormat; }

 protected:
  std::string m_strFormat;
};

// The five values of a numeric kind and the rules that use them.
template <class T>
struct CTvxNumLimits {
  T def{}, programMin{}, programMax{}, userMin{}, userMax{};

  T Min(WORD flags) const { return (flags & TVX_CF_USER_MIN) ? userMin : programMin; }
  T Max(WORD flags) const { return (flags & TVX_CF_USER_MAX) ? userMax : programMax; }
  bool IsValid(WORD flags, T value) const;
  T Initial(WORD flags) const;
};

#define TVX_NUMCOLINFO_DECL(Name, T)                                                       \
  T Get##Name##Default() const override { return m_limits.def; }                           \
  T Get##Name##InitialValue() const override { return m_limits.Initial(m_wFlags); }        \
  T Get##Name##Min() const override { return m_limits.Min(m_wFlags); }                     \
  T Get##Name##Max() const override { return m_limits.Max(m_wFlags); }                     \
  T Get##Name##ProgramMin() const override { return m_limits.programMin; }                 \
  T Get##Name##ProgramMax() const override { return m_limits.programMax; }                 \
  T Get##Name##UserMin() const override { return m_limits.userMin; }                       \
  T Get##Name##UserMax() const override { return m_limits.userMax; }                       \
  void Set##Name##Default(T value) override { m_limits.def = value; }                      \
  void Set##Name##ProgramMin(T value) override { m_limits.programMin = value; }            \
  void Set##Name##ProgramMax(T value) override { m_limits.programMax = value; }            \
  void Set##Name##UserMin(T value) override { m_limits.userMin = value; }                  \
  void Set##Name##UserMax(T value) override { m_limits.userMax = value; }                  \
  bool IsValid##Name(T value) const override { return m_limits.IsValid(m_wFlags, value); } \
  void ParseLimits(const std::string& text) override;                                      \
  void FormatLimits(std::string& text) const override;                                     \
  CTvxNumLimits<T> m_limits;

class CTvxByteColInfo : public CTvxNumColInfo {
  TVX_DECLARE_DYNAMIC(CTvxByteColInfo)
 public:
  CTvxByteColInfo(WORD flags, WORD mask, std::ptrdiff_t offset, const char* format)
      : CTvxNumColInfo(TVX_COL_BYTE, flags, mask, offset, format, "%i") {}
  TVX_NUMCOLINFO_DECL(Byte, BYTE)
};

class CTvxIntColInfo : public CTvxNumColInfo {
  TVX_DECLARE_DYNAMIC(CTvxIntColInfo)
 public:
  CTvxIntColInfo(WORD flags, WORD mask, std::ptrdiff_t offset, const char* format)
      : CTvxNumColInfo(TVX_COL_INT, flags, mask, offset, format, "%i") {}
  TVX_NUMCOLINFO_DECL(Int, int)
};

class CTvxLongColInfo : public CTvxNumColInfo {
  TVX_DECLARE_DYNAMIC(CTvxLongColInfo)
 public:
  CTvxLongColInfo(WORD flags, WORD mask, std::ptrdiff_t offset, const char* format)
      : CTvxNumColInfo(TVX_COL_LONG, flags, mask, offset, format, "%li") {}
  TVX_NUMCOLINFO_DECL(Long, LONG)
};

class CTvxFloatColInfo : public CTvxNumColInfo {
  TVX_DECLARE_DYNAMIC(CTvxFloatColInfo)
 public:
  CTvxFloatColInfo(WORD flags, WORD mask, std::ptrdiff_t offset, const char* format)
      : CTvxNumColInfo(TVX_COL_FLOAT, flags, mask, offset, format, "%f") {}
  TVX_NUMCOLINFO_DECL(Float, float)
};
#undef TVX_NUMCOLINFO_DECL

class CTvxBoolColInfo : public CTvxColInfo {
  TVX_DECLARE_DYNAMIC(CTvxBoolColInfo)
 public:
  CTvxBoolColInfo(WORD flags, WORD mask, std::ptrdiff_t offset, int def)
      : CTvxColInfo(TVX_COL_BOOL, flags, mask, offset), m_nDefault(def) {}
  int GetBoolDefault() const override { return m_nDefault; }
  int GetBoolInitialValue() const override { return HasDefault() ? m_nDefault : 0; }
  void SetBoolDefault(int value) override { m_nDefault = value; }

 private:
  int m_nDefault;
};

class CTvxStringColInfo : public CTvxColInfo {
  TVX_DECLARE_DYNAMIC(CTvxStringColInfo)
 public:
  CTvxStringColInfo(WORD flags, WORD mask, std::ptrdiff_t offset, const char* def)
      : CTvxColInfo(TVX_COL_STRING, flags, mask, offset), m_strDefault(def ? def : "") {}
  std::string GetStringDefault() const override { return m_strDefault; }
  std::string GetStringInitialValue() const override { return HasDefault() ? m_strDefault : std::string(); }
  void SetStringDefault(const std::string& text) override { m_strDefault = text; }
  void ParseLimits(const std::string& text) override;
  void FormatLimits(std::string& text) const override;

 private:
  std::string m_strDefault;
};

class CTvxPtrColInfo : public CTvxColInfo {
  TVX_DECLARE_DYNAMIC(CTvxPtrColInfo)
 public:
  CTvxPtrColInfo(WORD flags, std::ptrdiff_t offset) : CTvxColInfo(TVX_COL_PTR, flags, 0, offset) {}
};

class CTvxRecordInfo : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxRecordInfo)
 public:
  // Enters the global record-info map, which owns it from then on.
  explicit CTvxRecordInfo(const CRuntimeClass* recordClass);
  ~CTvxRecordInfo() override;
  CTvxRecordInfo(const CTvxRecordInfo&) = delete;
  CTvxRecordInfo& operator=(const CTvxRecordInfo&) = delete;

  void DefineByte(int id, std::ptrdiff_t offset, WORD flags, WORD mask, const char* format, BYTE def, BYTE min,
                  BYTE max, BYTE userMin, BYTE userMax);
  void DefineBool(int id, std::ptrdiff_t offset, WORD flags, WORD mask, int def);
  void DefineInt(int id, std::ptrdiff_t offset, WORD flags, WORD mask, const char* format, int def, int min, int max,
                 int userMin, int userMax);
  void DefineLong(int id, std::ptrdiff_t offset, WORD flags, WORD mask, const char* format, LONG def, LONG min,
                  LONG max, LONG userMin, LONG userMax);
  void DefineFloat(int id, std::ptrdiff_t offset, WORD flags, WORD mask, const char* format, float def, float min,
                   float max, float userMin, float userMax);
  void DefineString(int id, std::ptrdiff_t offset, WORD flags, WORD mask, const char* def);
  void DefinePtr(int id, std::ptrdiff_t offset, WORD flags);

  // Enters a new descriptor (the info owns it).
  void AddColumn(int id, CTvxColInfo* info);
  // Most ids are small and found directly; this is asked for every column
  // a record reads or stores, so the direct part is inline.
  CTvxColInfo* FindColumn(int id) const {
    if (id >= 0 && static_cast<size_t>(id) < m_byId.size()) return m_byId[static_cast<size_t>(id)];
    return FindMappedColumn(id);
  }
  std::string GetFormat(int id) const;
  int GetIntInitialValue(int id) const;
  float GetFloatInitialValue(int id) const;
  std::string GetStringInitialValue(int id) const;
  // Every column but the pointers takes its initial value.
  void SetInitialValues(CTvxRecord* record) const;
  // The column values in map order; reading runs the record's version gate.
  void WriteColumns(CArchive& ar, CTvxRecord* record) const;
  void ReadColumns(CArchive& ar, CTvxRecord* record) const;

  std::string GetLimitsSection() const;
  static std::string GetLimitsKey(int id);
  void LoadUserLimits();
  void SaveUserLimits(int id) const;

  int GetColumnCount() const { return m_nColumns; }
  int GetResultColumnCount() const { return m_nResultColumns; }
  int GetInputColumnCount() const { return m_nColumns - m_nResultColumns; }
  WORD GetInfoFlags() const { return m_wInfoFlags; }
  void SetInfoFlags(WORD flags) { m_wInfoFlags = flags; }
  const CRuntimeClass* GetRecordClass() const { return m_pClass; }
  // Column ids in the map's stored order.
  std::vector<WORD> GetMapOrder() const { return m_map.OrderedKeys(); }
  // The same, kept until a column is entered: a tree's write asks for it
  // once per record.
  const std::vector<WORD>& MapOrder() const;
  const std::vector<WORD>& GetColumnOrder() const { return m_order; }
  const std::vector<WORD>& GetPtrColumns() const { return m_ptrColumns; }

 private:
  template <class Desc, class Setter>
  void DefineNum(int id, WORD type, std::ptrdiff_t offset, WORD flags, WORD mask, const char* format,
                 const char* defaultFormat, Setter setValues);
  CTvxColInfo* FindMappedColumn(int id) const;

  int m_nColumns = 0;
  int m_nResultColumns = 0;
  WORD m_wInfoFlags = 0;
  const CRuntimeClass* m_pClass;
  CTvxWordMap<CTvxColInfo*> m_map;
  // Direct lookup for the small ids every class uses; the map holds the rest.
  std::vector<CTvxColInfo*> m_byId;
  std::vector<WORD> m_order;
  std::vector<WORD> m_ptrColumns;
  // The column ids in map order and their columns, made when first asked
  // for after a column was entered.
  mutable std::vector<WORD> m_mapOrderIds;
  mutable std::vector<CTvxColInfo*> m_mapOrderColumns;
};

// The one global map from record class to record info. An info enters it
// when it is constructed; the map owns the infos and deletes them at exit.
class CTvxRecordInfoMap {
 public:
  CTvxRecordInfoMap() = default;
  CTvxRecordInfoMap(const CTvxRecordInfoMap&) = delete;
  CTvxRecordInfoMap& operator=(const CTvxRecordInfoMap&) = delete;

  // The info of a class, or null.
  CTvxRecordInfo* Lookup(const CRuntimeClass* recordClass) const;
  // Takes the info; the first one of a class is the one the class uses.
  void Add(const CRuntimeClass* recordClass, CTvxRecordInfo* info);
  int GetCount() const { return static_cast<int>(m_byClass.size()); }

 private:
  std::map<const CRuntimeClass*, CTvxRecordInfo*> m_byClass;
  std::vector<std::unique_ptr<CTvxRecordInfo>> m_owned;
};

CTvxRecordInfoMap& TvxRecordInfoMap();

// The record info of a class, or null when none was built yet.
CTvxRecordInfo* TvxFindRecordInfo(const CRuntimeClass* recordClass);
// Byte offset of a column's member, and its address in a record.
std::ptrdiff_t TvxColumnOffset(const CTvxRecordInfo* info, int id);
void* TvxColumnAddress(CTvxRecord* record, const CTvxRecordInfo* info, int id);

// The description context handed to DescribeColumns.
class CTvxDataExchange : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxDataExchange)
 public:
  explicit CTvxDataExchange(CTvxRecordInfo* info) : m_pInfo(info) {}
  CTvxRecordInfo* m_pInfo;
};
