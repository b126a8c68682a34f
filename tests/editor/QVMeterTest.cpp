#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "editor/EditorStyles.h"
#include "editor/QVMeter.h"
#include "editor/QVMeterRadial.h"
#include "framework/graphics/recording/DescribeValues.h"
#include "tests/editor/EditorTestSupport.h"

namespace
{
const double kRelease60 = std::exp(-1.0 / (60.0 * 0.3));
const double kAttack60 = std::exp(-1.0 / (60.0 * 0.0015));

struct MeterFixture : ::testing::Test
{
  QVMeter* Attach(const IRECT& bounds, const IVStyle& style, float minDb, float maxDb, bool showScale)
  {
    return static_cast<QVMeter*>(graphics->AttachControl(new QVMeter(bounds, style, minDb, maxDb, showScale)));
  }

  std::vector<DrawCall> DrawOnce(QVMeter& meter)
  {
    context.recorder->Clear();
    meter.Draw(*graphics);
    return context.recorder->Calls();
  }

  // Draws n times and returns the last frame's calls.
  std::vector<DrawCall> DrawTimes(QVMeter& meter, int n)
  {
    std::vector<DrawCall> calls;
    for (int i = 0; i < n; ++i)
      calls = DrawOnce(meter);
    return calls;
  }

  RecordingContext context;
  std::unique_ptr<IGraphics> graphics{context.graphics};
};

const IRECT kInputMeterRect(34, 46, 49, 168);
const IRECT kReductionRect(604, 40, 628, 332);

// The cover's rectangle: the first rectangle filled with one colour and without a blend.
IRECT CoverOf(const std::vector<DrawCall>& calls)
{
  for (const DrawnShape& fill : Fills(calls, EShape::Rect))
  {
    if (!fill.blend && fill.pattern.Type() == EPatternType::Solid)
      return fill.rect;
  }
  ADD_FAILURE() << "no cover";
  return IRECT();
}

DrawnShape PeakLineOf(const std::vector<DrawCall>& calls)
{
  const std::vector<DrawnShape> lines = Strokes(calls, EShape::Line);
  EXPECT_FALSE(lines.empty());
  return lines.empty() ? DrawnShape() : lines.front();
}

std::string FillRectText(const IColor& color, const IRECT& rect, const std::optional<IBlend>& blend)
{
  return "FillRect color=" + DescribeColor(color) + " rect=" + DescribeRect(rect) + " blend=" + DescribeBlend(blend);
}
} // namespace

TEST_F(MeterFixture, DrawsBackgroundZonesShadingCoverAndPeakLineInThisOrder)
{
  QVMeter* meter = Attach(kInputMeterRect, kMeterStyle, -36.f, 0.f, false);
  meter->SetLevel(-12.0);
  const std::vector<DrawCall> calls = DrawOnce(*meter);
  std::vector<std::string> described;
  for (const DrawnShape& shape : ReadShapes(calls))
    described.push_back(Describe(shape));

  // h = 122; -12 dB lies a third down, -6 dB a sixth. The display starts at 0 dB and releases
  // towards -12 dB; the initial peak (0 dB) was never a new peak, so it is released to -36 dB.
  // Over the zones lies a shading from clear at the top to 178/255 black at the bottom, then the
  // cover (the background at alpha 229) down to the display level, then the peak line.
  const double display = (1.0 - kRelease60) * -12.0;
  const float coverBottom = static_cast<float>(46.0 + 122.0 * std::fabs(display / 36.0));
  const std::vector<std::string> expected = {
    FillRectText(IColor(0, 0, 0, 0), kInputMeterRect, IBlend()),
    FillRectText(COLOR_GREEN, IRECT(34, static_cast<float>(168.0 - 122.0 * (1.0 - 12.0 / 36.0)), 49, 168), IBlend()),
    FillRectText(COLOR_YELLOW, IRECT(34, 46, 49, static_cast<float>(46.0 + 122.0 * 12.0 / 36.0)), IBlend()),
    FillRectText(COLOR_RED, IRECT(34, 46, 49, static_cast<float>(46.0 + 122.0 * 6.0 / 36.0)), IBlend()),
    "FillRect pattern=linear(41.5,46->41.5,168) 0:(0,0,0,0) 1:(178,0,0,0) rect=(34,46,49,168) blend=none",
    FillRectText(IColor(229, 0, 0, 0), IRECT(34, 46, 49, coverBottom), std::nullopt),
    "StrokeLine color=(255,0,255,0) values=[34,168,49,168] blend=default@1 thickness=2",
  };
  EXPECT_EQ(expected, described);

  const DrawnShape shading = ReadShapes(calls)[4];
  const IPattern expectedShading = IPattern::CreateLinearGradient(
    IRECT(34, 46, 49, 168), EDirection::Vertical, {IColorStop{IColor(0, 0, 0, 0), 0.f}, IColorStop{IColor(178, 0, 0, 0), 1.f}});
  EXPECT_EQ(expectedShading, shading.pattern);
  EXPECT_EQ(EFillRule::Winding, shading.fill.mFillRule);
  EXPECT_NEAR(display, meter->GetDisplayLevel(), 1e-12);
}

