/*
 * Draws a material's diagram through two callbacks kept in one static object that all panes share.
 * The initial update binds the material's columns to the pane, an undo hint marks the values as
 * stale, and the next drawing passes that mark on and clears it. Without a material callback or a
 * document root nothing is bound.
 */
#include "beam/concrete_ui/material_diagram_view.h"

#include <utility>

#include "framework/records/framework_messages.h"
#include "framework/records/program_document.h"
#include "framework/records/record.h"
#include "framework/shell/control_source.h"

TVX_IMPLEMENT_DYNCREATE(CArbetsDiagramGrafView, CTvxOutputView)

namespace {

ConcreteMaterialDiagramProgram& Program() {
  static ConcreteMaterialDiagramProgram program;
  return program;
}

}  // namespace

void ConcreteSetMaterialDiagramProgram(ConcreteMaterialDiagramProgram program) { Program() = std::move(program); }

CArbetsDiagramGrafView::CArbetsDiagramGrafView() { RepaintOnColourChange(); }

CTvxRecord* CArbetsDiagramGrafView::GetMaterial() const {
  CHvnDocument* doc = GetDocument();
  CTvxRecord* root = doc ? doc->GetRootRecord() : nullptr;
  return root && Program().material ? Program().material(root) : nullptr;
}

void CArbetsDiagramGrafView::OnInitialUpdate() {
  CTvxOutputView::OnInitialUpdate();
  CTvxRecord* material = GetMaterial();
  if (!material) return;
  CTvxSpreadInfo* info = CreateSpreadInfo(nullptr, material);
  SetColumnInfo(0, TVX_ALL_COLUMNS);
  info->SetColumnDestination(0, new CTvxWndDestination(this, -1));
  Invalidate();
}

void CArbetsDiagramGrafView::OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) {
  // The mark stays until a drawing uses it, so several undos before one paint cost a single
  // recompute.
  if (hint == TVX_HINT_UNDO) m_bRecompute = true;
  CTvxOutputView::OnUpdate(sender, hint, hintObject);
}

void CArbetsDiagramGrafView::OnPaint() {
  CTvxOutputView::OnPaint();
  CHvnDocument* doc = GetDocument();
  CTvxRecord* root = doc ? doc->GetRootRecord() : nullptr;
  // Leaving here keeps m_bRecompute set, so a pending recompute waits for a paint that can draw.
  if (!root || !Program().draw) return;
  if (Program().draw(*this, *root, m_bRecompute)) ++m_nDrawn;
  m_bRecompute = false;
}
