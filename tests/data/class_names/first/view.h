#pragma once
// A view that the second folder defines again (the name check must refuse it).
class CSameNameView;
class CSameNameView : public CBase {};
struct OnlyHere {};
