#pragma once
// What the concrete programs' reinforcement grids share: the bar diameters
// a user picks from (6 to 40 mm) and the diameter column's choices. Each
// program's grid keeps its own columns, headings and widths.

class CSpreadControl;

// The bar diameters of the reinforcement lists, in mm.
inline constexpr int CONCRETE_BAR_DIAMETERS[] = {6, 8, 10, 12, 14, 16, 20, 25, 32, 40};

// The bar diameters as the choices of a grid column: each valued and shown
// as its diameter in mm (the cell keeps showing and storing the column's own
// value). The caller makes the column a list and applies the choices.
void ConcreteAddBarDiameterChoices(CSpreadControl& grid, int column);