TEST_F(MeterFixture, LevelsAreClampedToTheRangeAndToZeroDb)
{
  QVMeter* meter = Attach(kInputMeterRect, kMeterStyle, -36.f, 6.f, false);
  const struct
  {
    double in;
    double stored;
  } cases[] = {{-12.0, -12.0}, {3.0, 0.0},   {9.0, 0.0},
               {-50.0, -36.0}, {-std::numeric_limits<double>::infinity(), -36.0},
               {std::numeric_limits<double>::quiet_NaN(), -36.0}};
  for (const auto& c : cases)
  {
    meter->SetLevel(c.in);
    EXPECT_DOUBLE_EQ(c.stored, meter->GetLevel()) << "level " << c.in;
  }
}

TEST_F(MeterFixture, ARisingLevelShowsAtOnceAndAFallingOneReleasesOver300ms)
{
  QVMeter* meter = Attach(kInputMeterRect, kMeterStyle, -36.f, 0.f, false);
  meter->SetLevel(-std::numeric_limits<double>::infinity());
  DrawTimes(*meter, 2000);
  EXPECT_NEAR(-36.0, meter->GetDisplayLevel(), 1e-9);
  // Released peak on the bottom edge.
  EXPECT_FLOAT_EQ(168.f, PeakLineOf(DrawOnce(*meter)).values[1]);

  meter->SetLevel(-12.0);
  const std::vector<DrawCall> calls = DrawOnce(*meter);
  EXPECT_NEAR(-12.0, meter->GetDisplayLevel(), 24.0 * kAttack60 * 1.0001);
  EXPECT_NEAR(46.0 + 122.0 / 3.0, CoverOf(calls).B, 0.01);

  meter->SetLevel(-36.0);
  double expected = meter->GetDisplayLevel();
  for (int i = 0; i < 5; ++i)
  {
    DrawOnce(*meter);
    expected = (1.0 - kRelease60) * -36.0 + kRelease60 * expected;
    EXPECT_NEAR(expected, meter->GetDisplayLevel(), 1e-12);
  }
}

