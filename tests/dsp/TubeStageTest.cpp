/*
 * Tests TubeStage's defaults and which setters redesign or reset its input low-pass, cathode
 * low-pass and output high-pass filters. They also compare its settled output with values derived
 * from the transfer tables. PrepareLikeDrive fixes one configuration, and PlateValue recomputes
 * the settled plate value from the same resistances, bias and scale. Each test drives a fresh
 * stage through Process and inspects coefficients and filter histories through its getters.
 */
#include "dsp/TubeStage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Configured as the drive stage sets its stages up.
void PrepareLikeDrive(TubeStage& stage, int rate)
{
  stage.SetSampleRate(rate);
  stage.SelectCurve(0);
  stage.SetCathodeResistance(2700.0);
  stage.SetPlateResistance(100000.0);
  // The bias is subtracted from the grid input before lookup, so a steady input x reads the table
  // at x - 2.2.
  stage.SetBias(2.2);
  stage.SetCathodeFilter(20.0);
  stage.SetOutputHighPass(0.0);
  stage.SetOutputScale(334.0);
}

// The plate value of the stage for a settled cathode term and grid voltage.
double PlateValue(const TubeCurve& curve, double u)
{
  // Built from the same 100000, 2700, 2.2 and 334 that PrepareLikeDrive sets. Changing one there
  // needs the same change here.
  return (100000.0 / 2700.0) * 2.2 - 334.0 + LookupTubeCurve(curve, u) - 2.7836976224926957;
}

} // namespace

TEST(TubeStageTest, ConstructsWithItsDefaults)
{
  // A const stage, so every getter used below must be callable on a const object.
  const TubeStage stage;
  EXPECT_EQ(stage.GetCurveIndex(), 0);
  EXPECT_EQ(stage.GetSampleRate(), 44100);
  EXPECT_EQ(stage.GetOutputHighPassHz(), 5);
  EXPECT_FALSE(stage.IsCathodeFeedbackOff());
  EXPECT_FALSE(stage.IsOutputHighPassOff());
  EXPECT_EQ(stage.GetOutputScale(), 250.0);
  EXPECT_EQ(stage.GetCathodeResistance(), 2700.0);
  EXPECT_EQ(stage.GetBias(), 2.5);
  EXPECT_EQ(stage.GetPlateResistance(), 100000.0);
  EXPECT_EQ(stage.GetFeedback(), 0.0);
  // The input cutoff defaults to 1000 Hz, but its coefficients start at zero. SetSampleRate
  // designs them, as the next test checks.
  EXPECT_EQ(stage.GetInputCutoff(), 1000.0);
  EXPECT_EQ(stage.GetInputLowPass().c0, 0.0);
}

TEST(TubeStageTest, SetSampleRateRedesignsInputAndOutputFiltersOnly)
{
  TubeStage stage;
  stage.SetCathodeFilter(20.0);
  // Pole and history are recorded to prove the rate change leaves the cathode filter untouched.
  const double cathodePole = stage.GetCathodeLowPass().c2;
  stage.Process(0.7);
  stage.Process(0.3);
  const double cathodeHistory = stage.GetCathodeLowPass().y1[0];
  ASSERT_NE(cathodeHistory, 0.0);

  stage.SetSampleRate(96000);
  EXPECT_EQ(stage.GetSampleRate(), 96000);
  // Input low-pass design: c0 = 1 - p, c1 = 0, c2 = p, with p for the default 1000 Hz at the new
  // rate.
  const double p = OnePolePole(1000.0, 96000.0);
  EXPECT_EQ(stage.GetInputLowPass().c0, 1.0 - p);
  EXPECT_EQ(stage.GetInputLowPass().c1, 0.0);
  EXPECT_EQ(stage.GetInputLowPass().c2, p);
  // Output high-pass from the default 5 Hz: c0 = (1 + h) / 2, c1 = -c0, c2 = h.
  const double h = OnePolePole(5.0, 96000.0);
  EXPECT_EQ(stage.GetOutputHighPass().c0, (1.0 + h) / 2.0);
  EXPECT_EQ(stage.GetOutputHighPass().c1, -(1.0 + h) / 2.0);
  EXPECT_EQ(stage.GetOutputHighPass().c2, h);
  // Both redesigned filters start from zero history.
  EXPECT_EQ(stage.GetInputLowPass().y1[0], 0.0);
  EXPECT_EQ(stage.GetInputLowPass().x1[0], 0.0);
  EXPECT_EQ(stage.GetOutputHighPass().y1[0], 0.0);
  // The cathode filter keeps its pole designed at the default 44100 rate, together with its
  // history.
  EXPECT_EQ(stage.GetCathodeLowPass().c2, cathodePole);
  EXPECT_EQ(stage.GetCathodeLowPass().y1[0], cathodeHistory);
}

