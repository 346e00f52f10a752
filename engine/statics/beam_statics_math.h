#pragma once
// The arithmetic of the continuous beam's statics over plain values, apart
// from the records that hold its input and its results: the stiffness of the
// supported rotations and its inverse, the rotations and end actions of a
// load case from its fixed-end actions, the loads as they lie on the spans
// after a trapezoid was divided at span ends, and a load case taken span by
// span (pattern loading): the effects of its loads on each span alone at
// every section and node, and their superposition by the row rule. The
// solver (beam_solver.h) gathers the inputs from the records and stores what
// comes out; it also raises any message. Lengths in mm, forces in N and Nmm,
// rotations in radians. Every sum is formed in the order and precision of
// the records' own operations, so that results do not depend on which road
// computed them.
#include <vector>

#include "engine/statics/beam_load_formulas.h"
#include "engine/statics/matrix.h"

// A span between two nodes.
struct BeamSpan {
  int supportCode = 0;  // start type + 256 x end type
  float length = 0;
  int startNode = -1;  // index into the nodes, -1 without a node
  int endNode = -1;
  bool hasStiffness = false;
  double k[2][2] = {};  // rotation stiffness (E I / L) [[4, 2], [2, 4]] of the span's stiffness record
  // Supported at both ends: the span joins two rotations.
  bool IsInternal() const { return BeamStartSupported(supportCode) && BeamEndSupported(supportCode); }
};

// A node (support) of the beam.
struct BeamNode {
  int type = BEAM_SUPPORT_CANTILEVER;  // support type
  double spring = 0;                   // rotational stiffness added to the node's diagonal (Nmm/rad)
  // Shares of a reaction moment carried by the spring and the columns below
  // and above.
  double springShare = 0, belowShare = 1, aboveShare = 0;
};

// A span's end actions of one load case: rows start and end, columns moment,
// shear, and the shear in the section sign convention.
struct BeamSpanEnds {
  double e[2][3] = {};
};

// Number of rotations: the nodes whose type is not 0.
int BeamDofCount(const std::vector<BeamNode>& nodes);

// Assembles the tridiagonal stiffness of the rotations (spans supported at
// both ends, springs, a clamped node fixed) and inverts it into `inverse`
// (dof x dof). Answers the inversion's code: 0 done, 1 a zero pivot, 2 nearly
// singular.
int BeamInvertStiffness(const std::vector<BeamSpan>& spans, const std::vector<BeamNode>& nodes, CTvxMatrise& inverse);
// Its working memory, for a caller that inverts again and again.
struct BeamInversionMemory {
  CTvxMatrise stiffness;
  CTvxMatrise elimination;
};
int BeamInvertStiffness(const std::vector<BeamSpan>& spans, const std::vector<BeamNode>& nodes, CTvxMatrise& inverse,
                        BeamInversionMemory& memory);

// The load vector of the rotations from the spans' fixed-end actions (a
// cantilever's moment at its support included; 0 at a clamped node).
void BeamLoadVector(const std::vector<BeamSpan>& spans, const std::vector<BeamNode>& nodes,
                    const std::vector<BeamSpanEnds>& fixedEnds, std::vector<double>& f);

// theta = inverse x f, each sum over the non-zero terms in extended precision.
void BeamRotations(const CTvxMatrise& inverse, const std::vector<double>& f, std::vector<double>& theta);

// The end actions of the spans supported at both ends with the moments of
// their end rotations taken off (and the shears that balance them); a
// cantilever keeps its fixed-end actions.
void BeamCorrectEndActions(const std::vector<BeamSpan>& spans, const std::vector<double>& theta,
                           std::vector<BeamSpanEnds>& ends);

// A single load on a span.
struct BeamPlacedLoad {
  int span = 0;
  int kind = BEAM_LOAD_UNIFORM;
  BeamLoadValues values;
};

// The pieces a load makes on the spans: a trapezoid that runs past its span
// end is divided there and carried on over the following spans (what lies
// past the beam end is left out); every other load stays as it is.
void BeamPlaceLoad(const BeamPlacedLoad& load, const std::vector<BeamSpan>& spans, std::vector<BeamPlacedLoad>& out);

// A result section of the beam: its span and its position on the span.
struct BeamSection {
  int span = 0;
  float x = 0;
};

// The beam as the span-by-span solution needs it: sections in span order.
struct BeamLayout {
  std::vector<BeamSpan> spans;
  std::vector<BeamNode> nodes;
  std::vector<BeamSection> sections;
};

