#pragma once
// The input rules of an edit field or a grid column: the kind of value it
// takes (from the bound column's type or from a printf format), which
// characters may be typed, how the text is parsed by the regional settings,
// and the limits the value is tested against (the column's program and user
// limits, or a limits object of the field's own). A value that does not parse
// or lies outside the limits is refused with a message; for a column the
// message offers the limits dialog, where the user may move the column's user
// limits.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/records/col_info.h"
#include "framework/records/data_source.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

// Messages of the input rules.
inline constexpr UINT IDS_TVX_CANNOT_CONVERT = 27137;  // "Kan ikke konvertere \"%s\" til %s."
inline constexpr UINT IDS_TVX_TYPE_INTEGER = 27138;
inline constexpr UINT IDS_TVX_TYPE_FLOAT = 27139;
inline constexpr UINT IDS_TVX_TYPE_DATE = 27140;
inline constexpr UINT IDS_TVX_TYPE_TIME = 27141;
inline constexpr UINT IDS_TVX_PARSE_RESULT0 = 27072;  // + the parser's result code
inline constexpr UINT IDS_TVX_LIMITS_ARE = 27152;     // "Grensene for gyldige verdier er %s og %s."
inline constexpr UINT IDS_TVX_CHANGE_LIMITS = 27153;
inline constexpr UINT IDS_TVX_NO_LIMITS = 27154;

// Value kinds of an edit or grid column.
enum TvxValueKind : BYTE {
  TVX_VALUE_NONE = 0,
  TVX_VALUE_TEXT = 1,
  TVX_VALUE_INT = 2,
  TVX_VALUE_LONG = 3,
  TVX_VALUE_FLOAT = 4,
  TVX_VALUE_DOUBLE = 5,
  TVX_VALUE_TIME = 6,
  TVX_VALUE_DATE = 7,
};

// Characters a text field takes.
enum TvxCharMask : BYTE {
  TVX_CHARS_DIGITS = 1,
  TVX_CHARS_LETTERS = 2,
  TVX_CHARS_OTHER = 4,
  TVX_CHARS_ALL = 7,
};

// Limit flags of a limits object.
enum TvxLimitFlags : WORD {
  TVX_LIMIT_UPPER = 1,
  TVX_LIMIT_LOWER = 2,
  TVX_LIMIT_DEFAULT_OK = 4,  // the default is accepted whatever the limits say
};

#define TVX_MINMAX_GROUP(Name, T)           \
  virtual T Get##Name##Default() const;     \
  virtual T Get##Name##StartValue() const;  \
  virtual T Get##Name##Lower() const;       \
  virtual T Get##Name##Upper() const;       \
  virtual void Set##Name##Default(T value); \
  virtual void Set##Name##Lower(T value);   \
  virtual void Set##Name##Upper(T value);   \
  virtual bool IsValid##Name(T value) const;

// The limits of a field that has no column: abstract; each typed class
// answers the group of its own type, the others answer 0 and ignore setters.
// The setters change values only; whoever sets limits sets the flags.
class CTvxMinMaxData : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxMinMaxData)
 public:
  ~CTvxMinMaxData() override = default;
  TVX_MINMAX_GROUP(Int, int)
  TVX_MINMAX_GROUP(Long, LONG)
  TVX_MINMAX_GROUP(Float, float)
  TVX_MINMAX_GROUP(Double, double)

  WORD m_wFlags = 0;
  std::string m_strFormat;

 protected:
  CTvxMinMaxData() = default;
};
#undef TVX_MINMAX_GROUP

// Default, lower and upper limit of one type with the rules that use them.
template <class T>
struct CTvxMinMaxValues {
  T def{};
  T upper{};
  T lower{};
  bool IsValid(WORD flags, T value) const;
  T StartValue(WORD flags) const;
};

