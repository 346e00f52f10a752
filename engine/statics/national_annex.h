#pragma once
// EN 1990 partial factors and combination factors of a national annex. The
// run record owns one annex object and answers every factor query through it.
#include "platform/core/object.h"

class CTekKjoringRec;

// Recommended values.
class CTekNasjonalDefault : public CObject {
  TVX_DECLARE_DYNCREATE(CTekNasjonalDefault)

 public:
  CTekNasjonalDefault() = default;
  ~CTekNasjonalDefault() override = default;

  // Partial factors of a load category in a combination of the given
  // calculation type. Answers 1 with the factors set, or 0 with the outputs
  // unchanged when the type has no partial factors.
  virtual int GetPartialFactors(int type, int category, int dominant, float& gammaMax, float& gammaMin) const;
  // Combination factor psi; answers 0 with psi unchanged when the type has none.
  virtual int GetPsiFactor(int type, int category, int dominant, float& psi) const;

  // The run record that owns this object (not owned).
  CTekKjoringRec* GetRunRecord() const { return m_pRunRecord; }
  void SetRunRecord(CTekKjoringRec* runRecord) { m_pRunRecord = runRecord; }

 protected:
  // The common table; the annexes differ in the reduction of the permanent
  // ULS factor when a dominant case is given and in the permanent gamma max
  // of the equilibrium set (type 5).
  static int PartialFactors(int type, int category, int dominant, float reduction, float equilibriumMax,
                            float& gammaMax, float& gammaMin);

 private:
  CTekKjoringRec* m_pRunRecord = nullptr;
};

// Norwegian annex: other partial factors, the same combination factors.
class CTekNasjonalNorwegian : public CTekNasjonalDefault {
  TVX_DECLARE_DYNCREATE(CTekNasjonalNorwegian)

 public:
  CTekNasjonalNorwegian() = default;
  ~CTekNasjonalNorwegian() override = default;

  int GetPartialFactors(int type, int category, int dominant, float& gammaMax, float& gammaMin) const override;
};
