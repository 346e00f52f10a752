/*
 * Declares which fields the two record types exchange as columns and gives the owner its child
 * list of points, added before the base class runs its own step.
 */
#include "tests/shell/point_records.h"

namespace shelltest {

void DrawPointRecord::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // Whole numbers only: 12.6 shows as 13.
  AddFloatCol(dx, &m_x, 0, {.format = "%.0f"});
  AddFloatCol(dx, &m_y, 1, {.format = "%.0f"});
}
TVX_IMPLEMENT_SERIAL(DrawPointRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

void DrawPointOwner::DescribeColumns(CTvxDataExchange& dx) { AddIntCol(dx, &m_dummy, 0, 0, 0, nullptr, 0, 0, 0, 0, 0); }
void DrawPointOwner::CreateChildLists() {
  m_pPoints = new CTvxRecordList;
  m_pPoints->SetOwned(true);
  AddChild(m_pPoints);
  CTvxRecord::CreateChildLists();
}
TVX_IMPLEMENT_SERIAL(DrawPointOwner, CTvxRecord, VERSIONABLE_SCHEMA | 510)

}  // namespace shelltest
