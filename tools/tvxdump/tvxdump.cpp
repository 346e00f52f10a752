#include "tools/tvxdump/tvxdump.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <charconv>
#include <map>
#include <ostream>
#include <sstream>
#include <unordered_map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/statics/beam_run_record.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "engine/concrete/reinforcement_data.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/root_record.h"
#include "framework/records/program_document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/services.h"
#include "programs/slabpunch/model/model_document.h"
#include "programs/footings/model/footings_document.h"
#include "tools/tvxdump/json.h"

void tvx_strings_sectlab_link();
void tvx_strings_footings_link();

namespace {

using tvxjson::ParseError;
using tvxjson::Quote;
using tvxjson::Value;

// What the document's reader would have shown the user becomes the message.
class CollectingBoxes : public ITvxMessageBoxService {
 public:
  CollectingBoxes() : m_previous(TvxSetMessageBoxService(this)) {}
  ~CollectingBoxes() override { TvxSetMessageBoxService(m_previous); }
  CollectingBoxes(const CollectingBoxes&) = delete;
  CollectingBoxes& operator=(const CollectingBoxes&) = delete;
  int ShowMessageBox(const std::string& text, UINT type, UINT) override {
    if (!texts.empty()) texts += "; ";
    texts += text;
    return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : TvxDefaultMessageBoxAnswer(type);
  }
  std::string texts;

 private:
  ITvxMessageBoxService* m_previous;
};

// Reads documents of any module, norm and version.
class DumpApp : public CTvxDocumentApp {
 public:
  DumpApp() : m_previous(TvxSetDocumentApp(this)) { m_nDataVersion = INT_MAX; }
  ~DumpApp() override { TvxSetDocumentApp(m_previous); }
  DumpApp(const DumpApp&) = delete;
  DumpApp& operator=(const DumpApp&) = delete;
  bool IsModule(int) const override { return true; }

 private:
  CTvxDocumentApp* m_previous;
};

// The calculation of a beam program's document: its calculation request.
int CalculateBeam(CTvxDocument& doc) {
  CStatBjelkTvxRec* run = CStatBjelkTvxRec::FromObject(doc.GetRootRecord());
  CTvxRecordList* requests = run ? run->GetModelList(TEK_LIST_CALC_REQUEST) : nullptr;
  auto* request = requests ? DynamicDowncast<CStaBjeBerRec>(requests->GetRecord(0)) : nullptr;
  return request ? request->RunCalculation() : 0;
}

// A beam calculates once it has supports, spans, cross-sections, load
// cases and combinations.
bool BeamHasInput(CTvxDocument& doc) {
  CStatBjelkTvxRec* run = CStatBjelkTvxRec::FromObject(doc.GetRootRecord());
  return run && run->HasCalculationInput();
}

// A sectlab calculation: the checks its calculation choices ask for.
int CalculateSection(CTvxDocument& doc) {
  CKolmiru1TvxRec* root = CKolmiru1TvxRec::FromObject(doc.GetRootRecord());
  return root ? SectRunCalculation(*root) : 0;
}

// A section calculates once its element type is one of the eight.
bool SectionHasInput(CTvxDocument& doc) {
  CKolmiru1TvxRec* root = CKolmiru1TvxRec::FromObject(doc.GetRootRecord());
  return root && SectIsModelType(root->GetModelType());
}

// The punching calculation of a slabpunch document: state 1 when it ran through, else 0.
int CalculatePunching(CTvxDocument& doc) {
  auto* hvn = dynamic_cast<CHvnDocument*>(&doc);
  return hvn ? GjenRunCalculation(*hvn) : 0;
}

bool PunchingHasInput(CTvxDocument& doc) { return GjenHasInput(DynamicDowncast<CTvxGjennomKjor>(doc.GetRootRecord())); }

// A footings calculation: the options record's steps, as the program runs them.
int CalculateFootings(CTvxDocument& doc) {
  auto* root = DynamicDowncast<CTvxRarovaKjor>(doc.GetRootRecord());
  return root ? root->RunCalculation() : 0;
}

bool FootingsHasInput(CTvxDocument& doc) { return GeoHasInput(DynamicDowncast<CTvxRarovaKjor>(doc.GetRootRecord())); }

struct ModuleEntry {
  int moduleId;
  int dataVersion;  // the program's: what it reads as current when it calculates
  const CRuntimeClass* rootClass;
  int (*calculate)(CTvxDocument&);
  bool (*hasInput)(CTvxDocument&);
  // The program's texts of the warnings a calculation shows once per document.
  UINT (*warning)(UINT bit, int index);
  // Enters the program's own string table (none: its texts are shared), for
  // the boxes of the calculation and of its input check, which names a value
  // by its form and label; only as the calculation starts, since they stand
  // in for texts of the same ids that other programs have.
  void (*texts)() = nullptr;
};

const ModuleEntry* FindModule(int moduleId) {
  static const ModuleEntry kModules[] = {
      {19, 623, RUNTIME_CLASS(CStatBjelkTvxRec), &CalculateBeam, &BeamHasInput, nullptr},  // spanframe
      // rcgirder: its whole calculation, as the choices of list 1211 ask
      {RCG_MODULE_ID, RCG_DATA_VERSION, RUNTIME_CLASS(CBetBjelkeTvxRec), &CalculateBeam, &BeamHasInput,
       &RcgWarningMessageId},
      {SECT_MODULE_ID, SECT_DATA_VERSION, RUNTIME_CLASS(CKolmiru1TvxRec), &CalculateSection, &SectionHasInput,
       &SectWarningMessageId, &tvx_strings_sectlab_link},  // sectlab
      {kGjenModuleId, kGjenDataVersion, RUNTIME_CLASS(CTvxGjennomKjor), &CalculatePunching, &PunchingHasInput,
       &GjenWarningMessageId},  // slabpunch
      {GEO_MODULE_ID, GEO_DATA_VERSION, RUNTIME_CLASS(CTvxRarovaKjor), &CalculateFootings, &FootingsHasInput,
       &GeoWarningMessageId, &tvx_strings_footings_link},  // footings
  };
  for (const ModuleEntry& entry : kModules)
    if (entry.moduleId == moduleId) return &entry;
  return nullptr;
}

class DumpDocument : public CHvnDocument {
 public:
  DumpDocument() { m_bCheckModule = 0; }

