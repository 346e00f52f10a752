#pragma once
// The input model of the continuous beam as the user edits it: nodes with
// their supports, the column geometries that make spring supports, the
// cross-section geometries, the statics material, the span list and the two
// administrators that give every span and every result section its child
// records. The beam's run record (beam_run_record.h) keeps the chain of spans
// and nodes consistent.
#include <memory>
#include <string>
#include <vector>

#include "engine/statics/beam_load_formulas.h"
#include "engine/statics/elements.h"
#include "engine/statics/loads.h"

class CStatBjelkTvxRec;

// Whether a value is one of the support types (a damaged file may hold others).
inline bool BeamIsSupportType(int type) { return type >= BEAM_SUPPORT_CANTILEVER && type <= BEAM_SUPPORT_CLAMPED; }

// Model types of the beam run record (column 14).
enum BeamModelType : int {
  BEAM_MODEL_STATICS = 0,
  BEAM_MODEL_CONCRETE_BEAM = 1,
  BEAM_MODEL_CONCRETE_SLAB = 2,
  BEAM_MODEL_DRAWINGS = 3,
};

// Column shapes (column 1 of a column geometry).
enum BeamColumnShape : int {
  BEAM_COLUMN_RECTANGULAR = 0,
  BEAM_COLUMN_CIRCULAR = 1,
  BEAM_COLUMN_WALL = 2,
  BEAM_COLUMN_GENERAL = 3,
};

// String ids of the model's messages and questions.
enum BeamModelText : UINT {
  IDS_BEAM_NODE_WITHOUT_SPAN = 1808,
  IDS_BEAM_COLUMN_SUPPORT_WITHOUT_ID = 1809,
  IDS_BEAM_INTERIOR_SUPPORT_REFUSED = 5171,
  IDS_BEAM_SECTION_IN_USE = 2576,
  IDS_BEAM_SPAN_HAS_LOADS = 2577,
  IDS_BEAM_COLUMN_IN_USE = 2582,
  // The line under a deletion question that names what it deletes.
  IDS_BEAM_NAMED_SPANS = 2584,       // "Felt: %s"
  IDS_BEAM_NAMED_SPAN_LOADS = 2585,  // "Felt %i: %s"
  IDS_BEAM_NAMED_SUPPORTS = 2586,    // "Opplegg: %s"
  IDS_BEAM_COLUMN_NAME_DEFAULT = 1870,
  IDS_BEAM_SECTION_NAME_DEFAULT = 1871,
  IDS_BEAM_SUPPORT_TYPE_FIRST = 1043,
  // The framework's text for a damaged file: "Ugyldig fil format."
  IDS_BEAM_SUPPORT_TYPE_DAMAGED = 27365,
};

// Second moment of a column section: b h^3/12, pi (D^4 - Di^4)/64, a 1000 mm
// strip of wall 1000 h^3/12, or the entered value for a general shape.
double BeamColumnSecondMoment(int shape, double b, double h, double outer, double inner, double entered);
// Rotational stiffness of a column with far-end fixity ks (0 pinned, 1
// clamped): 12/(4 - ks) E I / L, from 3EI/L to 4EI/L.
double BeamColumnRotationalStiffness(double ks, double modulus, double secondMoment, double length);

// A column geometry (list 1235).
class CSoylOpplTvxElem : public CTvxElemData {
  TVX_DECLARE_SERIAL(CSoylOpplTvxElem)
 public:
  // On the clipboard under the beam's formats (beam_clipboard.h).
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  bool CanCutData() override;
  enum Column {
    colName = 0,
    colShape = 1,
    colLength = 2,
    colSecondMoment = 3,
    colFixity = 4,
    colModulus = 5,
    colWidth = 6,
    colDepth = 7,
    colOuterDiameter = 8,
    colInnerDiameter = 9,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  // Nodes that use the column are asked about first (2582).
  bool CanBeRemoved(int index, DWORD flags, CObject* sender) override;

  virtual void CopyToArchive(CArchive& /*ar*/) {}
  virtual void PasteFromArchive(CArchive& /*ar*/) {}
  // Writes the second moment of the shape into column 3.
  virtual void CalcSecondMoment();
  virtual void Print(CObject* /*printFile*/) {}

  double GetRotationalStiffness() const;

  std::string m_name;
  int m_shape = BEAM_COLUMN_GENERAL;
  float m_length = 2500;
  float m_secondMoment = 6.75e8f;
  float m_fixity = 0;
  float m_modulus = 20000;
  float m_width = 300;
  float m_depth = 300;
  float m_outerDiameter = 300;
  float m_innerDiameter = 0;