TEST(TubeStageTest, CathodeFilterSwitchesOffAtZeroAndRedesignsAboveIt)
{
  TubeStage stage;
  stage.SetSampleRate(48000);
  stage.SetCathodeFilter(20.0);
  stage.Process(1.0);
  const FirstOrderFilter before = stage.GetCathodeLowPass();

  // Zero, and below it -3, only switch feedback off. Coefficients and history stay as they were.
  stage.SetCathodeFilter(0.0);
  EXPECT_TRUE(stage.IsCathodeFeedbackOff());
  EXPECT_EQ(stage.GetCathodeLowPass().c2, before.c2);
  EXPECT_EQ(stage.GetCathodeLowPass().y1[0], before.y1[0]);

  stage.SetCathodeFilter(-3.0);
  EXPECT_TRUE(stage.IsCathodeFeedbackOff());

  // A positive frequency redesigns at the current 48000 rate and zeroes the history.
  stage.SetCathodeFilter(50.0);
  EXPECT_FALSE(stage.IsCathodeFeedbackOff());
  const double p = OnePolePole(50.0, 48000.0);
  EXPECT_EQ(stage.GetCathodeLowPass().c0, 1.0 - p);
  EXPECT_EQ(stage.GetCathodeLowPass().c2, p);
  EXPECT_EQ(stage.GetCathodeLowPass().y1[0], 0.0);
}

TEST(TubeStageTest, OutputHighPassStoresWholeHertzAndKeepsItsState)
{
  TubeStage stage;
  stage.SetSampleRate(48000);
  stage.Process(0.5);
  stage.Process(-0.25);
  const double history = stage.GetOutputHighPass().y1[0];
  ASSERT_NE(history, 0.0);

  // 7.9 Hz is stored truncated to 7, while the design made now still uses 7.9, and the history is
  // kept.
  stage.SetOutputHighPass(7.9);
  EXPECT_EQ(stage.GetOutputHighPassHz(), 7);
  EXPECT_FALSE(stage.IsOutputHighPassOff());
  EXPECT_EQ(stage.GetOutputHighPass().c2, OnePolePole(7.9, 48000.0));
  EXPECT_EQ(stage.GetOutputHighPass().y1[0], history);

  stage.SetOutputHighPass(0.0);
  EXPECT_EQ(stage.GetOutputHighPassHz(), 0);
  EXPECT_TRUE(stage.IsOutputHighPassOff());

  // A later rate change designs from the whole-number frequency.
  stage.SetOutputHighPass(7.9);
  stage.SetSampleRate(96000);
  EXPECT_EQ(stage.GetOutputHighPass().c2, OnePolePole(7.0, 96000.0));
}

