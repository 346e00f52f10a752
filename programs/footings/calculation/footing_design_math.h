#pragma once
// The arithmetic of the footing's concrete design apart from the records:
// the linear contact pressure of one plan direction, the actions of a
// footing cantilever at the column face, the bending design and capacity of
// a one-metre strip by the rectangular stress block of EN 1992-1-1 3.1.7,
// the minimum reinforcement of 9.2.1.1 and the cracked elastic section of a
// serviceability check.
//
// Units: mm, kN, kNm, kN/m2 (pressures), MPa.
#include <numbers>

class CBMatGeotRec;

// The area (mm2) of one bar of `diameter` (mm).
inline double GeoBarArea(double diameter) { return std::numbers::pi / 4 * diameter * diameter; }

// The contact pressure (kN/m2, positive upward on the footing) at `x` (mm
// from the start of the direction) under a force `n` (kN, downward) acting
// at eccentricity `e` (mm from the middle, towards the end) on a footing of
// `width` in the direction and `length` across it: a trapezoid while the
// force lies in the kern, beyond it a triangle over 3 (width/2 - |e|).
// 0 everywhere for a force at or beyond the edge or not downward.
double GeoContactPressure(double n, double e, double width, double length, double x);

// The actions per metre across the direction (kNm/m, kN/m) of the footing
// part between `edge` and the column face `face` (mm along the direction;
// `edge` may lie on either side): the moment at the face and the shear at
// `shearAt` from the face, of the pressure less the uniform downward load `w`
// (kN/m2) of the part's own weight and the soil on it. The moment is
// positive for tension at the bottom.
struct GeoFaceActions {
  double moment = 0, shear = 0;
};
GeoFaceActions GeoCantileverActions(double n, double e, double width, double length, double edge, double face,
                                    double shearAt, double w);

// The bending strip of a footing: 1000 mm wide.
struct GeoStrip {
  double d = 0;    // effective depth
  double fcd = 0;  // design compressive strength (alpha_cc included)
  double fyd = 0;  // design yield strength
  double es = 200000;
  double epsCu = 3.5e-3;
};
// The strip of depth `d` in the footing's material (fyd = fyk / gamma_s; Es 200000
// where the material gives none).
GeoStrip GeoStripOf(CBMatGeotRec& material, double d);

// The bottom bars (mm2/m) that carry `moment` (kNm/m); -1 when the
// compression zone would pass the balanced depth (the strip is too thin).
double GeoRequiredArea(const GeoStrip& strip, double moment);

// The moment capacity (kNm/m) of `area` (mm2/m) with the strains at it
// (per mille, steel positive, concrete negative); the steel answers its
// stress at the strain when it does not yield.
struct GeoMomentCapacity {
  double moment = 0, epsS = 0, epsC = 0, x = 0;
};
GeoMomentCapacity GeoCapacity(const GeoStrip& strip, double area);

// 9.2.1.1 (9.1N): As,min = 0.26 fctm / fyk b d, at least 0.0013 b d (mm2/m).
double GeoMinimumArea(double d, double fctm, double fyk);

// The cracked elastic section of a strip under `moment` (kNm/m) with the
// modular ratio `alphaE`: neutral axis, steel and concrete stresses (MPa).
struct GeoCrackedSection {
  double x = 0, sigmaS = 0, sigmaC = 0;
};
GeoCrackedSection GeoCrackedElastic(double moment, double area, double d, double alphaE);

// The bar sizes the design chooses from (mm).
inline constexpr double kGeoBarSizes[] = {6, 8, 10, 12, 14, 16, 20, 25, 32, 40};

// EN 1992-1-1 8.2 (2): the least clear distance between bars, the larger of
// the bar size, dg + 5 mm and 20 mm (k1 = 1, k2 = 5 mm).
double GeoMinimumClearSpacing(double diameter, double aggregate);

// A layer of bars of one size at one spacing that provides `required`
// (mm2/m): the smallest size from `diameter` up (the bar sizes above) whose
// spacing, cut to whole 10 mm and at most `largest`, keeps the clear
// distance of 8.2 (2) where the bars lie closest (`closest` times the
// spacing; less than 1 where a band of bars lies between them). `depthOf`
// gives the effective depth of a size, `areaAt` the area needed at a depth.
// `buildable` false: no size fits; the largest size at the spacing that
// provides the area.
struct GeoBarChoice {
  double diameter = 0, spacing = 0;
  bool buildable = false;
};
template <class DepthOf, class AreaAt>
GeoBarChoice GeoChooseBars(double diameter, double largest, double aggregate, double closest, DepthOf depthOf,
                           AreaAt areaAt);

double GeoBarSpacingFor(double diameter, double required, double largest);

template <class DepthOf, class AreaAt>
GeoBarChoice GeoChooseBars(double diameter, double largest, double aggregate, double closest, DepthOf depthOf,
                           AreaAt areaAt) {
  GeoBarChoice last;
  for (double size : kGeoBarSizes) {
    if (size < diameter - 0.01) continue;
    const double spacing = GeoBarSpacingFor(size, areaAt(depthOf(size)), largest);
    last = {size, spacing, false};
    if (closest * spacing - size >= GeoMinimumClearSpacing(size, aggregate) - 1e-9) {
      last.buildable = true;
      return last;
    }
  }
  if (last.diameter == 0) {
    // A size above the list's largest: the size as it is.
    last = {diameter, GeoBarSpacingFor(diameter, areaAt(depthOf(diameter)), largest), false};
    last.buildable = closest * last.spacing - diameter >= GeoMinimumClearSpacing(diameter, aggregate) - 1e-9;
  }
  return last;
}