// A load case taken span by span: piece i holds the case's loads on span i
// alone, solved on the whole beam. Per piece: the end moment and shear at
// the start of each span of its range (a section of a span without loads of
// the piece takes M = M0 - V0 x, V = V0 from them), M (Nmm) and V (N) at the
// sections of the spans the piece loads (the third value of a piece is
// zero), and the rotation and the five reaction values (moment, force, and
// the moment's spring, below and above parts) at each node of its range.
// Outside its ranges a piece is left out (see BeamSolvePieces).
struct BeamSpanPieces {
  int pieceCount = 0;
  int sectionCount = 0;
  int nodeCount = 0;
  std::vector<int> spanFrom, spanTo, startsAt;  // [piece]: spans [from, to), their first pair in `starts`
  std::vector<double> starts;                   // [piece][span of its range][2]
  std::vector<int> loadedFrom;                  // [piece + 1]: each piece's entries of `loaded`
  std::vector<int> loadedSections;              // section index of each entry
  std::vector<float> loaded;                    // [entry][2]
  std::vector<int> nodeFrom, nodeTo, nodesAt;   // [piece]: nodes [from, to), their first in `rotations`
  std::vector<float> rotations;                 // [piece][node of its range]
  std::vector<float> reactions;                 // [piece][node of its range][5]

  double* StartsOf(size_t piece, size_t span) {
    return &starts[(static_cast<size_t>(startsAt[piece]) + span - static_cast<size_t>(spanFrom[piece])) * 2];
  }
  const double* StartsOf(size_t piece, size_t span) const {
    return &starts[(static_cast<size_t>(startsAt[piece]) + span - static_cast<size_t>(spanFrom[piece])) * 2];
  }
  float& RotationOf(size_t piece, size_t node) {
    return rotations[static_cast<size_t>(nodesAt[piece]) + node - static_cast<size_t>(nodeFrom[piece])];
  }
  float* ReactionsOf(size_t piece, size_t node) {
    return &reactions[(static_cast<size_t>(nodesAt[piece]) + node - static_cast<size_t>(nodeFrom[piece])) * 5];
  }
  float RotationOf(size_t piece, size_t node) const {
    return rotations[static_cast<size_t>(nodesAt[piece]) + node - static_cast<size_t>(nodeFrom[piece])];
  }
  const float* ReactionsOf(size_t piece, size_t node) const {
    return &reactions[(static_cast<size_t>(nodesAt[piece]) + node - static_cast<size_t>(nodeFrom[piece])) * 5];
  }
  // Every piece over every span and node, its values zero and nothing
  // loaded: the ranges of the whole road.
  void Whole(int pieces, int spans, int sections, int nodes);
};

// The pieces of a load case whose loads lie as `placed` (BeamPlaceLoad of its
// loads, in load order) with the inverse stiffness of the beam. Outside the
// spans it loads, a piece's rotations fall from node to node by ratios the
// beam alone fixes (the inverse of the tridiagonal stiffness is u_j v_k
// above its diagonal and x_j y_k below it), so its reach on a span further
// out is bounded before it is computed. A piece's spans end where that
// bound shows that on every span beyond, the piece stays below the share of
// the largest piece's reach that BeamSuperposePieces leaves out, measured
// against a lower bound of that largest reach (the pieces that load the
// span, and the others' rotations carried on by the ratios); its nodes are
// those of its spans. The work and the memory grow with the spans; every
// value stored is the whole road's, every section sums the same pieces as
// on the whole road; a node leaves out a piece whose end actions are left
// out on the node's spans, which the whole road may still add there (its
// node sums then move in their last bits). Where the ratios prove no decay (one
// above 1, or a value that is not finite), and with `wholeBeam`, every piece
// covers the whole beam.
void BeamSolvePieces(const BeamLayout& model, const CTvxMatrise& inverse, const std::vector<BeamPlacedLoad>& placed,
                     BeamSpanPieces& out, bool wholeBeam = false);

// The factors of a row rule: gamma max x psi where an effect is
// unfavourable, gamma min x psi where it is favourable.
struct BeamRowFactors {
  double unfavourable = 0;
  double favourable = 0;
};

// The share of the largest piece's reach below which a piece is left out:
// 2^-24 / (number of pieces), so that on a beam of up to 32 pieces all those
// left out together stay below the float resolution of the sums, and
// 2^-29 beyond. A piece's reach falls some 3.7 times a span, so the pieces a
// span keeps, and the work per span, stop growing with the beam; what a
// long beam's far pieces together leave out, (pieces / 32) x 2^-24 of the
// largest at most, is less than the rounding the float sums of the 20 to
// 35 pieces each span keeps carry already (half a unit per addition).
double BeamLeftOutShare(size_t pieceCount);

// The pieces superposed by the row rule, once for each set of factors
// (out[k] with factors[k], out holding one sum per set): per section the 14 values of a combination's
// section record, per node the 8 node values and the 20 reaction values.
// Each piece's values are read and converted once for all the sets, only
// over its ranges. Where a piece's reach on a span (or at a node) stays
// below BeamLeftOutShare of the largest piece's there, it is left out; a
// value may move in its last bits, and a sum of nothing but such pieces
// stays zero.
struct BeamSpanCombination {
  std::vector<float> sections;   // [section][14]
  std::vector<float> nodes;      // [node][8]
  std::vector<float> reactions;  // [node][20]
};
void BeamSuperposePieces(const BeamLayout& model, const BeamSpanPieces& pieces,
                         const std::vector<BeamRowFactors>& factors, BeamSpanCombination* out);
