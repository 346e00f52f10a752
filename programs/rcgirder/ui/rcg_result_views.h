#pragma once
// The result views of the concrete design: one span's section points
// (moment, shear, crack and stress checks, required reinforcement, section
// summary), the spans (capacity summary, deflections, flange widths) and
// the quantities; each made by class name when the tree selects its chapter.

// References every result view class, so that a program that links this
// library can make them by name.
void RcgResultViewsLink();
