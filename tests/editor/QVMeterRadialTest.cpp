/*
 * Checks the radial meter by attaching it to the recording fixture, drawing it and reading back
 * the recorded calls: dial geometry, the order and colours of the sectors, needle and shading,
 * mirroring, marks and labels, reversed and disabled modes, ballistics and short ranges.
 * RadialFixture builds meters with one style, and DrawAtLevel gives the frame after a level is
 * set. Theta turns a fraction of the way up the dial into the angle the meter should draw, so most
 * expectations are written as fractions rather than raw degrees.
 */
#include <cmath>
#include <string>
#include <vector>

#include "editor/EditorStyles.h"
#include "editor/QVMeterRadial.h"
#include "framework/graphics/GraphicsGeometry.h"
#include "tests/editor/ControlLibraryTestSupport.h"
#include <numbers>

namespace
{
// Per-redraw release factor k for a 0.3 s time constant at 60 redraws a second; each falling
// redraw moves the display to (1 - k) x target + k x display.
const double kRelease60 = std::exp(-1.0 / (60.0 * 0.3));
// Half as wide as high: a = 45, the dial from -135 to -45 about (140, 100).
const IRECT kHalfWide(40, 0, 140, 200);
// An opaque near-black background, so the first fill and the cover's alpha-229 copy of it can be
// told apart by colour.
const IVStyle kRadialStyle = kMeterStyle.WithColor(kBG, IColor(255, 10, 10, 10))
                               .WithLabelText(IText(12.f, COLOR_WHITE, "text", EAlign::Center, EVAlign::Top));

struct RadialFixture : LibraryFixture
{
  // Every call attaches a new meter to the same fixture, so a loop over cases builds one meter per
  // case; the top is always 0 dB.
  QVMeterRadial* Make(const IRECT& bounds = kHalfWide, bool showScale = false, float minDb = -60.f)
  {
    return Attach(new QVMeterRadial(bounds, kRadialStyle, minDb, 0.f, showScale));
  }
  // Draws once to release the initial peak, then takes the level and draws again.
  std::vector<DrawCall> DrawAtLevel(QVMeterRadial& meter, double levelDb)
  {
    DrawOnce(meter);
    meter.SetLevel(levelDb);
    return DrawOnce(meter);
  }
};

// Expected angle, in degrees, of a fraction p up the dial: from a - 180 at the bottom to -a at the
// top. With a = 45 and p = 0.8 that is -135 + 0.8 x 90 = -63.
float Theta(double a, double p, bool mirrored)
{
  const double angle = (a - 180.0) + p * (180.0 - 2.0 * a);
  return static_cast<float>(mirrored ? -angle : angle);
}
} // namespace

TEST_F(RadialFixture, CornerAngleFollowsTheControlsShape)
{
  // Every expected angle here equals atan(2 x width / height) in degrees, and a zero height gives
  // 90. For example, 100 x 200 gives atan(1) = 45.
  const struct
  {
    const char* what;
    IRECT bounds;
    double angle;
  } cases[] = {
    {"half as wide as high", IRECT(0, 0, 100, 200), 45.0},
    {"square", IRECT(0, 0, 100, 100), std::atan(2.0) * 180.0 / std::numbers::pi},
    {"narrow: the sweep nears 180", IRECT(0, 0, 10, 400), std::atan(0.05) * 180.0 / std::numbers::pi},
    {"no height: a flat dial", IRECT(0, 50, 100, 50), 90.0},
    {"no size at all: a flat dial", IRECT(20, 20, 20, 20), 90.0},
  };
  for (const auto& c : cases)
  {
    QVMeterRadial* meter = Make(c.bounds);
    EXPECT_NEAR(c.angle, meter->CornerAngle(), 1e-5) << c.what;
    // With a = 90 both ends fall at -90, so a flat dial has no sweep.
    EXPECT_NEAR(c.angle - 180.0, meter->DialAngle(0.0), 1e-4) << c.what;
    EXPECT_NEAR(-c.angle, meter->DialAngle(1.0), 1e-4) << c.what;
  }
}

