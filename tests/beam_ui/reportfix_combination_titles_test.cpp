// A combination's heading in the printout names its type once: the generated
// quasi-permanent combination, named as its type is, is headed
// "Tilnærmet permanent (Bruksgrense)", not with the type's whole text again.
#include <gtest/gtest.h>

#include <string>

#include "beam/statics_ui/beam_printout_tables.h"
#include "tests/beam_ui/printout_fixture.h"

namespace {

TEST(CombinationTitles, TheTypeIsNamedOnce) {
  const struct {
    int type;
    const char* name;
    const char* title;
  } cases[] = {
      {3, "Tilnærmet permanent", "Tilnærmet permanent (Bruksgrense)"},
      {3, "Langtid", "Langtid (Tilnærmet permanent (Bruksgrense))"},
      {2, "Ofte forekommende", "Ofte forekommende (Bruksgrense)"},
      {0, "Brudd", "Brudd (Brudd)"},
      {3, "", " (Tilnærmet permanent (Bruksgrense))"},
  };
  beamprint::PrintoutDocument d;
  for (const auto& c : cases) {
    CKombKBRec* combination = d.build.AddCombination(c.type, c.name);
    ASSERT_NE(combination, nullptr) << c.name;
    EXPECT_EQ(BeamCombinationTitle(*d.run, *combination), c.title) << c.name;
  }
}

}  // namespace
