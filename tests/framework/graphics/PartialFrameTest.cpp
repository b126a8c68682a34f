/*
 * Checks OnPartialFrame, which repaints only the areas around changed controls. The tests cover
 * how overlapping areas merge, the repainting of places a control left or shrank from, and the
 * fall-back to a whole frame. They also cover how areas land on whole window pixels and which
 * neighbours are redrawn whole rather than clipped. PartialFrameFixture attaches a background and
 * three probes, draws once and clears the recorder, so each test starts with nothing dirty and
 * nothing recorded. Expectations read the recorder's Picture text, its per-op counts and its
 * fills.
 */
#include <cmath>
#include <string>
#include <vector>

#include "framework/graphics/ICornerResizerControl.h"
#include "framework/graphics/IPanelControl.h"
#include "tests/framework/graphics/ControlTestSupport.h"

namespace
{
// A black background behind three probes: red (a), green (b, overlapping a's lower right corner)
// and blue (far, touching neither); all drawn once, so nothing is dirty.
struct PartialFrameFixture : ControlFixture
{
  PartialFrameFixture()
  {
    graphics->AttachPanelBackground(IPattern(COLOR_BLACK));
    a = graphics->AttachControl(new ProbeControl(IRECT(10, 10, 50, 50), COLOR_RED));
    b = graphics->AttachControl(new ProbeControl(IRECT(40, 40, 80, 80), COLOR_GREEN));
    far = graphics->AttachControl(new ProbeControl(IRECT(600, 400, 700, 500), COLOR_BLUE));
    // The first full draw leaves every control clean; clearing the recorder afterwards drops that
    // frame's calls.
    graphics->Draw();
    recorder->Clear();
  }

  IControl* a = nullptr;
  IControl* b = nullptr;
  IControl* far = nullptr;
};
} // namespace

TEST_F(PartialFrameFixture, AChangedControlRepaintsOnlyItsPlaceWithWhatOverlapsIt)
{
  far->SetDirty(false);
  // far overlaps nothing, so its own rectangle is the only area. The background is filled under
  // the area's clip, then far is drawn under its own clip. a and b are not drawn.
  std::vector<IRECT> areas = graphics->OnPartialFrame();
  ASSERT_EQ(std::vector<IRECT>{IRECT(600, 400, 700, 500)}, areas);
  std::vector<std::string> expected = {
    "BeginPartialFrame rect=(600,400,700,500)",
    "ClipRegion rect=(600,400,700,500)",
    "FillRect color=(255,0,0,0) rect=(0,0,800,600) blend=default@1",
    "ClipRegion rect=(0,0,0,0)",
    "ClipRegion rect=(600,400,700,500)",
    "FillRect color=(255,0,0,255) rect=(600,400,700,500) blend=none",
    "ClipRegion rect=(0,0,0,0)",
    "EndFrame",
  };
  EXPECT_EQ(expected, recorder->Picture());
  EXPECT_FALSE(graphics->IsDirty());

  // a's place cuts b: b is drawn again whole with it, over the background cleared there.
  recorder->Clear();
  a->SetDirty(false);
  // a overlaps b, so the area grows to their union, (10, 10, 80, 80), and both are drawn.
  areas = graphics->OnPartialFrame();
  ASSERT_EQ(std::vector<IRECT>{IRECT(10, 10, 80, 80)}, areas);
  expected = {
    "BeginPartialFrame rect=(10,10,80,80)",
    "ClipRegion rect=(10,10,80,80)",
    "FillRect color=(255,0,0,0) rect=(0,0,800,600) blend=default@1",
    "ClipRegion rect=(0,0,0,0)",
    "ClipRegion rect=(10,10,50,50)",
    "FillRect color=(255,255,0,0) rect=(10,10,50,50) blend=none",
    "ClipRegion rect=(0,0,0,0)",
    "ClipRegion rect=(40,40,80,80)",
    "FillRect color=(255,0,255,0) rect=(40,40,80,80) blend=none",
    "ClipRegion rect=(0,0,0,0)",
    "EndFrame",
  };
  EXPECT_EQ(expected, recorder->Picture());
  EXPECT_FALSE(graphics->IsDirty());

  recorder->Clear();
  // With nothing dirty no area is returned and not even a frame begin is recorded.
  EXPECT_TRUE(graphics->OnPartialFrame().empty());
  EXPECT_TRUE(recorder->Calls().empty()) << "nothing changed, nothing drawn";
}