#define TVX_MINMAX_TYPED(Name, T)                                                    \
  T Get##Name##Default() const override { return m_values.def; }                     \
  T Get##Name##StartValue() const override { return m_values.StartValue(m_wFlags); } \
  T Get##Name##Lower() const override { return m_values.lower; }                     \
  T Get##Name##Upper() const override { return m_values.upper; }                     \
  void Set##Name##Default(T value) override { m_values.def = value; }                \
  void Set##Name##Lower(T value) override { m_values.lower = value; }                \
  void Set##Name##Upper(T value) override { m_values.upper = value; }                \
  bool IsValid##Name(T value) const override { return m_values.IsValid(m_wFlags, value); }

class CTvxIntMinMaxData : public CTvxMinMaxData {
  TVX_DECLARE_DYNAMIC(CTvxIntMinMaxData)
 public:
  CTvxIntMinMaxData();
  TVX_MINMAX_TYPED(Int, int)
  CTvxMinMaxValues<int> m_values;
};

class CTvxLongMinMaxData : public CTvxMinMaxData {
  TVX_DECLARE_DYNAMIC(CTvxLongMinMaxData)
 public:
  CTvxLongMinMaxData();
  TVX_MINMAX_TYPED(Long, LONG)
  CTvxMinMaxValues<LONG> m_values;
};

class CTvxFloatMinMaxData : public CTvxMinMaxData {
  TVX_DECLARE_DYNAMIC(CTvxFloatMinMaxData)
 public:
  CTvxFloatMinMaxData();
  TVX_MINMAX_TYPED(Float, float)
  CTvxMinMaxValues<float> m_values;
};

class CTvxDoubleMinMaxData : public CTvxMinMaxData {
  TVX_DECLARE_DYNAMIC(CTvxDoubleMinMaxData)
 public:
  CTvxDoubleMinMaxData();
  TVX_MINMAX_TYPED(Double, double)
  CTvxMinMaxValues<double> m_values;
};
#undef TVX_MINMAX_TYPED

// What the character filter does with a typed character.
enum class TvxCharVerdict {
  pass,    // a control character: to the control unfiltered
  accept,  // to the control; the field is modified
  refuse,  // the key is refused
};