  // The program's calculation, as its document runs it: no undo step leads
  // back into a run, and the result bits join the calculation state.
  bool HasInput() override {
    const ModuleEntry* module = FindModule(GetModuleId());
    return module && module->hasInput(*this);
  }
  int RunCalculation() override {
    const ModuleEntry* module = FindModule(GetModuleId());
    if (!module || !HasInput()) return 0;
    if (CTvxUndoList* undo = GetUndoList()) undo->Clear();
    const int result = module->calculate(*this);
    AddCalcState(result);
    return result;
  }
  void AfterCalculation(int result) override { m_result = result; }
  // The warnings the program shows once per document reach the boxes (and
  // so standard error) with the program's own texts.
  UINT GetWarningMessageId(UINT bit, int index) override {
    const ModuleEntry* module = FindModule(GetModuleId());
    return module && module->warning ? module->warning(bit, index) : 0;
  }
  // What the program's open does after reading: the root resolves its
  // pointers and brings its tree up to date (face flags, kept records).
  void OpenAsTheProgramDoes(const std::string& path) {
    CTvxDocumentModeScope mode(TVX_MODE_OPENING);
    const int state = GetCalcState();
    RootOnOpenDocument(path);
    m_nCalcState = state;
  }

  int m_result = 0;
};

// Every box of a calculation goes to standard error with the answer given:
// OK, or Yes to a question.
class PrintingBoxes : public ITvxMessageBoxService {
 public:
  explicit PrintingBoxes(bool print = true) : m_previous(TvxSetMessageBoxService(this)), m_print(print) {}
  ~PrintingBoxes() override { TvxSetMessageBoxService(m_previous); }
  PrintingBoxes(const PrintingBoxes&) = delete;
  PrintingBoxes& operator=(const PrintingBoxes&) = delete;
  int ShowMessageBox(const std::string& text, UINT type, UINT) override {
    const UINT buttons = type & MB_TYPEMASK;
    const bool question = buttons == MB_YESNO || buttons == MB_YESNOCANCEL;
    if (m_print) std::fprintf(stderr, "%s [%s]\n", text.c_str(), question ? "Ja" : "OK");
    // An error box is a step of the calculation that stopped it (a warning
    // carries the exclamation mark and lets the run go on).
    if ((type & MB_ICONMASK) == MB_ICONERROR && m_firstError.empty()) m_firstError = text.empty() ? "?" : text;
    return question ? IDYES : TvxDefaultMessageBoxAnswer(type);
  }
  // The text of the first error box, empty when none was shown.
  const std::string& FirstError() const { return m_firstError; }

