// The profile tool's layout with the fake view's metrics (a character is round(size x 0.6) pixels
// wide, a line round(size x 4 / 3) high; a number box is a line and 8 pixels high).
#include <string>
#include <vector>

#include "tests/unit/ProfileToolTest.h"
#include "ui/LayoutCheck.h"
#include "profilesettings/ProfileSettingsControls.h"

namespace noctara::profiletool {
namespace {

using namespace ftiempos;
using namespace profilesettings;

using ui::Bounds;

class ProfileToolLayoutTest : public ProfileToolTest {
 protected:
  void OpenIn(const char* idioma) {
    windows.registry.SetString(kProfiles, "idioma", idioma);
    Open();
  }
  void ExpectBounds(const std::string& control, Bounds bounds) {
    const Bounds& actual = Find(control).GetBounds();
    EXPECT_EQ(actual, bounds) << control << " is at " << actual.left << "," << actual.top << " " << actual.width << "x"
                              << actual.height;
  }
};

TEST_F(ProfileToolLayoutTest, WindowGroupsShutdownRowEmblemsAndButtons) {
  OpenIn("castellano");
  EXPECT_EQ(window->Form().Width(), 800);
  EXPECT_EQ(window->Form().Height(), 600);
  const struct {
    const char* control;
    Bounds bounds;
  } expected[] = {
      {kPanel1, {8, 8, 776, 553}},
      {kGP1, {16, 16, 744, 137}},
      {kImage1, {16, 32, 135, 89}},
      {kGP2, {16, 168, 745, 369}},
      // "El ordenador se apagará tras": 28 characters of 7 pixels, 33 right of the picture.
      {kGP1E1, {184, 30, 196, 16}},
      {kGP1E2, {388, 25, 52, 24}},
      {kGP1E3, {440, 25, 17, 24}},
      {kGP1E4, {465, 30, 49, 16}},
      {kGP1E5, {184, 56, 252, 16}},
      {kEsc_Cast, {619, 16, 105, 105}},
      {kEsc_Val, {619, 16, 105, 105}},
      {kBRest, {16, 302, 709, 25}},
      // Right edge on GPHib's (16 + 710), bottom 10 above GP2's (369).
      {kBCont, {526, 334, 200, 25}},
      {kBVolver, {386, 334, 125, 25}},
  };
  for (const auto& e : expected) ExpectBounds(e.control, e.bounds);
}

TEST_F(ProfileToolLayoutTest, TheShutdownRowShrinksUntilItEndsAGapBeforeTheEmblem) {
  const struct {
    const char* idioma;
    int widthPercent;
    int size;
  } cases[] = {
      {"castellano", 100, 12},
      {"valencia", 100, 12},
      // 9 pixels a character at 10: the row ends at 611, 8 before the emblem at 619; at 11 it ends at 649.
      {"valencia", 150, 10},
      {"castellano", 150, 10},
      // Nothing fits: the shrinking stops at the floor.
      {"valencia", 400, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.idioma) + " " + std::to_string(c.widthPercent) + "%");
    OfficeTool tool;
    tool.view.SetCharacterWidthPercent(c.widthPercent);
    tool.windows.registry.SetString(kProfiles, "idioma", c.idioma);
    tool.Open();
    for (const char* control : {kGP1E1, kGP1E2, kGP1E4}) {
      EXPECT_EQ(tool.Find(control).GetFont().size, c.size) << control;
    }
    EXPECT_EQ(tool.Find(kGP1E5).GetFont().size, 12) << "the note under the row keeps its size";
    const ui::Control& box = tool.Find(kGP1E2);
    EXPECT_EQ(box.Height(), tool.view.MeasureText("0", box.GetFont()).height + 8);
    EXPECT_EQ(tool.Find(kGP1E3).Height(), box.Height());
    const ui::Control& unit = tool.Find(kGP1E4);
    const ui::Control& emblem = tool.Find(std::string(c.idioma) == "castellano" ? kEsc_Cast : kEsc_Val);
    ASSERT_TRUE(emblem.Showing());
    if (c.size > 6) {
      EXPECT_LE(unit.Left() + unit.Width() + 8, emblem.Left());
    }
  }
}

TEST_F(ProfileToolLayoutTest, NoControlsOverlapAndEveryTextFitsInEitherLanguage) {
  for (const char* idioma : {"castellano", "valencia"}) {
    for (const int widthPercent : {100, 150}) {
      SCOPED_TRACE(std::string(idioma) + " " + std::to_string(widthPercent) + "%");
      OfficeTool tool;
      tool.view.SetCharacterWidthPercent(widthPercent);
      tool.windows.registry.SetString(kProfiles, "idioma", idioma);
      tool.Open();
      EXPECT_EQ(ui::CheckLayout(tool.window->Form()), std::vector<std::string>{});
    }
  }
}

TEST_F(ProfileToolLayoutTest, FitProfileGroupPlacesBothHalvesAroundTheSeparator) {
  OpenIn("castellano");
  EXPECT_TRUE(window->FitProfileGroup(kGPMon, 12));
  const struct {
    const char* control;
    Bounds bounds;
  } expected[] = {
      {kGPMon, {16, 32, 710, 57}},    {kGPMonE1, {16, 25, 133, 16}},  // "Apagar monitor tras"
      {kGPMonE2, {157, 21, 52, 24}},  {kGPMonE3, {209, 21, 17, 24}},
      {kGPMonE4, {234, 25, 49, 16}},  {kBvMon, {320, 8, 9, 47}},
      {kGPMonE5, {334, 25, 238, 16}},  // "Empleando baterías, apagarlo a los"
      {kGPMonE6, {580, 21, 52, 24}},  {kGPMonE7, {632, 21, 17, 24}},
      {kGPMonE8, {657, 25, 49, 16}},  // ends at 706 of 710
  };
  for (const auto& e : expected) ExpectBounds(e.control, e.bounds);
  for (const char* text : {kGPMonE1, kGPMonE2, kGPMonE4, kGPMonE5, kGPMonE6, kGPMonE8}) {
    EXPECT_EQ(Find(text).GetFont().size, 12) << text;
  }

  EXPECT_TRUE(window->FitProfileGroup(kGPHib, 12));
  ExpectBounds(kGPHib, {16, 224, 710, 73});
  ExpectBounds(kBvHib, {320, 8, 9, 63});
  window->FitProfileGroup(kGPDisco, 12);
  ExpectBounds(kGPDisco, {16, 96, 710, 57});
  window->FitProfileGroup(kGPSusp, 12);
  ExpectBounds(kGPSusp, {16, 160, 710, 57});
}

TEST_F(ProfileToolLayoutTest, AGroupFitsOnlyWhenNeitherHalfOverruns) {
  const struct {
    const char* idioma;
    const char* group;
    int size;
    bool fits;
  } cases[] = {
      {"castellano", kGPMon, 12, true},
      {"castellano", kGPMon, 13, false},  // battery half ends at 747, mains half fits
      {"valencia", kGPMon, 12, true},     // mains half ends at 318
      {"valencia", kGPDisco, 12, false},  // mains half ends at 325, battery half fits
      {"valencia", kGPDisco, 11, false},
      {"valencia", kGPDisco, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.idioma) + " " + c.group + " " + std::to_string(c.size));
    OfficeTool tool;
    tool.windows.registry.SetString(kProfiles, "idioma", c.idioma);
    tool.Open();
    EXPECT_EQ(tool.window->FitProfileGroup(c.group, c.size), c.fits);
  }
}

TEST_F(ProfileToolLayoutTest, FontShrinksUntilEveryGroupFitsAndAllFourShareTheSize) {
  const struct {
    const char* idioma;
    int size;
    int monitorBoxLeft;
  } cases[] = {
      {"castellano", 12, 157},
      // The disk group needs 10; monitor fitted at 12 but is laid out again at 10 with the rest.
      {"valencia", 10, 174},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idioma);
    OfficeTool tool;
    tool.windows.registry.SetString(kProfiles, "idioma", c.idioma);
    tool.Open();
    for (const char* group : {kGPMon, kGPDisco, kGPSusp, kGPHib}) {
      for (const char* part : {"E1", "E2", "E4", "E5", "E6", "E8"}) {
        EXPECT_EQ(tool.Find(std::string(group) + part).GetFont().size, c.size) << group << part;
      }
    }
    EXPECT_EQ(tool.Find(kGPMonE2).Left(), c.monitorBoxLeft);
  }
}

}  // namespace
}  // namespace noctara::profiletool
