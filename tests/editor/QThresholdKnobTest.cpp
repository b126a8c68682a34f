#include <cmath>
#include <limits>

#include "editor/EditorStyles.h"
#include "editor/QThresholdKnobControl.h"
#include "tests/editor/EditorTestSupport.h"

namespace
{
const double kRelease60 = std::exp(-1.0 / (60.0 * 0.3));

// A plug-in side with the compressor threshold alone: -60 to 0 dB, linear.
struct ThresholdDelegate : IEditorDelegate
{
  ThresholdDelegate() : IEditorDelegate(1) { GetParam(0)->InitGain("Comp. Thresh.", 0.0, -60.0, 0.0, 0.5); }
};

struct ThresholdFixture : ::testing::Test
{
  ThresholdFixture()
  {
    graphics->SetDelegate(&delegate);
    knob = static_cast<QThresholdKnobControl*>(graphics->AttachControl(new QThresholdKnobControl(
      IRECT(636, 66, 698, 178), 0, "Threshold", kThresholdKnobStyle, true, false, EDirection::Vertical, 4.0)));
  }

  std::vector<DrawnShape> Arcs()
  {
    context.recorder->Clear();
    knob->Draw(*graphics);
    return context.recorder->Strokes(EShape::Arc);
  }

  // The pointer: the one stroked line of the last drawing.
  DrawnShape Pointer() const
  {
    const std::vector<DrawnShape> lines = context.recorder->Strokes(EShape::Line);
    EXPECT_EQ(1u, lines.size());
    return lines.empty() ? DrawnShape() : lines.front();
  }

  ThresholdDelegate delegate;
  RecordingContext context;
  std::unique_ptr<IGraphics> graphics{context.graphics};
  QThresholdKnobControl* knob = nullptr;
};
} // namespace

TEST_F(ThresholdFixture, LevelsMapThroughTheThresholdParameterAndPinAtTheEnds)
{
  const struct
  {
    double db;
    double position;
  } cases[] = {{-30.0, 0.0}, {-60.0, -1.0}, {-80.0, -1.0}, {0.0, 1.0}, {12.0, 1.0}, {-45.0, -0.5},
               {-std::numeric_limits<double>::infinity(), -1.0}};
  for (const auto& c : cases)
  {
    knob->SetLevel(c.db);
    EXPECT_DOUBLE_EQ(c.position, knob->GetLevel()) << c.db << " dB";
  }
}

TEST_F(ThresholdFixture, DrawsTheTrackThenTheLevelArcFromTheSweepStart)
{
  EXPECT_DOUBLE_EQ(0.0, knob->GetDisplayLevel());
  // At every opening the arc starts at position 0: up to the middle of the sweep.
  std::vector<DrawnShape> arcs = Arcs();
  ASSERT_EQ(2u, arcs.size());
  EXPECT_EQ(IColor(127, 70, 70, 70), arcs[0].color);
  EXPECT_FLOAT_EQ(-135.f, arcs[0].values[3]);
  EXPECT_FLOAT_EQ(135.f, arcs[0].values[4]);
  EXPECT_FLOAT_EQ(8.f, arcs[0].thickness);
  EXPECT_EQ(IColor(255, 128, 128, 200), arcs[1].color);
  EXPECT_FLOAT_EQ(-135.f, arcs[1].values[3]);
  EXPECT_FLOAT_EQ(0.f, arcs[1].values[4]);
  EXPECT_FLOAT_EQ(8.f, arcs[1].thickness);
  EXPECT_FLOAT_EQ(arcs[0].values[2], arcs[1].values[2]);

  // Rising: at once. Silence: the arc has no length.
  knob->SetLevel(0.0);
  arcs = Arcs();
  EXPECT_NEAR(135.f, arcs[1].values[4], 0.01);
  knob->SetLevel(-std::numeric_limits<double>::infinity());
  double expected = knob->GetDisplayLevel();
  for (int i = 0; i < 3; ++i)
  {
    arcs = Arcs();
    expected = (1.0 - kRelease60) * -1.0 + kRelease60 * expected;
    EXPECT_NEAR(expected, knob->GetDisplayLevel(), 1e-12);
    EXPECT_FLOAT_EQ(static_cast<float>(135.0 * expected), arcs[1].values[4]);
  }
  for (int i = 0; i < 2000; ++i)
    Arcs();
  EXPECT_FLOAT_EQ(-135.f, Arcs()[1].values[4]);
}

TEST_F(ThresholdFixture, ASteadyLevelAtTheThresholdEndsTheArcAtThePointer)
{
  for (const double threshold : {-48.0, -30.0, -7.5})
  {
    delegate.GetParam(0)->Set(threshold);
    graphics->SetParameterValueFromDelegate(0, threshold, false);
    for (int i = 0; i < 3000; ++i)
    {
      knob->SetLevel(threshold);
      Arcs();
    }
    const DrawnShape pointer = Pointer();
    const std::vector<DrawnShape> arcs = Arcs();
    EXPECT_NEAR(DirectionOf(pointer), arcs[1].values[4], 1e-3) << threshold;
    // The pointer reaches 1.2 times the handle's radius from the centre, onto the arcs.
    EXPECT_NEAR(1.2 * knob->GetHandleRadius(), ReachOf(pointer, arcs[1].values[0], arcs[1].values[1]), 1e-4);
  }
}

