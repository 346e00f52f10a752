#pragma once
// spanframe's output-contents dialog: the beam layer's statics dialog
// ("Utskrift"), opened by "&Innhold utskrift...". The tree shows the
// platform's own pictures, so the base's set-up is all it needs.
#include "beam/statics_ui/beam_printout_dialog.h"

class CStatBjUtsDial : public CStaBjeUtsDial {
  TVX_DECLARE_DYNAMIC(CStatBjUtsDial)
 public:
  using CStaBjeUtsDial::CStaBjeUtsDial;
};