 private:
  // The shape the run record's model type allows.
  void FitShapeToModel();
};

// A node with its support (list 115).
class CKnuteOpplKBElem : public CKnuteOpplElem {
  TVX_DECLARE_SERIAL(CKnuteOpplKBElem)
 public:
  enum Column {
    colFlag3 = 3,
    colFlag4 = 4,
    colSpring = 5,
    colEccentricity = 6,
    colWidth = 7,
    colType = 8,
    colSpanRight = 9,
    colColumnAbove = 10,
    colColumnBelow = 11,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;

  int GetSupportType() override { return m_type; }
  // A support type read from a file must be one: the column is checked as it is read.
  bool IsLoadableVersion(DWORD& loadFlags) override;
  void AfterColumnRead(int column, CArchive& ar) override;
  // The beam's reaction and displacement records (beam_solver.cpp).
  CTvxRecord* CreateOwnRecord(int listId) override;
  // 5171, 1808, 1809, 1814 (a spring or column stiffness that is negative,
  // not finite, or for a column not positive) or 0.
  int CheckInput() override;

  // Spring column plus the columns' rotational stiffness for types 3 to 5.
  double GetSpringStiffness();
  // The total, and the shares of spring, column below and column above; the
  // shares are 0, 1, 0 when the total is not above 0.
  double GetStiffnessShares(double& spring, double& below, double& above);

  bool IsInterior() const;
  CStavTvxElem* GetSpanRight() { return DynamicDowncast<CStavTvxElem>(GetPtr(colSpanRight)); }
  CSoylOpplTvxElem* GetColumnAbove() { return DynamicDowncast<CSoylOpplTvxElem>(GetPtr(colColumnAbove)); }
  CSoylOpplTvxElem* GetColumnBelow() { return DynamicDowncast<CSoylOpplTvxElem>(GetPtr(colColumnBelow)); }

  int m_flag3 = 1;
  int m_flag4 = 0;
  float m_spring = 0;
  float m_eccentricity = 0;
  float m_width = 300;
  int m_type = BEAM_SUPPORT_FREE;
  CTvxRecordPtr m_spanRight;
  CTvxRecordPtr m_columnAbove;
  CTvxRecordPtr m_columnBelow;
};

// A cross-section geometry of the beam (list 112).
class CTGeomKBRec : public CTGeomTvxRec {
  TVX_DECLARE_SERIAL(CTGeomKBRec)
 public:
  // On the clipboard under the beam's formats (beam_clipboard.h).
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  bool CanCutData() override;
  enum Column { colArea = 2, colSecondMoment = 4 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  // Spans that use the geometry are asked about first (2576, naming them).
  bool CanBeRemoved(int index, DWORD flags, CObject* sender) override;

  float GetArea() const { return m_values[0]; }
  float GetSecondMoment() const { return m_values[2]; }
};

// The beam's statics material (list 114): E (column 1) and density (column 2).
class CGenMatKBRec : public CGenMatTvxRec {
  TVX_DECLARE_SERIAL(CGenMatKBRec)
 public:
  // On the clipboard under the beam's formats (beam_clipboard.h).
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  // The check of the material.
  int GetCalcState() override;
  virtual void Print(CObject* /*printFile*/) {}
};

// The beam's prismatic segment (list 121 of a span): a new geometry for the
// span changes its self-weight load.
class CStavAvsPrismKBRec : public CStavAvsPrismRec {
  TVX_DECLARE_SERIAL(CStavAvsPrismKBRec)
 public:
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  // The type of the geometry the segment had before its last change (-1 before any).
  int GetPreviousGeometryType() const { return m_nPreviousGeometryType; }

 private:
  int m_nPreviousGeometryType = -1;
};

// The span list (111).
class CStavKBList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CStavKBList)
 public:
  // A span removed by the user: the load cases ask first whether its loads
  // go too (2577); Cancel keeps the span.
  void RemoveAt(int index, DWORD flags, CObject* sender) override;
  // Several spans at once: the same question for each span in turn.
  void RemoveRange(int index, int count, DWORD flags, CObject* sender) override;
  // Under the section-force results (view 1) the spans are numbered items.
  CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view) override;

  virtual void PrintDeflections(CObject* /*printFile*/) {}
  virtual void PrintSpanForces(CObject* /*printFile*/) {}
  virtual void PrintSectionForces(CObject* /*printFile*/) {}
  virtual void HookA() {}
  virtual void HookB() {}
  // Asks 2576 once when a span uses the geometry at x = 0: Yes removes every
  // such span (answer 1), No none (1), Cancel nothing (0); 0 also when a
  // span stays because its load question was cancelled.
  virtual int RemoveSpansUsingGeometry(CTGeomTvxRec* geometry);