TEST_F(RadialFixture, DrawsDialZonesCoverNeedleShadingInThisOrder)
{
  QVMeterRadial* meter = Make();
  const std::vector<DrawCall> calls = DrawAtLevel(*meter, -12.0);
  // Background, then four sectors (dial, middle zone, top zone, cover), the needle, and last the
  // shading sector.
  const std::vector<std::string> expectedOps = {"FillRect", "FillPie", "FillPie", "FillPie",
                                                "FillPie",  "StrokeLine", "FillPie"};
  ASSERT_EQ(expectedOps, PictureOps(calls));
  const std::vector<DrawnShape> shapes = ReadShapes(calls);
  EXPECT_EQ(IColor(255, 10, 10, 10), shapes[0].color);
  EXPECT_EQ(kHalfWide, shapes[0].rect);

  const double a = meter->CornerAngle();
  ASSERT_NEAR(45.0, a, 1e-5);
  const double display = meter->GetDisplayLevel();
  const std::vector<SectorShape> sectors = Sectors(calls);
  // On a -60 dB range, -12 dB is 1 - 12/60 = 0.8 of the way up and -6 dB is 0.9. Each zone runs
  // from its boundary to the top, and the cover starts at the display level.
  const struct
  {
    const char* what;
    IColor color;
    float a1, a2;
  } expected[] = {
    {"dial", COLOR_GREEN, Theta(a, 0.0, false), Theta(a, 1.0, false)},
    {"middle zone from -12 dB: 80 %", COLOR_YELLOW, Theta(a, 0.8, false), Theta(a, 1.0, false)},
    {"top zone from -6 dB: 90 %", COLOR_RED, Theta(a, 0.9, false), Theta(a, 1.0, false)},
    {"cover above the display level", IColor(229, 10, 10, 10), Theta(a, 1.0 - std::fabs(display / 60.0), false),
     Theta(a, 1.0, false)},
  };
  ASSERT_EQ(4u, sectors.size());
  for (std::size_t i = 0; i < 4; ++i)
  {
    EXPECT_EQ(expected[i].color, sectors[i].color) << expected[i].what;
    // The pivot is the middle of the right edge, (140, 100), and the radius is 100, both the width
    // and half the height.
    EXPECT_EQ(140.f, sectors[i].cx) << expected[i].what;
    EXPECT_EQ(100.f, sectors[i].cy) << expected[i].what;
    EXPECT_EQ(100.f, sectors[i].r) << expected[i].what;
    EXPECT_FLOAT_EQ(expected[i].a1, sectors[i].a1) << expected[i].what;
    EXPECT_FLOAT_EQ(expected[i].a2, sectors[i].a2) << expected[i].what;
    // An enabled meter gives each sector a blend of weight 1; a disabled one gives 0.4.
    ASSERT_TRUE(sectors[i].blend) << expected[i].what;
    EXPECT_EQ(1.f, sectors[i].blend->mWeight) << expected[i].what;
  }
  // Worked check of Theta: the middle zone starts at -63 degrees.
  EXPECT_NEAR(-63.0, Theta(a, 0.8, false), 1e-4);

  // The needle shows the held peak, -12 dB: 80 % up, in the middle zone's colour.
  const std::vector<RadialLineShape> needle = RadialLines(calls);
  ASSERT_EQ(1u, needle.size());
  EXPECT_EQ(COLOR_YELLOW, needle[0].color);
  EXPECT_NEAR(Theta(a, 0.8, false), needle[0].angle, 1e-3);
  // The needle reaches the rim, radius 100, with thickness 2.
  EXPECT_NEAR(100.0, needle[0].reach, 1e-3);
  EXPECT_EQ(2.f, needle[0].thickness);
  EXPECT_EQ(140.f, needle[0].cx);
  EXPECT_EQ(100.f, needle[0].cy);

  // The shading: a radial gradient about the pivot over a sector 2 pixels beyond the rim, drawn
  // over everything else.
  const DrawnShape& shading = shapes.back();
  ASSERT_EQ(EShape::Pie, shading.shape);
  EXPECT_EQ(140.f, shading.values[0]);
  EXPECT_EQ(100.f, shading.values[1]);
  // Radius 102: the rim of 100 plus 2 pixels.
  EXPECT_EQ(102.f, shading.values[2]);
  EXPECT_FLOAT_EQ(Theta(a, 0.0, false), shading.values[3]);
  EXPECT_FLOAT_EQ(Theta(a, 1.0, false), shading.values[4]);
  EXPECT_EQ(EWinding::CW, shading.winding);
  const IPattern gradient = IPattern::CreateRadialGradient(
    140.f, 100.f, 100.f, {IColorStop{COLOR_TRANSPARENT, 0.3f}, IColorStop{IColor(255, 32, 32, 32), 1.f}});
  EXPECT_EQ(gradient, shading.pattern);
  EXPECT_EQ(EFillRule::Winding, shading.fill.mFillRule);
  // Unlike the sectors, the shading carries no blend.
  EXPECT_FALSE(shading.blend);
}