TEST(TubeStageTest, SelectCurveTakesTheTablesInputCutoff)
{
  struct Case
  {
    int index;
    int expectedIndex;
    float cutoff;
  };
  // Indices outside the two tables, 2 and -1, fall back to table 0 and its cutoff.
  const Case cases[] = {{0, 0, 18264.863f}, {1, 1, 4424.043f}, {2, 0, 18264.863f}, {-1, 0, 18264.863f}};
  for (const Case& c : cases)
  {
    TubeStage stage;
    stage.SetSampleRate(88200);
    // Processing first makes the zeroed y1 below proof that SelectCurve resets the input history.
    stage.Process(0.9);
    stage.SelectCurve(c.index);
    EXPECT_EQ(stage.GetCurveIndex(), c.expectedIndex) << "index " << c.index;
    EXPECT_EQ(stage.GetInputCutoff(), static_cast<double>(c.cutoff));
    EXPECT_EQ(stage.GetInputLowPass().c2, OnePolePole(c.cutoff, 88200.0));
    EXPECT_EQ(stage.GetInputLowPass().y1[0], 0.0);
  }
}

TEST(TubeStageTest, ZeroInputSettlesWhereThePlateMeetsItsCathodeFeedback)
{
  // Solve B = plate(0.027 B - 2.2) by bisection on the table itself.
  const TubeCurve& curve = kTubeCurves[0];
  // The root starts bracketed in [-10, 10]; 200 halvings leave the bracket at double precision.
  double lo = -10.0;
  double hi = 10.0;
  for (int i = 0; i < 200; ++i)
  {
    const double mid = 0.5 * (lo + hi);
    (PlateValue(curve, 0.027 * mid - 2.2) > mid ? lo : hi) = mid;
  }
  const double expected = 0.5 * (lo + hi);
  // Bounds the root before the stage is compared with it.
  EXPECT_GT(expected, 1.6);
  EXPECT_LT(expected, 1.8);

  TubeStage stage;
  PrepareLikeDrive(stage, 96000);
  double y = 0.0;
  // One second at 96000 Hz lets the 20 Hz cathode filter settle to within 1e-9.
  for (int i = 0; i < 96000; ++i)
    y = stage.Process(0.0);
  EXPECT_NEAR(stage.GetFeedback(), expected, 1e-9);
  // A small negative offset is left at the output for the DC blocker behind the stage.
  EXPECT_NEAR(y, -expected / 334.0 * std::exp(1.794865079988823), 1e-9);
  EXPECT_LT(y, 0.0);
}

TEST(TubeStageTest, SteadyInputsFollowTheTransferCurve)
{
  // Without cathode feedback and with the input low-pass settled, a steady grid voltage x reads
  // the table at x - bias.
  const double inputs[] = {-4.0, -1.5, -0.3, 0.0, 0.2, 1.2, 2.2, 4.0, 8.0};
  for (int t = 0; t < kNumTubeCurves; ++t)
  {
    // 8.0 V reads the table at 5.8 V, past its upper end, so the held last point is expected.
    for (double x : inputs)
    {
      TubeStage stage;
      PrepareLikeDrive(stage, 96000);
      stage.SelectCurve(t);
      // With feedback off there is no loop to solve, so PlateValue gives the expectation directly.
      stage.SetCathodeFilter(0.0);
      double y = 0.0;
      for (int i = 0; i < 2000; ++i)
        y = stage.Process(x);
      // Same negation, scaling and fixed factor as the settled zero-input output above.
      const double expected = -PlateValue(kTubeCurves[t], x - 2.2) / 334.0 * std::exp(1.794865079988823);
      EXPECT_NEAR(y, expected, 1e-9) << "table " << t << " at " << x << " V";
    }
  }
}

TEST(TubeStageTest, OutputHighPassRemovesTheOffsetButNotTheFeedback)
{
  TubeStage stage;
  PrepareLikeDrive(stage, 48000);
  stage.SetOutputHighPass(5.0);
  double y = 0.0;
  // Ten seconds at 48000 Hz gives the 5 Hz high-pass time to pull the offset below 1e-6.
  for (int i = 0; i < 10 * 48000; ++i)
    y = stage.Process(0.0);
  EXPECT_LT(std::abs(y), 1e-6);
  EXPECT_GT(stage.GetFeedback(), 1.6) << "the feedback keeps the unfiltered plate value";
}