TEST_F(PartialFrameFixture, PlacesThatOverlapBecomeOneAndEachControlIsDrawnOnceAFrame)
{
  far->SetDirty(false);
  // A new control inside b's rectangle, and one overlapping it: one place with a and b.
  IControl* inner = graphics->AttachControl(new ProbeControl(IRECT(50, 50, 60, 60), COLOR_WHITE));
  graphics->AttachControl(new ProbeControl(IRECT(75, 75, 90, 90), COLOR_GRAY));
  const std::vector<IRECT> areas = graphics->OnPartialFrame();
  // inner lies inside b and the gray probe overlaps b, while b overlaps a, so all four merge into
  // (10, 10, 90, 90). far stays a separate area and is listed first.
  EXPECT_EQ((std::vector<IRECT>{IRECT(600, 400, 700, 500), IRECT(10, 10, 90, 90)}), areas);
  EXPECT_EQ(2, recorder->Count(EDrawOp::BeginPartialFrame));
  EXPECT_EQ(0, recorder->Count(EDrawOp::BeginFrame));
  // The background is drawn in each place; every other control once.
  EXPECT_EQ(2 + 5, static_cast<int>(recorder->Fills(EShape::Rect).size()));
  EXPECT_FALSE(inner->IsDirty());
  EXPECT_FALSE(graphics->IsDirty());
}

TEST_F(PartialFrameFixture, AControlThatMovedOrShrankHasItsOldPlaceRepaintedToo)
{
  // Shrunk: the old rectangle holds the new one.
  far->SetRECT(IRECT(600, 400, 650, 450));
  // The old rectangle holds the new one, so the old rectangle alone is the area.
  EXPECT_EQ(std::vector<IRECT>{IRECT(600, 400, 700, 500)}, graphics->OnPartialFrame());
  // Moved away: both places, the old one repainted without it.
  far->SetRECT(IRECT(200, 300, 250, 350));
  recorder->Clear();
  // The new and old places do not overlap, so they stay two areas, the new one first.
  EXPECT_EQ((std::vector<IRECT>{IRECT(200, 300, 250, 350), IRECT(600, 400, 650, 450)}), graphics->OnPartialFrame());
  int blueFills = 0;
  for (const DrawnShape& shape : recorder->Fills(EShape::Rect))
    blueFills += shape.color == COLOR_BLUE ? 1 : 0;
  EXPECT_EQ(1, blueFills) << "drawn at its new place only";
  // Once drawn there, only the new place counts.
  far->SetDirty(false);
  // The old place is repainted only once; after that only the current rectangle counts.
  EXPECT_EQ(std::vector<IRECT>{IRECT(200, 300, 250, 350)}, graphics->OnPartialFrame());
}

TEST_F(PartialFrameFixture, AHiddenControlsPlaceIsRepaintedWithoutIt)
{
  far->Hide(true);
  EXPECT_EQ(std::vector<IRECT>{IRECT(600, 400, 700, 500)}, graphics->OnPartialFrame());
  for (const DrawnShape& shape : recorder->Fills(EShape::Rect))
    EXPECT_NE(COLOR_BLUE, shape.color);
  EXPECT_EQ(1, recorder->Count(EDrawOp::BeginPartialFrame));
}

TEST_F(PartialFrameFixture, WhenTheWholeEditorChangedAWholeFrameIsDrawn)
{
  graphics->SetAllControlsDirty();
  EXPECT_EQ(std::vector<IRECT>{IRECT(0, 0, 800, 600)}, graphics->OnPartialFrame());
  // Marking every control dirty gives one area equal to the editor's bounds, drawn as a whole
  // frame rather than a partial one.
  EXPECT_EQ(1, recorder->Count(EDrawOp::BeginFrame));
  EXPECT_EQ(0, recorder->Count(EDrawOp::BeginPartialFrame));
  EXPECT_FALSE(graphics->IsDirty());
}

TEST_F(ControlFixture, AreasLieOnWholeWindowPixelsAtTheDrawScaleAndInsideTheEditor)
{
  struct Case
  {
    float scale;
    IRECT control;
    IRECT windowPixels; // the area in window pixels
  };
  // Areas are in editor coordinates, but times the scale they land on whole window pixels. At 1.5:
  // 10.2·1.5 = 15.3 → 15, 10.7·1.5 = 16.05 → 16, 20.5·1.5 = 30.75 → 31, 30·1.5 = 45. At 2: 20.4 →
  // 20 and 21.4 → 21.
  const Case cases[] = {
    {1.f, IRECT(10.2f, 10.7f, 20.5f, 30.f), IRECT(10, 10, 21, 30)},
    {1.5f, IRECT(10.2f, 10.7f, 20.5f, 30.f), IRECT(15, 16, 31, 45)},
    {2.f, IRECT(10.2f, 10.7f, 20.5f, 30.f), IRECT(20, 21, 41, 60)},
    // Partly outside the editor (800 x 600): kept inside.
    {1.f, IRECT(-5.f, 590.5f, 12.f, 620.f), IRECT(0, 590, 12, 600)},
  };
  for (const Case& c : cases)
  {
    graphics->RemoveAllControls();
    // Remove, resize and redraw in each case, so only the one control marked below is dirty.
    graphics->Resize(800, 600, c.scale);
    IControl* control = graphics->AttachControl(new ProbeControl(c.control));
    graphics->AttachControl(new ProbeControl(IRECT(0, 0, 5, 5)));
    graphics->Draw();
    control->SetDirty(false);
    // DirtyAreas reports the areas without drawing them.
    const std::vector<IRECT> areas = graphics->DirtyAreas();
    ASSERT_EQ(1u, areas.size()) << c.scale;
    const IRECT& area = areas[0];
    EXPECT_FLOAT_EQ(c.windowPixels.L, area.L * c.scale) << c.scale;
    EXPECT_FLOAT_EQ(c.windowPixels.T, area.T * c.scale) << c.scale;
    EXPECT_FLOAT_EQ(c.windowPixels.R, area.R * c.scale) << c.scale;
    EXPECT_FLOAT_EQ(c.windowPixels.B, area.B * c.scale) << c.scale;
  }
}