TEST_F(RadialFixture, MirroredMeterDrawsTheMirrorImage)
{
  QVMeterRadial* plain = Make(kHalfWide, true);
  QVMeterRadial* mirrored = Make(kHalfWide, true);
  // Marked clean first, so the next check shows that mirroring alone asks for no redraw.
  mirrored->SetClean();
  mirrored->SetMirrored(true);
  EXPECT_FALSE(mirrored->IsDirty()) << "no redraw requested";
  for (QVMeterRadial* meter : {plain, mirrored})
    meter->SetMarks({-3.7, -30.0});
  const std::vector<DrawCall> plainCalls = DrawAtLevel(*plain, -20.0);
  const std::vector<DrawCall> mirroredCalls = DrawAtLevel(*mirrored, -20.0);
  ASSERT_EQ(PictureOps(plainCalls), PictureOps(mirroredCalls));

  const std::vector<SectorShape> p = Sectors(plainCalls);
  const std::vector<SectorShape> m = Sectors(mirroredCalls);
  ASSERT_EQ(p.size(), m.size());
  for (std::size_t i = 0; i < p.size(); ++i)
  {
    // Mirrored, the pivot moves to the left edge, x = 40.
    EXPECT_EQ(40.f, m[i].cx) << "pivot on the left edge";
    // Clockwise from the smaller angle: the mirror's ends are the plain one's negated and swapped.
    EXPECT_FLOAT_EQ(-p[i].a2, m[i].a1) << i;
    EXPECT_FLOAT_EQ(-p[i].a1, m[i].a2) << i;
  }
  const std::vector<RadialLineShape> pl = RadialLines(plainCalls);
  const std::vector<RadialLineShape> ml = RadialLines(mirroredCalls);
  ASSERT_EQ(3u, ml.size()) << "needle and two marks";
  for (std::size_t i = 0; i < 3; ++i)
  {
    EXPECT_NEAR(-pl[i].angle, ml[i].angle, 1e-3) << i;
    EXPECT_EQ(40.f, ml[i].cx) << i;
  }

  const std::vector<DrawCall> plainLabels = Texts(plainCalls);
  const std::vector<DrawCall> mirroredLabels = Texts(mirroredCalls);
  ASSERT_EQ(2u, mirroredLabels.size());
  // Labels show the truncated whole-number part: -3.7 becomes "-3".
  EXPECT_EQ("-3", plainLabels[0].text);
  EXPECT_EQ("-30", plainLabels[1].text);
  // Labels in a column on the edge opposite the pivot, placed by depth: T + H x |m / 60|.
  EXPECT_EQ(IRECT(40, std::trunc(200.f * 3.7f / 60.f), 80, std::trunc(200.f * 3.7f / 60.f) + 12), plainLabels[0].rect);
  // Mirrored, -30 dB sits at 200 x 30 / 60 = 100 and the column moves to the right edge, x 100 to
  // 140.
  EXPECT_EQ(IRECT(100, 100, 140, 112), mirroredLabels[1].rect);
  ASSERT_TRUE(plainLabels[0].blend);
}

TEST_F(RadialFixture, MarksNeedTheScaleAndAList)
{
  // With a scale, only explicitly set marks are drawn, and a NaN mark adds neither a line nor a
  // label. The needle is always one radial line.
  const struct
  {
    const char* what;
    bool showScale;
    std::vector<double> marks;
    std::size_t radialLines;
    std::size_t labels;
  } cases[] = {
    {"no scale", false, {-6.0, -12.0}, 1, 0},
    {"scale without marks: nothing automatic", true, {}, 1, 0},
    {"scale with marks", true, {-6.0, -12.0}, 3, 2},
    {"a mark that is no number is left out", true, {-6.0, std::nan("")}, 2, 1},
  };
  for (const auto& c : cases)
  {
    QVMeterRadial* meter = Make(kHalfWide, c.showScale);
    meter->SetMarks(c.marks);
    const std::vector<DrawCall> calls = DrawOnce(*meter);
    const std::vector<RadialLineShape> lines = RadialLines(calls);
    EXPECT_EQ(c.radialLines, lines.size()) << c.what;
    EXPECT_EQ(c.labels, Texts(calls).size()) << c.what;
    // Starts at 1 because lines[0] is the needle.
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
      EXPECT_EQ(kMeterStyle.GetColor(kFR), lines[i].color) << c.what;
      EXPECT_EQ(2.f, lines[i].thickness) << c.what;
    }
    // The labels come last, over the shading.
    if (c.labels > 0)
    {
      EXPECT_EQ("DrawText", PictureOps(calls).back()) << c.what;
    }
  }
}

