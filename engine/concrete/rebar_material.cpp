#include "engine/concrete/rebar_material.h"

#include "engine/concrete/material.h"

class CBetRebarMaterial::Adapter : public IBetRebarMaterial {
 public:
  explicit Adapter(CBMatTvxRec* material) : m_pMaterial(material) {}
  float GetNominalCover() override { return m_pMaterial->GetNominalCover(); }
  float GetBondCover(float phi) override { return m_pMaterial->GetBondCover(phi); }
  float GetMinClearBarDistance(float phi, int paired) override {
    return m_pMaterial->GetMinClearBarDistance(phi, paired);
  }
  float GetBondTensileStrength() override {
    auto* euro = DynamicDowncast<CBMatEuroRec>(m_pMaterial);
    return euro ? euro->GetBondTensileStrength() : 0.0f;
  }
  float GetDesignYieldStrength() override {
    const float gammaS = m_pMaterial->GetFloat(CBMatTvxRec::colGammaS);
    return gammaS > 0.0f ? m_pMaterial->GetFloat(CBMatTvxRec::colFyk) / gammaS : 0.0f;
  }

 private:
  CBMatTvxRec* m_pMaterial;
};

CBetRebarMaterial::CBetRebarMaterial(CTvxRecord* material) {
  m_pView = dynamic_cast<IBetRebarMaterial*>(material);
  if (m_pView) return;
  if (auto* concrete = DynamicDowncast<CBMatTvxRec>(material)) {
    m_pAdapter = std::make_shared<Adapter>(concrete);
    m_pView = m_pAdapter.get();
  }
}