 private:
  ITvxMessageBoxService* m_previous;
  bool m_print;
  std::string m_firstError;
};

const char* CauseName(int cause) {
  switch (cause) {
    case CArchiveException::endOfFile: return "the file ends early";
    case CArchiveException::badIndex: return "a damaged object tag or a value out of range";
    case CArchiveException::badClass: return "an unknown class or an object of the wrong kind";
    case CArchiveException::badSchema: return "a version this program cannot read";
    default: return "an archive error";
  }
}

const char* KindName(int kind) {
  static const char* const kNames[] = {"byte", "bool", "int", "long", "float", "double", "string", "time", "pointer"};
  return kind >= 0 && kind <= 8 ? kNames[kind] : "unknown";
}

using PathMap = std::unordered_map<const CTvxRecord*, std::string>;

void MapPaths(CTvxRecord* record, const std::string& path, PathMap& out) {
  out[record] = path;
  const auto& lists = record->GetChildLists();
  std::string child;
  for (size_t i = 0; i < lists.size(); ++i) {
    if (!lists[i]) continue;
    size_t j = 0;
    for (CTvxRecord* record : lists[i]->Records()) {
      child.assign(path).append("/").append(std::to_string(i)).append("/").append(std::to_string(j++));
      MapPaths(record, child, out);
    }
  }
}

// The JSON text put straight into a buffer that goes to the stream when full,
// without a string made per value.
class JsonOut {
 public:
  explicit JsonOut(std::ostream& out) : m_out(out) { m_buffer.reserve(kSize); }
  ~JsonOut() { Flush(); }
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  JsonOut& operator<<(std::string_view text) {
    m_buffer.append(text);
    if (m_buffer.size() >= kSize) Flush();
    return *this;
  }
  JsonOut& operator<<(char c) {
    m_buffer.push_back(c);
    return *this;
  }
  void Int(long long value) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    *this << std::string_view(buf, static_cast<size_t>(end - buf));
  }
  void Pad(int count) { m_buffer.append(static_cast<size_t>(count), ' '); }
  void Real(double value, int digits) {
    if (std::isnan(value)) {
      *this << "\"nan\"";
      return;
    }
    if (std::isinf(value)) {
      *this << (value > 0 ? "\"inf\"" : "\"-inf\"");
      return;
    }
    // A whole number of fewer digits than asked for prints as itself
    // ("%g" of -0 keeps its sign); a third of a calculated beam's values
    // are zero.
    if (digits >= 9 && value == std::trunc(value) && std::fabs(value) < 1e9) {
      if (value == 0 && std::signbit(value)) *this << '-';
      Int(static_cast<long long>(value));
      *this << ".0";
      return;
    }
    // As "%.*g" gives it in the C locale.
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits).ptr;
    const std::string_view text(buf, static_cast<size_t>(end - buf));
    *this << text;
    // A JSON reader must not take a whole float for an integer.
    if (text.find_first_of(".eE") == std::string_view::npos) *this << ".0";
  }
  // As tvxjson::Quote writes it.
  void Quoted(std::string_view utf8) {
    m_buffer.push_back('"');
    for (char c : utf8) {
      switch (c) {
        case '"': m_buffer.append("\\\""); break;
        case '\\': m_buffer.append("\\\\"); break;
        case '\n': m_buffer.append("\\n"); break;
        case '\r': m_buffer.append("\\r"); break;
        case '\t': m_buffer.append("\\t"); break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            m_buffer.append(buf);
          } else {
            m_buffer.push_back(c);
          }
      }
    }
    m_buffer.push_back('"');
    if (m_buffer.size() >= kSize) Flush();
  }
  void Flush() {
    m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_buffer.clear();
  }

 private:
  static constexpr size_t kSize = 1 << 16;
  std::ostream& m_out;
  std::string m_buffer;
};

class Writer {
 public:
  Writer(const PathMap& paths, JsonOut& out) : m_paths(paths), m_out(out) {}

