/*
 * Offers the shared diameters in table order, so 12 becomes value 12 with text "12".
 */
#include "beam/concrete_ui/bar_grid.h"

#include <string>

#include "framework/shell/spread_control.h"

void ConcreteAddBarDiameterChoices(CSpreadControl& grid, int column) {
  for (int diameter : CONCRETE_BAR_DIAMETERS) grid.AddColumnChoiceText(column, diameter, std::to_string(diameter));
}