TEST_F(MeterFixture, APeakIsHeldForTwoSecondsOfRedrawsAndASteadyLevelDoesNotRearmIt)
{
  QVMeter* meter = Attach(kInputMeterRect, kMeterStyle, -36.f, 0.f, false);
  meter->SetLevel(-36.0);
  DrawTimes(*meter, 2);
  meter->SetLevel(-8.0);
  EXPECT_TRUE(meter->GetPeakChanged());
  DrawOnce(*meter);
  EXPECT_EQ(120, meter->GetPeakHoldFrames());
  // -8 dB is in the middle zone: the peak line is yellow, truncated to a whole pixel.
  DrawnShape line = PeakLineOf(DrawOnce(*meter));
  EXPECT_EQ(COLOR_YELLOW, line.color);
  EXPECT_FLOAT_EQ(std::trunc(46.0f + 122.0f * 8.f / 36.f), line.values[1]);

  for (int i = 0; i < 119; ++i)
  {
    meter->SetLevel(-8.0);
    DrawOnce(*meter);
  }
  EXPECT_EQ(0, meter->GetPeakHoldFrames());
  EXPECT_DOUBLE_EQ(-8.0, meter->GetPeakLevel());
  meter->SetLevel(-8.0);
  line = PeakLineOf(DrawOnce(*meter));
  EXPECT_DOUBLE_EQ(-36.0, meter->GetPeakLevel());
  EXPECT_FLOAT_EQ(168.f, line.values[1]);
  EXPECT_EQ(COLOR_GREEN, line.color);

  meter->SetLevel(-3.0);
  EXPECT_DOUBLE_EQ(-3.0, meter->GetPeakLevel());
  EXPECT_EQ(COLOR_RED, PeakLineOf(DrawOnce(*meter)).color);
}

TEST_F(MeterFixture, AReversedMeterHangsFromTheTopAndHoldsTheDeepestLevel)
{
  QVMeter* meter = Attach(kReductionRect, kGainReductionMeterStyle, -20.f, 0.f, true);
  meter->SetReversed(true);
  // The display starts at 0 dB and the level at -20 dB: a full bar at the first redraw.
  std::vector<DrawCall> calls = DrawOnce(*meter);
  EXPECT_NEAR(-20.0, meter->GetDisplayLevel(), 20.0 * kAttack60 * 1.0001);
  EXPECT_NEAR(332.0, CoverOf(calls).T, 0.01);
  EXPECT_FLOAT_EQ(332.f, CoverOf(calls).B);

  meter->SetLevel(-6.0);
  EXPECT_DOUBLE_EQ(-6.0, meter->GetPeakLevel());
  meter->SetLevel(-3.0);
  EXPECT_DOUBLE_EQ(-6.0, meter->GetPeakLevel());
  meter->SetLevel(-9.0);
  EXPECT_DOUBLE_EQ(-9.0, meter->GetPeakLevel());
  const double before = meter->GetDisplayLevel();
  calls = DrawOnce(*meter);
  // Moving towards less reduction releases; the cover hides the bar below the display level.
  EXPECT_NEAR((1.0 - kRelease60) * -9.0 + kRelease60 * before, meter->GetDisplayLevel(), 1e-12);
  const IRECT cover = CoverOf(calls);
  EXPECT_FLOAT_EQ(332.f, cover.B);
  EXPECT_NEAR(40.0 + 292.0 * std::fabs(meter->GetDisplayLevel() / 20.0), cover.T, 0.01);

  DrawTimes(*meter, 121);
  EXPECT_DOUBLE_EQ(0.0, meter->GetPeakLevel());
}

TEST_F(MeterFixture, GainReductionScaleRunsFromMinus20To0InStepsOf2)
{
  QVMeter* meter = Attach(kReductionRect, kGainReductionMeterStyle, -20.f, 0.f, true);
  const std::vector<DrawCall> calls = DrawOnce(*meter);
  const std::vector<DrawnShape> lines = Strokes(calls, EShape::Line);
  const std::vector<DrawCall> texts = Texts(calls);
  ASSERT_EQ(12u, lines.size()); // the peak line, then 11 ticks
  ASSERT_EQ(11u, texts.size());
  for (int i = 0; i < 11; ++i)
  {
    const int value = -20 + 2 * i;
    const float y = static_cast<float>(std::trunc(332.0 - 292.0 * std::fabs((2.0 * i) / 20.0)));
    const DrawnShape& tick = lines[static_cast<std::size_t>(i + 1)];
    EXPECT_EQ((std::vector<float>{604, y, 628, y}), tick.values) << value;
    EXPECT_EQ(kDefaultFRColor, tick.color);
    EXPECT_FLOAT_EQ(1.f, tick.thickness);
    EXPECT_EQ(std::to_string(value), texts[static_cast<std::size_t>(i)].text);
    EXPECT_EQ(IRECT(604, y, 628, y + 16), texts[static_cast<std::size_t>(i)].rect);
    EXPECT_EQ("text", texts[static_cast<std::size_t>(i)].textStyle.mFont);
  }
}