  void Record(CTvxRecord* record, int indent) {
    JsonOut& out = m_out;
    out << "{\n";
    out.Pad(indent);
    out << "  \"class\": ";
    out.Quoted(record->GetRuntimeClass()->m_lpszClassName);
    out << ",\n";
    out.Pad(indent);
    out << "  \"columns\": [";
    CTvxRecordInfo* info = record->GetRecordInfo();
    bool first = true;
    for (const auto& [id, kind] : ColumnsOf(info)) {
      out << (first ? "\n" : ",\n");
      first = false;
      out.Pad(indent);
      out << "    {\"id\": ";
      out.Int(id);
      out << ", \"kind\": \"" << KindName(kind) << "\", \"value\": ";
      Column(record, info, id, kind);
      out << '}';
    }
    CloseArray(first, indent, "  ", "],\n");
    // What a record stores after its columns.
    if (auto* data = DynamicDowncast<CKGenArmTvxRec>(record)) {
      out.Pad(indent);
      out << "  \"slab\": " << (data->IsSlab() ? "1" : "0") << ",\n";
    }
    out.Pad(indent);
    out << "  \"lists\": [";
    first = true;
    for (CTvxRecordList* list : record->GetChildLists()) {
      if (!list) continue;
      out << (first ? "\n" : ",\n");
      first = false;
      out.Pad(indent);
      out << "    {\"max\": ";
      out.Int(list->GetMaxCount());
      out << ", \"records\": [";
      bool firstRecord = true;
      for (CTvxRecord* child : list->Records()) {
        out << (firstRecord ? "\n" : ",\n");
        firstRecord = false;
        out.Pad(indent + 6);
        Record(child, indent + 6);
      }
      CloseArray(firstRecord, indent, "    ", "]}");
    }
    CloseArray(first, indent, "  ", "]\n");
    out.Pad(indent);
    out << '}';
  }

 private:
  // The end of an array: right after its "[" when it is empty, else on a line
  // of its own, indented by `lead`.
  void CloseArray(bool empty, int indent, std::string_view lead, std::string_view close) {
    if (!empty) {
      m_out << '\n';
      m_out.Pad(indent);
      m_out << lead;
    }
    m_out << close;
  }

  // The columns of a record class by id with their kinds, found once per class.
  const std::vector<std::pair<WORD, int>>& ColumnsOf(CTvxRecordInfo* info) {
    auto [it, added] = m_columns.try_emplace(info);
    if (added)
      for (WORD id : info->GetMapOrder()) it->second.emplace_back(id, info->FindColumn(id)->GetType());
    return it->second;
  }

  void Column(CTvxRecord* record, CTvxRecordInfo* info, int id, int kind) {
    void* data = TvxColumnAddress(record, info, id);
    switch (kind) {
      case TVX_COL_BYTE: m_out.Int(*static_cast<BYTE*>(data)); return;
      case TVX_COL_BOOL:
      case TVX_COL_INT: m_out.Int(*static_cast<int*>(data)); return;
      case TVX_COL_LONG: m_out.Int(*static_cast<LONG*>(data)); return;
      case TVX_COL_FLOAT: m_out.Real(*static_cast<float*>(data), 9); return;
      case TVX_COL_DOUBLE: m_out.Real(*static_cast<double*>(data), 17); return;
      case TVX_COL_STRING: m_out.Quoted(*static_cast<std::string*>(data)); return;
      case TVX_COL_TIME: m_out.Int(static_cast<long long>(static_cast<CTime*>(data)->GetTime())); return;
      case TVX_COL_PTR: {
        auto* ptr = static_cast<CTvxRecordPtr*>(data);
        auto it = ptr->m_pTarget ? m_paths.find(ptr->m_pTarget) : m_paths.end();
        m_out << "{\"target\": ";
        if (it == m_paths.end())
          m_out << "null";
        else
          m_out.Quoted(it->second);
        m_out << ", \"index\": ";
        m_out.Int(ptr->m_nStoredIndex);
        m_out << '}';
        return;
      }
      default: m_out << "null"; return;
    }
  }

  const PathMap& m_paths;
  JsonOut& m_out;
  std::unordered_map<CTvxRecordInfo*, std::vector<std::pair<WORD, int>>> m_columns;
};

// ---- building a tree from JSON

struct PendingPtr {
  CTvxRecord* record;
  int column;
  std::string target;
};

CTvxRecord* CreateRecord(const Value& json) {
  const std::string& name = json.Member("class", "a record's class").AsString("a record's class");
  const CRuntimeClass* cls = CRuntimeClass::FromName(name);
  if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CTvxRecord)) || !cls->m_pfnCreateObject)
    throw ParseError("unknown record class " + name);
  CObject* object = cls->CreateObject();
  auto* record = DynamicDowncast<CTvxRecord>(object);
  if (!record) {
    delete object;
    throw ParseError("unknown record class " + name);
  }
  return record;
}

double RealValue(const Value& v, const char* what) {
  if (v.kind == Value::Kind::string) {
    if (v.text == "nan") return std::nan("");
    if (v.text == "inf") return HUGE_VAL;
    if (v.text == "-inf") return -HUGE_VAL;
  }
  return v.AsNumber(what);
}

std::int64_t IntIn(const Value& v, std::int64_t low, std::int64_t high, const char* what) {
  const std::int64_t n = v.AsInt(what);
  if (n < low || n > high) throw ParseError(std::string(what) + " is out of range");
  return n;
}

