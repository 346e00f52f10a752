#pragma once
// The calculation run record: the root record of every statics program. It
// makes the element lists and administrators, broadcasts load-case and
// combination events to every member and node, reports calculation messages
// and answers the EN 1990 factors through its national-annex object.
#include <memory>

#include "engine/statics/list_ids.h"
#include "engine/statics/national_annex.h"
#include "framework/records/page_layout.h"

class CAppAdministrator;
class CStavTvxElem;
class CKnuteTvxElem;
class CLastTvxRec;
class CKombTvxRec;
class CEnkKombTvxRec;

// What an engine message about a cross-section carries besides its id: the
// values it names (the concrete sections give the anchored area and least
// edge distance of the bottom face list, then the same of the top one), the
// member's number (1 for the first) and the section's position.
struct TekSectionMessage {
  int valueCount = 0;
  float values[4] = {0, 0, 0, 0};
  int member = 0;
  float position = 0;
};

// National-annex choices.
enum TekNationalAnnex : int { TEK_ANNEX_RECOMMENDED = 0, TEK_ANNEX_NORWEGIAN = 1, TEK_ANNEX_SWEDISH = 2 };

class CTekKjoringRec : public CKjoringRecord {
  TVX_DECLARE_SERIAL(CTekKjoringRec)
 public:
  CTekKjoringRec();
  ~CTekKjoringRec() override;

  // Adapts the columns of a record type (112 geometries, 118 single loads).
  virtual void SetColumnFormats(CTvxDataExchange& /*dx*/, int /*recordType*/) {}
  // The child list `listId` of an element or load record; null when this
  // program has none.
  virtual CTvxRecordList* CreateList(CTvxRecord* /*owner*/, int /*listId*/) { return nullptr; }
  // The administrator of the elements of list `elementListId`, or null.
  virtual CAppAdministrator* CreateAdministrator(int /*elementListId*/) { return nullptr; }
  // The member after `member` in list 111; null for the last one or a stranger.
  virtual CStavTvxElem* GetNextMember(CStavTvxElem* member);

  // Load-case and combination events: every member of list 111, then every
  // node of list 115, in list order. Nothing without those lists.
  virtual void AddLoadCase(CLastTvxRec* loadCase, int index);
  virtual void RemoveLoadCase(CLastTvxRec* loadCase, int index);
  virtual void ClearLoadCases();
  virtual void AddCombination(CKombTvxRec* combination, int index);
  // Members only.
  virtual void SetCombinationType(CKombTvxRec* combination, int type, int index);
  virtual void RemoveCombination(CKombTvxRec* combination, int index);
  virtual void ClearCombinations();
  // Solver passes over the members (and nodes for a combination).
  virtual void CalcSectionForces(CLastTvxRec* loadCase);
  virtual void ResetEndForces(CLastTvxRec* loadCase);
  virtual void ResetSectionForces(CLastTvxRec* loadCase);
  virtual void ResetCombination(CKombTvxRec* combination, int extremeIndex);
  // Superposition into `target`: members, then nodes; the AND of the
  // answers, stopping at the first 0. 0 without a member list.
  virtual int AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument);
  virtual int AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument);
  virtual int AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument);
  virtual int AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int argument);

  // Hooks of other programs' run records.
  virtual int ProgramHook(CKombTvxRec* /*combination*/, int /*argument*/) { return 0; }
  virtual int ProgramHookEx(CKombTvxRec* /*combination*/, int /*a*/, int /*b*/, int /*c*/) { return 0; }
  virtual int ProgramQuery(CKombTvxRec* /*combination*/) { return 0; }
  virtual int AddUnfulfilledRequirement(UINT /*messageId*/, CTvxRecord* /*record*/) { return 0; }
  // Shows the text of string `messageId` in a box of `style` without help
  // context and answers the box's answer. `record`, `value` and `section`
  // are for programs that collect or explain their messages.
  virtual int ReportCalcError(UINT messageId, UINT style, CTvxRecord* record = nullptr, int value = 0,
                              const TekSectionMessage* section = nullptr);
  virtual int ForwardToMaterial(CTvxRecord* /*material*/, int /*what*/) { return 0; }
  virtual bool IsEurocode() { return false; }
  // The share and factor of a crack row read from a file that did not store
  // them (version 606 or older); FALSE when the program has none to give.
  virtual int GetOldCrackRowValues(float& /*share*/, float& /*factor*/) { return 0; }
  // The annex object's factors; 0 with the outputs unchanged when the type
  // has none or there is no annex object.
  virtual int GetPartialFactors(int type, int category, int dominant, float& gammaMax, float& gammaMin);
  virtual int GetPsiFactor(int type, int category, int dominant, float& psi);

  // Replaces the annex object: 1 Norwegian, every other choice the recommended values.
  void SetNationalAnnexObject(int choice);
  CTekNasjonalDefault* GetNationalAnnexObject() const { return m_pAnnex.get(); }

  // The list `listId` of this run record, or null.
  CTvxRecordList* GetModelList(int listId) { return *GetListSlot(listId); }

 protected:
  std::vector<CStavTvxElem*> GetMembers();
  std::vector<CKnuteTvxElem*> GetNodes();

 private:
  std::unique_ptr<CTekNasjonalDefault> m_pAnnex;
};