TEST_F(MeterFixture, AutomaticMarksStartAtTheWholeNumberPartOfTheBottom)
{
  QVMeter* meter = Attach(IRECT(0, 0, 20, 360), kGainReductionMeterStyle, -36.5f, 0.f, true);
  const std::vector<DrawCall> texts = Texts(DrawOnce(*meter));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ("-36", texts.front().text);
  EXPECT_FLOAT_EQ(360.f, texts.front().rect.T);
  EXPECT_EQ("0", texts.back().text);
  EXPECT_FLOAT_EQ(0.f, texts.back().rect.T);
}

TEST_F(MeterFixture, ExplicitMarksAreLabelledWithTheirWholeNumberPart)
{
  QVMeter* meter = Attach(kInputMeterRect, kGainReductionMeterStyle, -36.f, 0.f, true);
  meter->SetMarks({-3.7, -10.0});
  const std::vector<DrawCall> calls = DrawOnce(*meter);
  const std::vector<DrawCall> texts = Texts(calls);
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ("-3", texts[0].text);
  EXPECT_EQ("-10", texts[1].text);
  EXPECT_FLOAT_EQ(std::trunc(46.0f + 122.0f * 3.7f / 36.f), texts[0].rect.T);
  EXPECT_FLOAT_EQ(std::trunc(46.0 + 122.0 * 10.0 / 36.0), texts[1].rect.T);
}

TEST_F(MeterFixture, ADisabledMeterIsDimmedCoveredAndAsksForNoRedraw)
{
  QVMeter* meter = Attach(kInputMeterRect, kMeterStyle, -36.f, 0.f, false);
  meter->SetDisabled(true);
  DrawOnce(*meter);
  meter->SetClean();
  meter->SetLevel(-3.0);
  EXPECT_FALSE(meter->IsDirty());
  EXPECT_DOUBLE_EQ(-3.0, meter->GetPeakLevel());

  const std::vector<DrawCall> calls = DrawOnce(*meter);
  EXPECT_FLOAT_EQ(0.4f, meter->GetMeterBlend().mWeight);
  // Background, the three zones, the shading and the cover.
  const std::vector<DrawnShape> fills = Fills(calls, EShape::Rect);
  ASSERT_EQ(6u, fills.size());
  for (int zone = 1; zone <= 3; ++zone)
    EXPECT_FLOAT_EQ(0.4f, fills[static_cast<std::size_t>(zone)].blend->mWeight);
  EXPECT_EQ(IRECT(34, 46, 49, 168), CoverOf(calls));
  const DrawnShape line = PeakLineOf(calls);
  EXPECT_FLOAT_EQ(168.f, line.values[1]);
  EXPECT_FLOAT_EQ(0.4f, line.blend->mWeight);

  meter->SetReversed(true);
  EXPECT_TRUE(CoverOf(DrawOnce(*meter)).Empty());

  meter->SetDisabled(false);
  meter->Hide(true);
  meter->SetClean();
  meter->SetLevel(-20.0);
  EXPECT_FALSE(meter->IsDirty());
  meter->Hide(false);
  meter->SetClean();
  meter->SetLevel(-20.0);
  EXPECT_TRUE(meter->IsDirty());
}