TEST_F(RadialFixture, ReversedCoverHidesTheDialBelowTheDisplayLevel)
{
  QVMeterRadial* meter = Make();
  meter->SetReversed(true);
  // No draw comes before this, so a single redraw has to reach -18 dB.
  meter->SetLevel(-18.0);
  const std::vector<DrawCall> calls = DrawOnce(*meter);
  const double a = meter->CornerAngle();
  // Reversed, a lower level is approached with the attack: the display is at -18 dB at once.
  const double display = meter->GetDisplayLevel();
  EXPECT_NEAR(-18.0, display, 1e-3);
  const std::vector<SectorShape> sectors = Sectors(calls);
  ASSERT_EQ(4u, sectors.size());
  EXPECT_FLOAT_EQ(Theta(a, 0.0, false), sectors[3].a1);
  // Reversed, the cover runs from the bottom up to the display level: 1 - 18/60 = 0.7 of the way.
  EXPECT_FLOAT_EQ(Theta(a, 1.0 - std::fabs(display / 60.0), false), sectors[3].a2);
  // The peak tracks the lowest level: -18 dB, 70 % up.
  EXPECT_NEAR(Theta(a, 0.7, false), RadialLines(calls)[0].angle, 1e-3);
}

TEST_F(RadialFixture, DisabledMeterFadesCoversAndRestsItsNeedle)
{
  for (bool reversed : {false, true})
  {
    QVMeterRadial* meter = Make();
    meter->SetReversed(reversed);
    meter->SetDisabled(true);
    meter->SetLevel(-6.0);
    const std::vector<DrawCall> calls = DrawOnce(*meter);
    const double a = meter->CornerAngle();
    const std::vector<SectorShape> sectors = Sectors(calls);
    ASSERT_EQ(4u, sectors.size());
    for (const SectorShape& sector : sectors)
      EXPECT_FLOAT_EQ(0.4f, sector.blend->mWeight) << reversed;
    // Normal: the cover spans the whole dial. Reversed: it has no width.
    EXPECT_FLOAT_EQ(Theta(a, 0.0, false), sectors[3].a1) << reversed;
    EXPECT_FLOAT_EQ(reversed ? Theta(a, 0.0, false) : Theta(a, 1.0, false), sectors[3].a2) << reversed;
    const std::vector<RadialLineShape> needle = RadialLines(calls);
    // Whatever the level, a disabled needle rests at the bottom of the dial.
    EXPECT_NEAR(Theta(a, 0.0, false), needle[0].angle, 1e-3) << reversed;
    EXPECT_FLOAT_EQ(0.4f, needle[0].blend->mWeight) << reversed;
  }
}

TEST_F(RadialFixture, BallisticsAndPeakHoldStepAsInTheBarMeter)
{
  QVMeterRadial* meter = Make();
  DrawOnce(*meter); // releases the initial peak to -60 dB
  meter->SetLevel(-24.0);
  DrawOnce(*meter);
  // The display starts at 0 dB. The first draw gives (1 - k) x -60, and the second moves that
  // towards -24 with the same factor.
  EXPECT_NEAR((1.0 - kRelease60) * -24.0 + kRelease60 * ((1.0 - kRelease60) * -60.0), meter->GetDisplayLevel(), 1e-9);
  EXPECT_EQ(-24.0, meter->GetPeakLevel());
  // 120 redraws: two seconds at 60 frames a second.
  EXPECT_EQ(120, meter->GetPeakHoldFrames());
  // The peak holds through these 120 redraws and is released to -60 dB at the next one.
  for (int i = 0; i < 120; ++i)
    DrawOnce(*meter);
  EXPECT_EQ(-24.0, meter->GetPeakLevel());
  DrawOnce(*meter);
  EXPECT_EQ(-60.0, meter->GetPeakLevel());
}

TEST_F(RadialFixture, AreasStayOnTheDialForShortOrFractionalRanges)
{
  // Zone boundaries below the range's bottom start at the bottom. For -36.5 the expected start
  // uses the whole-number span 36: 1 - 12/36 = 0.667, so -135 + 90 x 0.667 = -75.
  const struct
  {
    const char* what;
    float minDb;
    double level;
    float middleZoneStart; // fraction of the way up
  } cases[] = {
    {"span below 1 dB: zones beyond the range", -0.5f, -0.25, 0.f},
    {"10 dB: the -12 dB zone boundary below the bottom", -10.f, -3.0, 0.f},
    {"-36.5 dB: its bottom below the whole-number span", -36.5f, -36.5, 1.f - 12.f / 36.f},
  };
  for (const auto& c : cases)
  {
    QVMeterRadial* meter = Make(kHalfWide, false, c.minDb);
    const std::vector<DrawCall> calls = DrawAtLevel(*meter, c.level);
    const std::vector<SectorShape> sectors = Sectors(calls);
    ASSERT_EQ(4u, sectors.size()) << c.what;
    for (const SectorShape& sector : sectors)
    {
      // Every sector stays within the -135 to -45 dial of the half-wide bounds, with a tolerance
      // of 1e-3.
      EXPECT_GE(sector.a1, -135.f - 1e-3f) << c.what;
      EXPECT_LE(sector.a2, -45.f + 1e-3f) << c.what;
    }
    EXPECT_NEAR(-135.f + 90.f * c.middleZoneStart, sectors[1].a1, 1e-3) << c.what;
  }
}
