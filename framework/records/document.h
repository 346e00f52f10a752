#pragma once
// The document as the record model sees it: modified flag, calculation-state
// word, undo list, root record, file version and the broadcast to its views.
#include <cstdint>
#include <memory>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CTvxRecord;
class CTvxUndoList;

// Update hints and messages the record model sends to the views.
inline constexpr UINT TVX_MSG_CALC_STATE_CHANGED = 0x8016;
inline constexpr UINT TVX_MSG_END_BULK = 0x802b;
inline constexpr UINT TVX_MSG_BEGIN_BULK = 0x802c;
inline constexpr UINT TVX_MSG_LIST_CHANGED = 0x802d;

// The data version of a file is stored with this added.
inline constexpr int TVX_FILE_VERSION_BASE = 1234567890;

class CTvxDocument : public CObject {
  TVX_DECLARE_DYNCREATE(CTvxDocument)
 public:
  CTvxDocument();
  ~CTvxDocument() override;
  CTvxDocument(const CTvxDocument&) = delete;
  CTvxDocument& operator=(const CTvxDocument&) = delete;

  void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
  bool IsModified() const { return m_bModified; }

  int GetCalcState() const { return m_nCalcState; }
  // Tells the views when the word changes.
  void SetCalcState(int state);
  void AddCalcState(int bits) { SetCalcState(m_nCalcState | bits); }
  void KeepCalcState(int mask) { SetCalcState(m_nCalcState & mask); }

  CTvxUndoList* GetUndoList() const { return m_pUndoList.get(); }

  // Sends a message to the window of every view except the one given; answers
  // the last view's answer. There are no views at this layer.
  virtual std::intptr_t SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t lParam,
                                    CObject* skipView = nullptr);

  // Sets load flag 0x1 for files of version 0.
  virtual bool IsLoadableVersion(DWORD& loadFlags);
  int GetFileVersion() const { return m_nDataVersion; }
  void SetFileVersion(int dataVersion) { m_nDataVersion = dataVersion; }

  CTvxRecord* GetRootRecord() const { return m_pRootRecord; }
  // The document owns its root record.
  void SetRootRecord(CTvxRecord* root);
  // Forgets the root record without deleting it.
  void ForgetRootRecord() { m_pRootRecord = nullptr; }

 protected:
  bool m_bModified = false;
  int m_nCalcState = 0;
  int m_nDataVersion = 0;
  CTvxRecord* m_pRootRecord = nullptr;
  std::unique_ptr<CTvxUndoList> m_pUndoList;
};