void FillRecord(CTvxRecord* record, const Value& json, const std::string& path,
                std::map<std::string, CTvxRecord*>& paths, std::vector<PendingPtr>& pointers) {
  paths[path] = record;
  if (record->NeedsChildLists()) record->CreateChildLists();
  CTvxRecordInfo* info = record->GetRecordInfo();
  if (const Value* columns = json.Find("columns")) {
    for (const Value& c : columns->items) {
      const int id = static_cast<int>(IntIn(c.Member("id", "a column id"), 0, 0xFFFF, "a column id"));
      const CTvxColInfo* col = info->FindColumn(id);
      if (!col) throw ParseError("record " + path + " has no column " + std::to_string(id));
      const Value& v = c.Member("value", "a column value");
      void* data = TvxColumnAddress(record, info, id);
      switch (col->GetType()) {
        case TVX_COL_BYTE: *static_cast<BYTE*>(data) = static_cast<BYTE>(IntIn(v, 0, 255, "a byte")); break;
        case TVX_COL_BOOL:
        case TVX_COL_INT: *static_cast<int*>(data) = static_cast<int>(IntIn(v, INT_MIN, INT_MAX, "an int")); break;
        case TVX_COL_LONG: *static_cast<LONG*>(data) = static_cast<LONG>(IntIn(v, INT_MIN, INT_MAX, "a long")); break;
        case TVX_COL_FLOAT: *static_cast<float*>(data) = static_cast<float>(RealValue(v, "a float")); break;
        case TVX_COL_DOUBLE: *static_cast<double*>(data) = RealValue(v, "a double"); break;
        case TVX_COL_STRING: *static_cast<std::string*>(data) = v.AsString("a string"); break;
        case TVX_COL_TIME: *static_cast<CTime*>(data) = CTime(IntIn(v, 0, UINT32_MAX, "a time")); break;
        case TVX_COL_PTR: {
          auto* ptr = static_cast<CTvxRecordPtr*>(data);
          ptr->m_nStoredIndex =
              static_cast<int>(IntIn(v.Member("index", "a pointer's index"), INT_MIN, INT_MAX, "a pointer's index"));
          const Value& target = v.Member("target", "a pointer's target");
          if (!target.IsNull()) pointers.push_back({record, id, target.AsString("a pointer's target")});
          break;
        }
        default: break;
      }
    }
  }
  if (const Value* slab = json.Find("slab"))
    if (auto* data = DynamicDowncast<CKGenArmTvxRec>(record))
      data->SetSlabFlag(static_cast<int>(IntIn(*slab, 0, 1, "the slab flag")));
  if (const Value* lists = json.Find("lists")) {
    const auto& children = record->GetChildLists();
    if (lists->items.size() > children.size())
      throw ParseError("record " + path + " has " + std::to_string(children.size()) + " child lists");
    for (size_t i = 0; i < lists->items.size(); ++i) {
      const Value& l = lists->items[i];
      CTvxRecordList* list = children[i];
      if (!list) continue;
      if (const Value* max = l.Find("max"))
        list->SetMaxCount(static_cast<int>(IntIn(*max, INT_MIN, INT_MAX, "a maximum")));
      if (const Value* records = l.Find("records")) {
        for (size_t j = 0; j < records->items.size(); ++j) {
          // As a reader does: the record is read whole, with its own lists,
          // before it joins its list, so that joining adds nothing to it.
          std::unique_ptr<CTvxRecord> child(CreateRecord(records->items[j]));
          child->SetDocument(list->GetDocument());
          child->SetInitialValues();
          FillRecord(child.get(), records->items[j], path + "/" + std::to_string(i) + "/" + std::to_string(j), paths,
                     pointers);
          CTvxDocumentModeScope restoring(TVX_MODE_RESTORING);
          list->Append(child.release(), 0, nullptr);
        }
      }
    }
  }
}

}  // namespace

namespace {

// The root class named, or the one of the file's module when none is named.
const CRuntimeClass* ChooseRootClass(const std::string& path, const std::string& rootClass, std::string& error) {
  std::string name = rootClass;
  if (name.empty()) {
    int moduleId = 0;
    const ModuleEntry* module = TvxReadModuleId(path, moduleId) ? FindModule(moduleId) : nullptr;
    if (module) return module->rootClass;
    name = TVX_DUMP_DEFAULT_ROOT;
  }
  const CRuntimeClass* cls = CRuntimeClass::FromName(name);
  if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CTvxRecord)) || !cls->m_pfnCreateObject) {
    error = "unknown root record class " + name;
    return nullptr;
  }
  return cls;
}

