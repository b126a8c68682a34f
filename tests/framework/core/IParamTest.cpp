/*
 * Tests how a parameter maps values to and from the 0..1 normalised range under each shape, clamps
 * and snaps incoming values, formats them for display and reads typed text. Each test builds its
 * own parameters with the Init helpers, because those set the range, step, shape, label and
 * display texts that every later call reads. List parameters come last, including ones with no
 * names and one with no entries.
 */
#include "framework/core/IParam.h"
#include "framework/core/WDL_String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// One table row: a shape and range, a plain value, and the normalised value it must map to in both
// directions.
struct NormalisationCase
{
  const char* what;
  IParam::Shape shape;
  double min;
  double max;
  double value;
  double normalized;
};

class NormalisationTest : public testing::TestWithParam<NormalisationCase>
{
};

TEST_P(NormalisationTest, MapsBothWays)
{
  const NormalisationCase& c = GetParam();
  IParam param;
  param.InitDouble("p", c.value, c.min, c.max, 0.1, "", IParam::kFlagsNone, "", c.shape);
  EXPECT_NEAR(param.GetNormalized(), c.normalized, 1e-15) << c.what;
  // The tolerance grows with the value: 450 is allowed an error of 4.5e-10, while values near zero
  // get 1e-12.
  EXPECT_NEAR(param.FromNormalized(c.normalized), c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << c.what;
}

// With a power shape p, the normalised value is the linear fraction raised to 1/p. For example,
// -15 in -60..0 is 0.75 of the way, and 0.75 squared is 9/16; 25 in 0..100 is 0.25, whose square
// root is 0.5. The exp shape puts the geometric middle at 0.5; since 450/30 is 15, that middle is
// 30 times sqrt(15).
INSTANTIATE_TEST_SUITE_P(
  Shapes, NormalisationTest,
  testing::Values(NormalisationCase{"power 0.5 at -15 of -60..0", IParam::ShapePowCurve(0.5), -60.0, 0.0, -15.0, 9.0 / 16.0},
                  NormalisationCase{"power 2 at 0 of -5..65", IParam::ShapePowCurve(2.0), -5.0, 65.0, 0.0, std::sqrt(5.0 / 70.0)},
                  NormalisationCase{"linear at 4 of 1..20", IParam::ShapeLinear(), 1.0, 20.0, 4.0, 3.0 / 19.0},
                  NormalisationCase{"power 2 at 25 of 0..100", IParam::ShapePowCurve(2.0), 0.0, 100.0, 25.0, 0.5},
                  NormalisationCase{"exp at geometric middle of 30..450", IParam::ShapeExp(), 30.0, 450.0,
                                    30.0 * std::sqrt(15.0), 0.5},
                  NormalisationCase{"exp at the minimum", IParam::ShapeExp(), 400.0, 3000.0, 400.0, 0.0},
                  NormalisationCase{"linear at the maximum", IParam::ShapeLinear(), -60.0, 0.0, 0.0, 1.0}));

TEST(IParamTest, NormalisedValuesOutsideZeroToOneAreClamped)
{
  IParam param;
  param.InitDouble("p", 0.0, -10.0, 10.0, 0.1);
  EXPECT_EQ(param.FromNormalized(-0.5), -10.0);
  EXPECT_EQ(param.FromNormalized(1.5), 10.0);
  // NaN lands on the minimum rather than passing through.
  EXPECT_EQ(param.FromNormalized(std::numeric_limits<double>::quiet_NaN()), -10.0);
}

TEST(IParamTest, ConstrainClampsAndTakesSwitchesToTheNearerEnd)
{
  IParam level;
  level.InitDouble("level", 4.0, 1.0, 20.0, 0.1);
  IParam onOff;
  onOff.InitBool("switch", false);

  struct Case
  {
    const IParam& param;
    double in;
    double out;
  } cases[] = {
    {level, 50.0, 20.0}, {level, -3.0, 1.0}, {level, 7.25, 7.25}, {onOff, 0.7, 1.0},
    {onOff, 0.3, 0.0},   {onOff, 0.5, 1.0},  {onOff, -2.0, 0.0},  {onOff, 9.0, 1.0},
  };
  // A switch goes to whichever end is nearer, and an exact tie at 0.5 goes to 1. The level is only
  // clamped, so 7.25 stays off its 0.1 step.
  for (const Case& c : cases)
    EXPECT_EQ(c.param.Constrain(c.in), c.out) << c.param.GetName() << " " << c.in;

  // A NaN from a malformed chunk must not reach the value.
  EXPECT_EQ(level.Constrain(std::numeric_limits<double>::quiet_NaN()), 4.0);
}

TEST(IParamTest, SetKeepsValuesBitForBitInsideTheRange)
{
  IParam param;
  param.InitDouble("freq", 20.0, 20.0, 250.0, 1.0);
  // Set does not snap to the step of 1.0, so the value comes back unchanged.
  param.Set(20.233222);
  EXPECT_EQ(param.Value(), 20.233222);
}

TEST(IParamTest, InitHelpersGiveTheirLabelsShapesAndSteps)
{
  IParam frequency;
  frequency.InitFrequency("f", 100.0, 30.0, 450.0, 0.1);
  IParam gain;
  gain.InitGain("g", 0.0, -17.0, 17.0, 0.5);
  IParam percentage;
  percentage.InitPercentage("p", 50.0);
  IParam onOff;
  onOff.InitBool("b", false);

  EXPECT_STREQ(frequency.GetLabel(), "Hz");
  EXPECT_EQ(frequency.GetShape().kind, IParam::Shape::kExp);
  EXPECT_STREQ(gain.GetLabel(), "dB");
  EXPECT_EQ(gain.GetShape().kind, IParam::Shape::kLinear);
  EXPECT_STREQ(percentage.GetLabel(), "%");
  // InitPercentage sets the range to end at 100 with a whole-number step.
  EXPECT_EQ(percentage.GetStep(), 1.0);
  EXPECT_EQ(percentage.GetMax(), 100.0);
  EXPECT_EQ(percentage.Value(), 50.0);
  EXPECT_STREQ(onOff.GetLabel(), "");
  EXPECT_EQ(onOff.Value(), 0.0);
  EXPECT_TRUE(onOff.GetCanAutomate());
}

TEST(IParamTest, DisplayUsesTextsThenTheStepsDecimals)
{
  IParam onOff;
  onOff.InitBool("b", false);
  IParam tenths;
  tenths.InitDouble("t", 0.0, -60.0, 65.0, 0.1);
  IParam wholes;
  wholes.InitDouble("w", 20.0, 20.0, 20000.0, 1.0);

  struct Case
  {
    const IParam& param;
    double value;
    const char* text;
  } cases[] = {
    {onOff, 0.0, "off"}, {onOff, 1.0, "on"},  {tenths, 12.34, "12.3"},   {tenths, -0.04, "0.0"},
    {tenths, -15.0, "-15.0"}, {wholes, 20000.0, "20000"}, {wholes, 20.6, "21"},
  };
  // The decimals come from the step: 0.1 gives one decimal and 1.0 gives none. So 20.6 rounds to
  // 21, and -0.04 shows without a minus sign.
  for (const Case& c : cases)
  {
    WDL_String display;
    c.param.GetDisplay(c.value, display);
    EXPECT_STREQ(display.Get(), c.text) << c.param.GetName() << " " << c.value;
  }
}

TEST(IParamTest, TextEntryReadsDisplayTextsAndNumbers)
{
  IParam onOff;
  onOff.InitBool("b", false);
  double value = -1.0;
  EXPECT_TRUE(onOff.StringToValue("on", value));
  EXPECT_EQ(value, 1.0);
  EXPECT_TRUE(onOff.StringToValue("0", value));
  EXPECT_EQ(value, 0.0);
  // A leading number is read and trailing text is ignored, and the result is not constrained to
  // the switch's 0..1 range.
  EXPECT_TRUE(onOff.StringToValue("12.5 dB", value));
  EXPECT_EQ(value, 12.5);
  EXPECT_FALSE(onOff.StringToValue("loud", value));
  EXPECT_FALSE(onOff.StringToValue("", value));
  EXPECT_FALSE(onOff.StringToValue(nullptr, value));
}

TEST(IParamTest, ListParameterHoldsWholeNamedValues)
{
  IParam shape;
  shape.InitEnum("Shape", 1, {"Sine", "Triangle", "Saw"});
  EXPECT_EQ(IParam::kTypeEnum, shape.Type());
  EXPECT_EQ(3, shape.NDisplayTexts());
  EXPECT_EQ(0.0, shape.GetMin());
  EXPECT_EQ(2.0, shape.GetMax());
  EXPECT_EQ(1.0, shape.Value());

  const struct
  {
    double value;
    double constrained;
  } constrainCases[] = {{0.4, 0.0}, {0.5, 1.0}, {1.6, 2.0}, {-3.0, 0.0}, {7.0, 2.0}, {std::nan(""), 1.0}};
  // Values round to the nearest whole entry, with 0.5 going up; values outside the range clamp to
  // 0 or 2, and NaN keeps the current value 1.
  for (const auto& c : constrainCases)
    EXPECT_EQ(c.constrained, shape.Constrain(c.value)) << c.value;

  // A normalised value lands on the nearest named value.
  EXPECT_EQ(1.0, shape.FromNormalized(0.6));
  // With three entries the range is 0..2, so 1 sits in the middle; likewise 0.6 above maps to 1.2,
  // which rounds to 1.
  EXPECT_EQ(0.5, shape.ToNormalized(1.0));

  const char* names[] = {"Sine", "Triangle", "Saw"};
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_STREQ(names[i], shape.GetDisplayText(i));
    WDL_String display;
    shape.GetDisplay(static_cast<double>(i), display);
    EXPECT_STREQ(names[i], display.Get());
  }
  double value = -1.0;
  EXPECT_TRUE(shape.StringToValue("Saw", value));
  EXPECT_EQ(2.0, value);
}

TEST(IParamTest, ListParameterWithoutNamesAndWithNoEntries)
{
  IParam steps;
  steps.InitEnum("Steps", 9, 4, "st");
  EXPECT_EQ(0, steps.NDisplayTexts());
  // The default 9 lies past the last of four entries and is clamped to 3.
  EXPECT_EQ(3.0, steps.Value());
  EXPECT_STREQ("st", steps.GetLabel());
  steps.SetDisplayText(2.0, "two");
  EXPECT_EQ(1, steps.NDisplayTexts());
  // Only the value given to SetDisplayText has a text; any other value gives null.
  EXPECT_EQ(nullptr, steps.GetDisplayText(1.0));

  // A list of no values still has one, 0.
  IParam empty;
  empty.InitEnum("Empty", 5, 0);
  EXPECT_EQ(0.0, empty.GetMax());
  EXPECT_EQ(0.0, empty.Value());
  // The normalised value is 0 even though the range has zero width.
  EXPECT_EQ(0.0, empty.GetNormalized());
}
} // namespace