// Its section sums alone (out[k].sections), and its node and reaction sums
// alone (out[k].nodes and out[k].reactions).
void BeamSuperposeSections(const BeamLayout& model, const BeamSpanPieces& pieces,
                           const std::vector<BeamRowFactors>& factors, BeamSpanCombination* out);
void BeamSuperposeNodes(const BeamLayout& model, const BeamSpanPieces& pieces,
                        const std::vector<BeamRowFactors>& factors, BeamSpanCombination* out);

// The section sums of BeamSuperposePieces one span at a time, for a caller
// that adds each span's sums to its records while they are in the cache
// instead of holding the whole beam's (14 floats a section and set). Begin
// takes the model, the pieces and the factors, which must stay as they are
// until the last span; Span then gives the spans in the order of the
// model's sections, the same values as BeamSuperposePieces stores.
class BeamSpanSuperposition {
 public:
  void Begin(const BeamLayout& model, const BeamSpanPieces& pieces, const std::vector<BeamRowFactors>& factors);
  // The sections [first, end) of one span (model.sections), after every
  // span before it: out[k] takes (end - first) x 14 values for set k.
  void Span(size_t first, size_t end, float* const* out);

 private:
  const BeamLayout* m_model = nullptr;
  const BeamSpanPieces* m_pieces = nullptr;
  const std::vector<BeamRowFactors>* m_factors = nullptr;
  bool m_finite = true;
  double m_leftOut = 0;
  size_t m_spanLimit = 0;
  std::vector<int> m_entry, m_coverFrom, m_cover;
  std::vector<double> m_reach, m_m, m_v;
  std::vector<float> m_x, m_rows;
};

// Working memory of the span-by-span steps, which a run leaves to the next
// so that a calculation again reuses what the last one allocated.
struct BeamRunMemory {
  std::vector<BeamSpanCombination> sums;
  // Each case's pieces (kept until the run has added their section sums to
  // its records span by span) and factors, and their superposition.
  std::vector<BeamSpanPieces> casePieces;
  std::vector<BeamSpanSuperposition> superpositions;
  std::vector<std::vector<BeamRowFactors>> caseFactors;
  CTvxMatrise inverse;
  BeamInversionMemory inversion;
  // The spans and nodes `inverse` was formed from, where an inversion
  // succeeded and nothing else wrote it since (`inverted`).
  bool inverted = false;
  std::vector<BeamSpan> invertedSpans;
  std::vector<BeamNode> invertedNodes;
  // The serviceability combinations' three moments per section the
  // combinations' walk keeps for the deflection step of the same
  // calculation ([combination][section][3]); kept between runs so that a
  // run of the same beam writes them where the last one did, without
  // clearing them first.
  std::vector<float> slsMoments;
};

// The same spans, or nodes, to the bit: a stiffness formed from the one is
// the stiffness formed from the other, bit for bit.
bool BeamSameSpans(const std::vector<BeamSpan>& a, const std::vector<BeamSpan>& b);
bool BeamSameNodes(const std::vector<BeamNode>& a, const std::vector<BeamNode>& b);

// The conjugate beam's moment at s from the reactions of one interval
// [intervalStart, intervalEnd] of a span: nothing inside the interval.
inline double BeamConjugateMoment(double length, double intervalStart, double intervalEnd, double s,
                                  double startReaction, double endReaction) {
  if (s <= intervalStart) return s * startReaction;
  if (s >= intervalEnd) return (length - s) * endReaction;
  return 0.0;
}

// The conjugate beam's reactions of half the elastic load (curvature) of a
// section at x between it and its neighbour at y: answers the start
// reaction.
inline double BeamConjugateReactions(double& endReaction, double length, float curvature, double x, double y) {
  const double e = curvature * (x > y ? x - y : y - x) / 2.0;
  endReaction = length > 0 ? x * e / length : 0.0;
  return length > 0 ? e * (length - x) / length : 0.0;
}

// A span's deflections of one kind by its conjugate beam: sections at x (in
// span order) with their curvatures; each interval between two sections
// carries half the elastic load of each end as conjugate reactions, whose
// moment is added at every section (float sums in interval order, from
// zero), and the reactions summed are the end slopes.
void BeamConjugateDeflections(double length, const std::vector<double>& x, const std::vector<float>& curvatures,
                              std::vector<float>& deflections, double& startSlope, double& endSlope);

// M, V and the third value at x of a span whose start has the end moment
// and shear, as a load case's section record sums them.
void BeamSectionFromEnds(double startMoment, double startShear, float x, float* values);