bool LoadDocument(DumpDocument& doc, const std::string& path, const std::string& rootClass, std::string& error) {
  CollectingBoxes boxes;
  const CRuntimeClass* cls = ChooseRootClass(path, rootClass, error);
  if (!cls) return false;
  doc.SetRootRecord(static_cast<CTvxRecord*>(cls->CreateObject()));
  CFile file;
  CFileException fileError;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &fileError)) {
    error = path + ": cannot be opened (" + std::strerror(static_cast<int>(fileError.m_lOsError)) + ")";
    return false;
  }
  try {
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = &doc;
    ar.m_strFileName = path;
    CTvxDocumentModeScope mode(TVX_MODE_OPENING);
    doc.Serialize(ar);
    const auto remaining = ar.GetBytesRemaining();
    if (remaining && *remaining != 0) throw CArchiveException(CArchiveException::genericException, path);
    ar.Close();
  } catch (const CUserException&) {
    error = path + ": " + (boxes.texts.empty() ? std::string("not a document") : boxes.texts);
    return false;
  } catch (const CArchiveException& e) {
    error = path + ": damaged document: " +
            (e.m_cause == CArchiveException::genericException ? std::string("data after the record tree")
                                                              : CauseName(e.m_cause));
    if (!boxes.texts.empty()) error += " (" + boxes.texts + ")";
    return false;
  } catch (const CFileException& e) {
    error = path + ": cannot be read (" + std::strerror(static_cast<int>(e.m_lOsError)) + ")";
    return false;
  } catch (const CException&) {
    error = path + ": cannot be read";
    return false;
  }
  return true;
}

void DocumentJson(DumpDocument& doc, std::ostream& stream) {
  PathMap paths;
  MapPaths(doc.GetRootRecord(), "", paths);
  JsonOut out(stream);
  auto header = [&out](const char* name, long long value) {
    out << "    \"" << name << "\": ";
    out.Int(value);
    out << ",\n";
  };
  auto text = [&out](const char* name, const std::string& value, const char* after) {
    out << "    \"" << name << "\": ";
    out.Quoted(value);
    out << after;
  };
  out << "{\n  \"header\": {\n";
  header("versionWord", doc.GetFileVersionWord());
  header("dataVersion", doc.GetFileVersion());
  text("signature", doc.GetSignature(), ",\n");
  header("module", doc.GetModuleId());
  header("norm", doc.GetNormId());
  header("language", doc.GetLanguageId());
  header("created", static_cast<long long>(doc.GetCreatedTime().GetTime()));
  text("createdBy", doc.GetCreatedUser(), ",\n");
  header("saved", static_cast<long long>(doc.GetSavedTime().GetTime()));
  text("savedBy", doc.GetSavedUser(), ",\n");
  text("content", doc.GetContentText(), "\n  },\n");
  out << "  \"calcState\": ";
  out.Int(doc.GetCalcState());
  out << ",\n  \"root\": ";
  Writer(paths, out).Record(doc.GetRootRecord(), 2);
  out << "\n}\n";
}

// Closes the document's tree as a closing document does.
struct ClosingScope {
  explicit ClosingScope(DumpDocument& doc) : m_doc(doc) {}
  ~ClosingScope() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    m_doc.SetRootRecord(nullptr);
  }
  DumpDocument& m_doc;
};

}  // namespace

const char* TvxRootClassForModule(int moduleId) {
  const ModuleEntry* module = FindModule(moduleId);
  return module ? module->rootClass->m_lpszClassName : nullptr;
}

bool TvxReadModuleId(const std::string& path, int& moduleId) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, nullptr)) return false;
  try {
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    std::int32_t versionWord = 0;
    std::string signature;
    ar >> versionWord >> signature;
    // Files of version 0 hold their ids in 16 bits.
    if (versionWord == TVX_FILE_VERSION_BASE) {
      std::int16_t module = 0;
      ar >> module;
      moduleId = module;
    } else {
      std::int32_t module = 0;
      ar >> module;
      moduleId = module;
    }
    return true;
  } catch (const CException&) {
    return false;
  }
}

bool TvxDumpDocument(const std::string& path, const std::string& rootClass, std::ostream& json, std::string& error) {
  DumpApp app;
  DumpDocument doc;
  ClosingScope closing(doc);
  if (!LoadDocument(doc, path, rootClass, error)) return false;
  DocumentJson(doc, json);
  return true;
}

bool TvxDumpDocument(const std::string& path, const std::string& rootClass, std::string& json, std::string& error) {
  std::ostringstream out;
  const bool ok = TvxDumpDocument(path, rootClass, out, error);
  json = std::move(out).str();
  return ok;
}