  // The span holding position x along the beam, with the position within it;
  // -1 (and local x = x) below 0 or past the last span.
  int FindSpanAt(float x, float& localX);
  // Gives the span its prismatic section, replacing it first by a span of the
  // geometry's type when the types differ.
  void SetSpanGeometry(int spanIndex, CTGeomTvxRec* geometry);

  // Tree image by view: 0 the main geometry's check, 1 statics and 2
  // deflections calculated.
  int GetViewCalcState(CObject* view) override;

  CTvxRecordList* m_pPrintSelection = nullptr;
};

// The cross-section geometries (112).
class CTverrGeomKBList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CTverrGeomKBList)
 public:
  // On the clipboard under the beam's formats (beam_clipboard.h).
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  virtual void PasteGeometry(CArchive& /*ar*/) {}
  // Appends a geometry of the model's type inside the undo action "Sett inn";
  // null when none was made.
  virtual CTGeomTvxRec* NewGeometry();
  // The check of the cross-sections.
  int GetCalcState() override;

  int m_nPendingType = -1;
};

// The nodes (115).
class CKnuteOpplKBList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CKnuteOpplKBList)
 public:
  // On the clipboard under the beam's formats (beam_clipboard.h).
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  virtual void PrintInput(CObject* /*printFile*/) {}
  virtual void HookA() {}
  virtual void HookB() {}
  virtual void PrintReactions(CObject* /*printFile*/) {}
  // Asks 2582 once when a node uses the column geometry; Yes makes those
  // nodes simple supports (answer 1), No leaves them (1), Cancel answers 0.
  virtual int ClearColumnGeometry(CSoylOpplTvxElem* column);
  // Tree image by view: 0 the main geometry's check, others statics calculated.
  int GetViewCalcState(CObject* view) override;
};

// The column geometries (1235).
class CSoyleGeomKBList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CSoyleGeomKBList)
 public:
  // On the clipboard under the beam's formats (beam_clipboard.h).
  bool CanCopyData() override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  // Column geometries have no check of their own.
  int GetCalcState() override;
};

// The result sections of a span (113).
class CTverrKBList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CTverrKBList)
 public:
  // Printed tables show the sections marked as shown (column 1).
  bool IsRowPrinted(int row, CTvxSpreadInfo* info) override;
  virtual void PrintSectionTable(CObject* /*printFile*/, CKombTvxRec* /*combination*/, int /*kind*/, int /*spanIndex*/,
                                 int& /*first*/) {}
};

// Gives each span its child lists and records and keeps new spans in the chain.
class CAppAdmKBStav : public CAppAdministrator {
  TVX_DECLARE_DYNAMIC(CAppAdmKBStav)
 public:
  void OnRecordUpdate(CTvxRecord* record, bool restoring) override;
  void OnRecordRemove(CTvxRecord* record, bool closing) override;
  void DescribeColumns(CTvxRecord* record, CTvxDataExchange& dx) override;
  CTvxRecord* CreateRecord(CTvxRecord* record, CTvxRecordList* list, int key, int column) override;
  CTvxRecordList* CreateList(CTvxRecord* record, int listId) override;
  int OnFieldChanged(CTvxRecord* record, void* value, DWORD code, CObject* sender, int column) override;
};

// Gives each result section of a span its child lists and records.
class CAppAdmKBTverr : public CAppAdministrator {
  TVX_DECLARE_DYNAMIC(CAppAdmKBTverr)
 public:
  void OnRecordUpdate(CTvxRecord* record, bool restoring) override;
  CTvxRecord* CreateRecord(CTvxRecord* record, CTvxRecordList* list, int key, int column) override;
  CTvxRecordList* CreateList(CTvxRecord* record, int listId) override;
};

// The beam's run record above a record, or null.
CStatBjelkTvxRec* BeamGetRunRecord(CTvxRecord* record);
// A float column's value is a finite number above 0 and within the column's
// program limits: what the stiffness of a span or column needs, also when it
// was read from a file rather than typed within the limits.
bool BeamIsPositiveValue(CTvxRecord* record, int column);
// The position of a presentation node among a source's nodes; -1 for none.
int BeamViewIndex(CTvxDataSource* source, CObject* view);
// Numbers as a deletion question lists them: "1, 3, 4".
std::string BeamNumberList(const std::vector<int>& numbers);
// A deletion question (Yes/No/Cancel) with a line under it that names what
// would go, so that the user need not look for it first.
int BeamAskDeletion(UINT questionId, const std::string& names);