TEST_F(ControlFixture, TheCornerResizerTakesPartLikeAnyControl)
{
  graphics->AttachPanelBackground(IPattern(COLOR_BLACK));
  graphics->AttachCornerResizer(new ICornerResizerControl(graphics->GetBounds(), 20.f));
  graphics->Draw();
  graphics->GetCornerResizer()->SetDirty(false);
  recorder->Clear();
  // The resizer's 20-pixel corner is the area, and its drawing shows as one triangle fill.
  EXPECT_EQ(std::vector<IRECT>{IRECT(780, 580, 800, 600)}, graphics->OnPartialFrame());
  EXPECT_EQ(1u, recorder->Fills(EShape::Triangle).size());
  EXPECT_FALSE(graphics->IsDirty());
}

namespace
{
// A probe whose Draw only shows its colour.
class ShowingProbe : public ProbeControl
{
public:
  using ProbeControl::ProbeControl;
  // false: the control may be drawn clipped to just the part an area covers.
  bool DrawStepsState() const override { return false; }
};

// A probe whose Draw steps a count on, as a meter's steps its ballistics.
class SteppingProbe : public ProbeControl
{
public:
  using ProbeControl::ProbeControl;
  void Draw(IGraphics& g) override
  {
    ++draws;
    ProbeControl::Draw(g);
  }
  // true: an area touching this control is widened to take it whole, so each frame runs its Draw
  // once over its full rectangle.
  bool DrawStepsState() const override { return true; }
  int draws = 0;
};
} // namespace

TEST_F(ControlFixture, AnAreaTakesInWholeOnlyTheControlsWhoseDrawStepsTheirState)
{
  const IRECT changed(100, 100, 140, 140);
  const struct
  {
    const char* what;
    bool stepping;
    IRECT other;     // attached before the changed control: beside or under it
    IRECT area;      // the one area drawn
    IRECT otherClip; // where the other control is drawn
  } cases[] = {
    {"a neighbour that only shows itself is drawn where the area cuts it", false, IRECT(130, 100, 200, 140), changed,
     IRECT(130, 100, 140, 140)},
    {"a neighbour that steps is taken in whole", true, IRECT(130, 100, 200, 140), IRECT(100, 100, 200, 140),
     IRECT(130, 100, 200, 140)},
    {"a control under it that only shows itself is drawn within the area", false, IRECT(80, 80, 220, 220), changed,
     changed},
    {"a control under it that steps is taken in whole", true, IRECT(80, 80, 220, 220), IRECT(80, 80, 220, 220),
     IRECT(80, 80, 220, 220)},
  };
  for (const auto& c : cases)
  {
    graphics->RemoveAllControls();
    graphics->AttachPanelBackground(IPattern(COLOR_BLACK));
    SteppingProbe* stepping = nullptr;
    if (c.stepping)
    {
      stepping = new SteppingProbe(c.other, COLOR_GREEN);
      graphics->AttachControl(stepping);
    }
    else
    {
      graphics->AttachControl(new ShowingProbe(c.other, COLOR_GREEN));
    }
    IControl* control = graphics->AttachControl(new ShowingProbe(changed, COLOR_RED));
    graphics->Draw();
    // Counted after the full draw, so the check below sees only the partial frame's one extra
    // Draw.
    const int drawsBefore = stepping ? stepping->draws : 0;
    recorder->Clear();

    control->SetDirty(false);
    EXPECT_EQ(std::vector<IRECT>{c.area}, graphics->OnPartialFrame()) << c.what;
    // The other control's fill follows the clip it is drawn in.
    IRECT clip;
    int otherDrawn = 0;
    for (const DrawCall& call : recorder->Calls())
    {
      // Keeps the most recent clip, so each green fill is checked against the clip it was drawn
      // under.
      if (call.op == EDrawOp::ClipRegion)
        clip = call.rect;
      if (call.op == EDrawOp::PathFill && call.pattern == IPattern(COLOR_GREEN))
      {
        ++otherDrawn;
        EXPECT_EQ(c.otherClip, clip) << c.what;
      }
    }
    EXPECT_EQ(1, otherDrawn) << c.what;
    if (stepping)
    {
      EXPECT_EQ(drawsBefore + 1, stepping->draws) << c.what;
    }
    EXPECT_FALSE(graphics->IsDirty()) << c.what;
  }
}