class CTvxEditData : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxEditData)
 public:
  CTvxEditData() = default;
  ~CTvxEditData() override;
  CTvxEditData(CTvxEditData&&) noexcept;
  CTvxEditData& operator=(CTvxEditData&&) noexcept;
  CTvxEditData(const CTvxEditData&) = delete;
  CTvxEditData& operator=(const CTvxEditData&) = delete;

  // Kind and descriptor from the cell's column (nothing without a record).
  void SetupFromCell(const CTvxDataCell& cell);
  // Kind and limits object from the format's numeric conversion; a limits
  // object that exists already keeps its kind and takes the format.
  void SetFormat(const std::string& format);
  // Create the int (float) limits object when there is none and set one
  // limit. The limit flags are left to the caller.
  void SetIntMin(int value);
  void SetIntMax(int value);
  void SetFloatMin(float value);
  void SetFloatMax(float value);
  // Back to the initial state: text, every character, no descriptor, no limits object.
  void Reset();
  // A pointer entered as the index of its target in a list of `count`
  // records: 1 to count, and 0 (no target). An index outside the list is
  // refused with the range message rather than clearing the pointer.
  void SetIndexLimits(int count);

  bool HasLower() const;
  bool HasUpper() const;
  int GetIntLower() const;
  int GetIntUpper() const;
  LONG GetLongLower() const;
  LONG GetLongUpper() const;
  float GetFloatLower() const;
  float GetFloatUpper() const;
  double GetDoubleLower() const;
  double GetDoubleUpper() const;
  // True when neither descriptor nor limits object says otherwise.
  bool IsValidInt(int value) const;
  bool IsValidLong(LONG value) const;
  bool IsValidFloat(float value) const;
  bool IsValidDouble(double value) const;

  // The value in the field's format by the regional settings, without
  // thousands separators.
  void FormatInt(int value, std::string& text) const;
  void FormatLong(LONG value, std::string& text) const;
  void FormatFloat(float value, std::string& text) const;
  void FormatDouble(double value, std::string& text) const;

  // The regional parser; false after the conversion message has been shown.
  bool ParseInt(const std::string& text, int& value) const;
  bool ParseLong(const std::string& text, LONG& value) const;
  bool ParseFloat(const std::string& text, float& value) const;
  bool ParseDouble(const std::string& text, double& value) const;

  // The range message for a value that IsValid refused, with the offer of the
  // limits dialog for a column: 0 when the value is acceptable after all
  // (the user moved the limits), 1 when it stays refused.
  int CheckIntRange(int value, const CTvxDataCell& cell);
  int CheckLongRange(LONG value, const CTvxDataCell& cell);
  int CheckFloatRange(float value, const CTvxDataCell& cell);
  int CheckDoubleRange(double value, const CTvxDataCell& cell);

  // The mask test of a text field.
  bool IsCharAllowed(char32_t ch) const;
  // The filter of one typed character: `text` is the field's text, the
  // selection runs from selStart to selEnd (characters; the caret is at
  // selStart). Time and date kinds throw CNotSupportedException.
  TvxCharVerdict FilterChar(char32_t ch, const std::string& text, int selStart, int selEnd, bool readOnly) const;

  // Runs the limits dialog on the cell's column; true when it ended with OK.
  // A cell without record, a column without limits or a dialog already open:
  // message 27154 and false. Defined with the dialog (limits_dialog.cpp).
  static bool EditLimits(const CTvxDataCell& cell);

  BYTE GetKind() const { return m_nKind; }
  void SetKind(BYTE kind) { m_nKind = kind; }
  BYTE GetMask() const { return m_nMask; }
  void SetMask(BYTE mask) { m_nMask = mask; }
  CTvxColInfo* GetColInfo() const { return m_pColInfo; }
  CTvxMinMaxData* GetLimits() const { return m_pLimits.get(); }
  // The name of the field (its prompt), which the range message begins with
  // so that the user knows which value it refused; empty: none. Reset keeps
  // it: it is the field's, not its binding's.
  void SetFieldName(const std::string& name) { m_strFieldName = name; }
  const std::string& GetFieldName() const { return m_strFieldName; }

 private:
  bool DescriptorAcceptsInt(int value) const;
  bool DescriptorAcceptsLong(LONG value) const;
  bool DescriptorAcceptsFloat(float value) const;
  bool DescriptorAcceptsDouble(double value) const;
  // The field's format: the descriptor's, else the limits object's; empty without either.
  std::string GetFormat() const;
  // The range message with the two limit texts; `validAgain` tests the value
  // after the limits dialog.
  int RangeRoad(const std::string& lower, const std::string& upper, const CTvxDataCell& cell,
                const std::function<bool()>& validAgain);

  BYTE m_nKind = TVX_VALUE_TEXT;
  BYTE m_nMask = TVX_CHARS_ALL;
  CTvxColInfo* m_pColInfo = nullptr;  // not owned
  std::unique_ptr<CTvxMinMaxData> m_pLimits;
  std::string m_strFieldName;
};

// The value kind a printf format's numeric conversion gives (0 when it has none).
BYTE TvxKindOfFormat(std::string_view format);

// Character tests of the filter. Characters are Unicode code points; the
// texts are UTF-8 and positions count characters.
bool IsControlChar(int ch);
bool IsDigitChar(char32_t ch);
bool IsAlphaChar(char32_t ch);
bool IsIntegerCharOk(char32_t ch, int position, const std::string& text);
bool IsFloatCharOk(char32_t ch, int position, const std::string& text);
// Deletes the characters from start to end (not included) of the text.
void RemoveSelection(std::string& text, int start, int end);

// Whether a limits dialog is running (no second one opens, and the field
// that opened it does not commit when it loses the focus); defined with the
// dialog (limits_dialog.cpp).
bool TvxIsLimitsDialogOpen();