TEST_F(ThresholdFixture, TurningTheKnobMovesOnlyThePointer)
{
  knob->SetLevel(-30.0);
  Arcs();
  knob->SetValue(1.0);
  const std::vector<DrawnShape> arcs = Arcs();
  EXPECT_FLOAT_EQ(0.f, arcs[1].values[4]);
  EXPECT_NEAR(135.0, DirectionOf(Pointer()), 1e-3);
}

TEST_F(ThresholdFixture, SetLevelMarksTheKnobDirtyEvenWhenDisabledOrHidden)
{
  knob->SetDisabled(true);
  knob->Hide(true);
  knob->SetClean();
  knob->SetLevel(-20.0);
  EXPECT_TRUE(knob->IsDirty());
}

TEST_F(ThresholdFixture, WithoutAValueArcNeitherArcNorSmoothingRuns)
{
  QThresholdKnobControl* thin = static_cast<QThresholdKnobControl*>(graphics->AttachControl(new QThresholdKnobControl(
    IRECT(0, 0, 62, 112), 0, "T", kThresholdKnobStyle.WithValueArcThickness(0.f), true, false, EDirection::Vertical, 4.0)));
  thin->SetLevel(0.0);
  context.recorder->Clear();
  thin->Draw(*graphics);
  EXPECT_EQ(1u, context.recorder->Strokes(EShape::Arc).size());
  EXPECT_DOUBLE_EQ(0.0, thin->GetDisplayLevel());
}

TEST(ThresholdKnobWithoutParameter, KeepsItsArc)
{
  RecordingContext context;
  std::unique_ptr<IGraphics> graphics(context.graphics);
  auto* knob = static_cast<QThresholdKnobControl*>(graphics->AttachControl(new QThresholdKnobControl(
    IRECT(0, 0, 62, 112), kNoParameter, "T", kThresholdKnobStyle, true, false, EDirection::Vertical, 4.0)));
  knob->SetLevel(-10.0);
  EXPECT_DOUBLE_EQ(0.0, knob->GetLevel());
}

TEST_F(ThresholdFixture, AtRestTheArcAsksForNoRedrawButTheKnobsOwnValueStillDoes)
{
  const double kSilence = -std::numeric_limits<double>::infinity();
  // Fed every tick, drawn when it asked for a redraw; returns whether the tick drew.
  const auto tick = [this](double levelDb) {
    knob->SetLevel(levelDb);
    if (!knob->IsDirty())
      return false;
    Arcs();
    knob->SetClean();
    return true;
  };
  const struct
  {
    const char* what;
    double startDb;
    double restDb;
  } cases[] = {
    {"the detector falls silent", 0.0, kSilence},
    {"the detector rises to a steady level", kSilence, -30.0},
    {"the detector falls to a steady level", -7.5, -48.0},
  };
  for (const auto& c : cases)
  {
    for (int i = 0; i < 30; ++i)
      tick(c.startDb);
    ASSERT_TRUE(tick(c.restDb)) << c.what;
    int drawing = 1;
    while (drawing < 600 && tick(c.restDb))
      ++drawing;
    // The arc falls over 300 ms: at rest within 10 s of ticks.
    EXPECT_LT(drawing, 600) << c.what;
    for (int i = 0; i < 250; ++i)
      ASSERT_FALSE(tick(c.restDb)) << c.what << " tick " << i << " at rest";
    // What it shows now is what it would show had it kept redrawing, to the last bit.
    context.recorder->Clear();
    knob->Draw(*graphics);
    const std::vector<std::string> settled = ExactPicture(context.recorder->Calls());
    for (int i = 0; i < 20000; ++i)
      Arcs();
    context.recorder->Clear();
    knob->Draw(*graphics);
    EXPECT_EQ(settled, ExactPicture(context.recorder->Calls())) << c.what;

    // The knob's own value redraws it at rest, as any knob's does.
    knob->SetClean();
    graphics->SetParameterValueFromDelegate(0, c.restDb == -30.0 ? -20.0 : -30.0, false);
    EXPECT_TRUE(knob->IsDirty()) << c.what;
    knob->SetClean();
    // A new detector level asks at once.
    EXPECT_TRUE(tick(c.restDb == -30.0 ? -10.0 : -30.0)) << c.what;
  }

  // Without a value arc the detector level moves nothing that is drawn.
  auto* thin = static_cast<QThresholdKnobControl*>(graphics->AttachControl(new QThresholdKnobControl(
    IRECT(0, 0, 62, 112), 0, "T", kThresholdKnobStyle.WithValueArcThickness(0.f), true, false, EDirection::Vertical, 4.0)));
  thin->SetClean();
  thin->SetLevel(0.0);
  EXPECT_FALSE(thin->IsDirty());
}