bool TvxCalcDocument(const std::string& path, const std::string& rootClass, std::string& json, std::string& error) {
  std::ostringstream out;
  const bool ok = TvxCalcDocument(path, rootClass, out, error);
  json = std::move(out).str();
  return ok;
}

namespace {
// The road of TvxCalcDocument; the hooks see the tree before and after the
// run, and `json` (when given) takes the document as the run left it.
bool CalcDocument(const std::string& path, const std::string& rootClass, const TvxCalcHooks& hooks, std::ostream* json,
                  std::string& error) {
  DumpApp app;
  // The document is read as its program reads it: with the program's data
  // version, so that no record takes the file for an older one.
  int moduleId = 0;
  if (TvxReadModuleId(path, moduleId))
    if (const ModuleEntry* module = FindModule(moduleId)) app.m_nDataVersion = module->dataVersion;
  DumpDocument doc;
  ClosingScope closing(doc);
  if (!LoadDocument(doc, path, rootClass, error)) return false;
  const ModuleEntry* module = FindModule(doc.GetModuleId());
  if (!module) {
    error = path + ": no calculation is known for module " + std::to_string(doc.GetModuleId());
    return false;
  }
  doc.OpenAsTheProgramDoes(path);
  // The program offers its calculate command only for complete input.
  if (!doc.HasInput()) {
    if (json) DocumentJson(doc, *json);
    error = path + ": the document lacks input a calculation needs";
    return false;
  }
  if (hooks.before && doc.GetRootRecord()) hooks.before(*doc.GetRootRecord());
  if (module->texts) module->texts();
  std::string stopped;
  {
    PrintingBoxes boxes(json != nullptr);
    doc.OnCalculate();
    stopped = boxes.FirstError();
  }
  if (hooks.after && doc.GetRootRecord()) hooks.after(*doc.GetRootRecord());
  if (json) DocumentJson(doc, *json);
  // The reason on one line: the box's lines joined.
  std::replace(stopped.begin(), stopped.end(), '\n', ' ');
  if (doc.m_result == 0) {
    error = path + ": the calculation gave no results" + (stopped.empty() ? "" : ": " + stopped);
    return false;
  }
  if (!stopped.empty()) {
    error = path + ": the calculation stopped before its end: " + stopped;
    return false;
  }
  return true;
}
}  // namespace

bool TvxCalcDocument(const std::string& path, const std::string& rootClass, std::ostream& json, std::string& error) {
  return CalcDocument(path, rootClass, {}, &json, error);
}

bool TvxCalcDocumentWith(const std::string& path, const TvxCalcHooks& hooks, std::string& error) {
  return CalcDocument(path, "", hooks, nullptr, error);
}

namespace {

// A new file beside `target` that only this process knows of, with the
// permissions of the file it is to replace (of a new file of the user when
// there is none); removed unless kept.
class SiblingTempFile {
 public:
  explicit SiblingTempFile(const std::string& target) : m_path(target + ".XXXXXX") {
    const int fd = ::mkstemp(m_path.data());
    if (fd < 0) {
      m_error = errno;
      m_path.clear();
      return;
    }
    struct stat old {};
    mode_t mode;
    if (::stat(target.c_str(), &old) == 0) {
      mode = old.st_mode & 07777;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    ::close(fd);
  }
  ~SiblingTempFile() {
    if (!m_path.empty()) std::remove(m_path.c_str());
  }
  SiblingTempFile(const SiblingTempFile&) = delete;
  SiblingTempFile& operator=(const SiblingTempFile&) = delete;

  const std::string& Path() const { return m_path; }
  int Error() const { return m_error; }
  // Moves the file over the target; false (errno set) when that fails.
  bool ReplaceTarget(const std::string& target) {
    if (std::rename(m_path.c_str(), target.c_str()) != 0) return false;
    m_path.clear();
    return true;
  }

 private:
  std::string m_path;
  int m_error = 0;
};

// Whether the document may take the name: a new name or a regular file,
// never a device, FIFO, socket or folder; `why` says why not.
bool MayReplace(const std::string& target, std::string& why) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    why = std::strerror(errno);
    return false;
  }
  if (S_ISREG(st.st_mode)) return true;
  why = S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file; only a file or a new name is written";
  return false;
}

}  // namespace

