#pragma once
// A presentation node: how the record tree shows one data source. The tree
// itself builds on this; the record model only hands nodes their source and
// asks them to refresh.
#include "platform/core/object.h"

class CTvxDataSource;

class CTvxChangeView : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxChangeView)
 public:
  CTvxChangeView() = default;
  ~CTvxChangeView() override = default;

  CTvxDataSource* GetSource() const { return m_pSource; }
  virtual void SetSource(CTvxDataSource* source) { m_pSource = source; }
  // Redraws the images of the node's tree items after a value changed.
  virtual void RefreshItems(int /*flag*/) {}

 protected:
  CTvxDataSource* m_pSource = nullptr;
};