namespace
{
// The plug-in's idle feeds a meter every tick and the context draws it when it asked for a redraw.
struct FedMeter
{
  // Returns whether the tick drew.
  bool Tick(double levelDb)
  {
    meter->SetLevel(levelDb);
    if (!meter->IsDirty())
      return false;
    context.recorder->Clear();
    meter->Draw(*graphics);
    meter->SetClean();
    return true;
  }
  // Ticks until one draws nothing, at most limit times; returns how many drew.
  int TicksUntilAtRest(double levelDb, int limit)
  {
    for (int tick = 0; tick < limit; ++tick)
    {
      if (!Tick(levelDb))
        return tick;
    }
    return limit;
  }
  std::vector<DrawCall> Draw()
  {
    context.recorder->Clear();
    meter->Draw(*graphics);
    return context.recorder->Calls();
  }

  RecordingContext& context;
  IGraphics* graphics;
  QVMeter* meter;
};
} // namespace

TEST_F(MeterFixture, AtRestAMeterAsksForNoRedrawAndAMeterFedALevelKeepsItsPeakCycle)
{
  const double kSilence = -std::numeric_limits<double>::infinity();
  const struct
  {
    const char* what;
    bool radial;
    bool reversed;
    float minDb;
    double startDb; // fed for a while before
    double restDb;  // then fed steadily
    bool settles;
  } cases[] = {
    {"level meter fed silence", false, false, -36.f, -6.0, kSilence, true},
    {"level meter fed a steady level", false, false, -36.f, -6.0, -12.0, false},
    // The display creeps towards 0 dB through thousands of redraws; the picture settles long before.
    {"gain reduction meter with no reduction", false, true, -20.f, -10.0, 0.0, true},
    {"gain reduction meter holding a reduction", false, true, -20.f, -10.0, -4.0, false},
    {"radial meter fed silence", true, false, -60.f, -6.0, kSilence, true},
    {"reversed radial meter with no reduction", true, true, -20.f, -10.0, 0.0, true},
  };
  for (const auto& c : cases)
  {
    QVMeter* meter = c.radial ? new QVMeterRadial(kReductionRect, kMeterStyle, c.minDb, 0.f, false)
                              : new QVMeter(kReductionRect, kMeterStyle, c.minDb, 0.f, false);
    graphics->AttachControl(meter);
    meter->SetReversed(c.reversed);
    FedMeter fed{context, graphics.get(), meter};
    for (int tick = 0; tick < 30; ++tick)
      ASSERT_TRUE(fed.Tick(c.startDb)) << c.what;

    if (!c.settles)
    {
      // The hold runs out after 2 s of redraws (120 at 60 frames a second, counted from the
      // redraw that armed it); the peak returns to the range's end, and the next level takes it
      // again: the meter draws at every tick, and the peak line drops every 122 redraws.
      const double rest = c.reversed ? 0.0 : c.minDb;
      std::vector<int> releases;
      for (int tick = 0; tick < 600; ++tick)
      {
        ASSERT_TRUE(fed.Tick(c.restDb)) << c.what << " tick " << tick;
        if (meter->GetPeakLevel() == rest)
          releases.push_back(tick);
      }
      ASSERT_GE(releases.size(), 4u) << c.what;
      for (std::size_t i = 1; i < releases.size(); ++i)
        EXPECT_EQ(122, releases[i] - releases[i - 1]) << c.what;
      continue;
    }

    // The display falls over 300 ms and the peak is held for 2 s: at rest within 10 s of ticks.
    EXPECT_LT(fed.TicksUntilAtRest(c.restDb, 600), 600) << c.what;
    EXPECT_FALSE(meter->IsDirty()) << c.what;
    for (int tick = 0; tick < 250; ++tick)
      ASSERT_FALSE(fed.Tick(c.restDb)) << c.what << " tick " << tick << " at rest";
    // What it shows now is what it would show had it kept redrawing, to the last bit.
    const std::vector<std::string> settled = ExactPicture(fed.Draw());
    for (int i = 0; i < 20000; ++i)
      meter->Draw(*graphics);
    EXPECT_EQ(settled, ExactPicture(fed.Draw())) << c.what;

    // A new level asks for a redraw at once.
    EXPECT_TRUE(fed.Tick(c.reversed ? -2.0 : -20.0)) << c.what;
  }
}
