#pragma once
// A list of points (x, y) in a document, a headless view that logs what a
// window would do, and a figure that shows each point as a box of pixels.
#include <memory>
#include <vector>

#include "framework/graphics/figure.h"
#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"

namespace figfix {

class PointRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(PointRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  float m_x = 0;
  float m_y = 0;
};

class PointOwner : public CTvxRecord {
  TVX_DECLARE_SERIAL(PointOwner)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList* m_pPoints = nullptr;
  int m_dummy = 0;
};

class LoggingDocument : public CTvxDocument {
 public:
  std::intptr_t SendToViews(UINT message, std::uintptr_t, std::intptr_t lParam, CObject*) override {
    messages.push_back({message, lParam});
    return 0;
  }
  struct Message {
    UINT message;
    std::intptr_t lParam;
  };
  std::vector<Message> messages;
};

// 1 pixel = 1 logical unit = 1 world unit at zoom 1; a client of 500 x 500
// over a world of 1000 x 1000 scrolled to the top: device (x, y) is world
// (x, 1000 - y).
class HeadlessView : public CTvxFigureHost {
 public:
  explicit HeadlessView(CTvxDocument* doc) : m_pDoc(doc) {
    SetPixelsPerMm(10, 10);
    SetClientSize(500, 500);
    SetWorldSize(1000, 1000, 1, TVX_MM_LOWMETRIC);
  }
  void InvalidateDeviceRect(const RECT& r, bool) override { invalidated.push_back(r); }
  void RepaintNow() override { ++repaints; }
  void SendLButtonUp(const POINT& p) override { releases.push_back(p); }
  void DrawFocusRect(const RECT& r) override { focusRects.push_back(r); }
  void NotifyRecordSelected(CTvxRecord* record, CTvxDrawObject*) override { selectedRecords.push_back(record); }
  CTvxDocument* GetFigureDocument() const override { return m_pDoc; }

  CTvxDocument* m_pDoc;
  std::vector<RECT> invalidated;
  std::vector<RECT> focusRects;
  std::vector<POINT> releases;
  std::vector<CTvxRecord*> selectedRecords;
  int repaints = 0;
};

// A 20 x 20 pixel box centred on its point; moving it writes x and y.
class PointBox : public CTvxDrawObject {
  TVX_DECLARE_DYNAMIC(PointBox)
 public:
  PointBox(int flags, int kind) : CTvxDrawObject(flags, kind) {}
  void MoveData(const CTvxSize& size) override;
  CTvxDrawObject* CreateCopy() const override { return new PointBox(m_nFlags, m_nKind); }
};

// The same box as a different kind of object.
class OtherBox : public PointBox {
  TVX_DECLARE_DYNAMIC(OtherBox)
 public:
  using PointBox::PointBox;
};

class BoxFigure : public CTvxFigure {
 public:
  void RebuildObjects() override;
  void DeleteObjectData(CTvxDrawObject* object) override;
  CTvxDrawObject* FindDrawObject(CTvxRecord* record) override;
  void OnListChanged(CTvxRecordRow& row) override;
  void OnListReset(CTvxRecordRange& range) override;
  CTvxFigureObject* MakeObject(int row);
  // Flags given to the box of each row (default: selectable, movable everywhere).
  std::vector<int> flags;
  std::vector<bool> other;  // rows shown as OtherBox
  int kind = 0;
};

struct Fixture {
  Fixture();
  ~Fixture();
  PointRecord* Add(float x, float y);
  PointRecord* At(int i) { return static_cast<PointRecord*>(points().GetRecord(i)); }
  CTvxRecordList& points() { return *owner->m_pPoints; }
  // Shows the figure in the view and builds its objects.
  void Show();
  CTvxDrawObject* Box(int row) { return figure->GetFigureObject(row)->GetFirstDrawObject(); }

  LoggingDocument doc;
  PointOwner* owner;
  CTvxSpreadInfo info;
  std::unique_ptr<HeadlessView> view;
  BoxFigure* figure = nullptr;  // owned by the view
};

}  // namespace figfix
