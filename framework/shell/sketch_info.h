#pragma once
// The base of the explanatory sketches that the help pane and the printouts
// show beside the input: the pane tells it which input group and field have
// the focus, it gives the pane its title and explanation texts, and a sketch
// marks the strokes of the field being edited with HighlightField.
#include <string>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CTegneInfo;
class CTvxDrawing;
class CWnd;

// What a sketch asks of the pane that shows it.
class CTvxSketchPane {
 public:
  virtual ~CTvxSketchPane() = default;
  virtual CTegneInfo* GetHelpObject() const = 0;
  virtual void ForgetHelpObject() = 0;
};

class CTegneInfo : public CObject {
  TVX_DECLARE_DYNCREATE(CTegneInfo)
 public:
  CTegneInfo() = default;
  // Leaves the pane without a current sketch when it shows this one.
  ~CTegneInfo() override;
  CTegneInfo(const CTegneInfo&) = delete;
  CTegneInfo& operator=(const CTegneInfo&) = delete;

  // The window's text becomes the title string.
  virtual void SetTitleText(CWnd* window);
  // The field's explanation, or the group's when the whole group is meant.
  virtual void SetExplanationText(CWnd* window);
  // Draws the sketch on the window (the help pane's sketch row, a picture
  // in a dialog); the window's paint calls it, so it draws over what the
  // paint has erased.
  virtual void Draw(CWnd*) {}
  virtual void HighlightGroup(CTvxDrawing*, int) {}

  // Around the strokes of one input field: with begin set before them, with
  // begin cleared and the same group and field after them. Only the first
  // matching call takes effect; the end restores the pen and text colour.
  void HighlightField(CTvxDrawing* drawing, int group, int field, bool begin);
  // The current input as the pane sets it.
  void SetCurrent(CTvxSketchPane* pane, UINT titleId, int groupId, int fieldId);
  // The data the dialog or view that owns the sketch shows (not owned):
  // bound when the owner is first shown.
  void BindData(CObject* data) { m_pData = data; }
  CObject* GetData() const { return m_pData; }

  UINT m_nTitleId = 0;
  int m_nGroupId = 0;
  int m_nFieldId = 0;
  CTvxSketchPane* m_pPane = nullptr;
  bool m_bHighlighting = false;

 private:
  CObject* m_pData = nullptr;
  bool Matches(int group, int field) const;
};
