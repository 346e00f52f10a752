#pragma once
// The concrete beam's span list (111): the statics span list with the
// lookups that step through the section points of the beam, span by span,
// as the reinforcement-section dialog does.
#include "engine/statics/beam_model.h"

class CStatikkObject;
class CStavTvxElem;

class CBetStavKBList : public CStavKBList {
  TVX_DECLARE_SERIAL(CBetStavKBList)
 public:
  // Where a section index stands in its span.
  struct SectionStep {
    int count = 0;          // the points of the span; one less in the last span
    int lowest = 0;         // 0 in the first span, -1 in the others (below 0 steps back)
    float position = 0.0f;  // x of the point in its span
  };

  // The statics object of span `number` (1-based), or of span number - 1 when
  // `previous` is set; null out of range.
  CStatikkObject* GetMemberStatics(int number, bool previous);
  // Clamps `index` to the section points of `span` and tells where it stands;
  // false when the span has no points.
  bool ClampSectionNr(CStavTvxElem* span, int& index, SectionStep& step);
  // The same for a 1-based span number; false out of range.
  bool ClampSectionNrOfSpan(int number, int& index, SectionStep& step);
  // Moves an index past either end of its span into the next or previous
  // span (the beam's ends hold it at the first and last point), then clamps.
  bool StepSectionNr(int& index, CStavTvxElem*& span, SectionStep& step);
  // The same with a 1-based span number in and out.
  bool StepSectionNrOfSpan(int& index, int& number, SectionStep& step);
};