bool TvxWriteDocument(const std::string& json, const std::string& path, std::string& error) {
  // The tree is built inside a document, as a document's reader builds it:
  // its records find their run record and the lists it makes for them.
  DumpApp app;
  DumpDocument owner;
  ClosingScope closing(owner);
  std::string rootClass;
  // The file is written beside the target and takes its place only when it
  // reads back whole: a failure leaves an existing document as it was. A link
  // keeps pointing at the document it names.
  std::string target = path;
  std::error_code linkError;
  if (std::filesystem::is_symlink(path, linkError)) {
    if (!std::filesystem::exists(path, linkError)) {
      error = path + ": is a link to nothing; only a file or a new name is written";
      return false;
    }
    const auto resolved = std::filesystem::weakly_canonical(path, linkError);
    if (!linkError) target = resolved.string();
  }
  if (std::string why; !MayReplace(target, why)) {
    error = path + ": " + why;
    return false;
  }
  std::unique_ptr<SiblingTempFile> temp;
  try {
    const Value doc = tvxjson::Parse(json);
    const Value& header = doc.Member("header", "the header");
    const auto i32 = [&](const char* name) {
      return static_cast<std::int32_t>(IntIn(header.Member(name, name), INT_MIN, INT_MAX, name));
    };
    const auto u32 = [&](const char* name) {
      return static_cast<std::uint32_t>(IntIn(header.Member(name, name), 0, UINT32_MAX, name));
    };
    const auto text = [&](const char* name) -> const std::string& { return header.Member(name, name).AsString(name); };
    const std::int32_t state = static_cast<std::int32_t>(
        IntIn(doc.Member("calcState", "the calculation state"), INT_MIN, INT_MAX, "the calculation state"));
    // A file of version 0 holds 16-bit ids and values; what we write is 32-bit.
    if (i32("versionWord") == TVX_FILE_VERSION_BASE)
      throw ParseError("a document of version 0 cannot be written; give the header a later version word");

    const Value& rootJson = doc.Member("root", "the root record");
    CTvxRecord* root = CreateRecord(rootJson);
    owner.SetRootRecord(root);
    rootClass = root->GetRuntimeClass()->m_lpszClassName;
    // Columns the JSON leaves out keep the values a new record starts with.
    root->SetInitialValues();
    std::map<std::string, CTvxRecord*> paths;
    std::vector<PendingPtr> pointers;
    {
      CTvxDocumentModeScope mode(TVX_MODE_OPENING);
      FillRecord(root, rootJson, "", paths, pointers);
    }
    for (const PendingPtr& p : pointers) {
      auto it = paths.find(p.target);
      if (it == paths.end()) throw ParseError("pointer to " + p.target + ", which is no record of the tree");
      auto* ptr = static_cast<CTvxRecordPtr*>(p.record->GetColumnData(p.column));
      const int index = ptr->m_nStoredIndex;
      p.record->StorePtr(it->second, p.column);
      ptr->m_nStoredIndex = index;
    }

    // Every header field is checked before the file is made.
    const std::int32_t versionWord = i32("versionWord"), module = i32("module"), norm = i32("norm"),
                       language = i32("language");
    const std::string& signature = text("signature");
    const CTime created(u32("created")), saved(u32("saved"));
    const std::string &createdBy = text("createdBy"), &savedBy = text("savedBy"), &content = text("content");

    temp = std::make_unique<SiblingTempFile>(target);
    if (temp->Path().empty()) throw CFileException(CFileException::CauseFromErrno(temp->Error()), temp->Error(), path);
    CFile file(temp->Path(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << versionWord << std::string_view(signature) << module << norm << language;
    ar << created << std::string_view(createdBy);
    ar << saved << std::string_view(savedBy);
    ar << std::string_view(content) << state;
    root->Serialize(ar);
    ar.Close();
    file.Close();
  } catch (const ParseError& e) {
    error = e.what();
    return false;
  } catch (const CFileException& e) {
    error = path + ": cannot be written (" + std::strerror(static_cast<int>(e.m_lOsError)) + ")";
    return false;
  } catch (const CException&) {
    error = path + ": cannot be written";
    return false;
  }
  // Records are written in their current form, but the header's version
  // tells the reader which form to expect: an older one would read the tree
  // otherwise. A file that does not read back whole is not left behind.
  DumpDocument check;
  ClosingScope checkClosing(check);
  std::string readError;
  if (!LoadDocument(check, temp->Path(), rootClass, readError)) {
    if (readError.rfind(temp->Path(), 0) == 0) readError = path + readError.substr(temp->Path().size());
    error = path + ": would not read back under its header's version (" + readError + ")";
    return false;
  }
  // Checked again: the name may have changed hands while the file was written.
  if (std::string why; !MayReplace(target, why)) {
    error = path + ": " + why;
    return false;
  }
  if (!temp->ReplaceTarget(target)) {
    error = path + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}
