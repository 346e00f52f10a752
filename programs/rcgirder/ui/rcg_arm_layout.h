#pragma once
// The layout the reinforcement window's files share.

// Half the height of the beam drawing: the span lines reach down to it and
// the bar levels divide it.
inline constexpr float kRcgArmHalfHeight = 2500.0f;
