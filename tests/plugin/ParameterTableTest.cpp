/*
 * Checks the plug-in's 24 parameter declarations, a few normalised values, the switch display text
 * and the identity it reports to a VST2 host against fixed expectations. kTable holds one ParamRow
 * per parameter, and a single loop compares every IParam getter with its row. The other tests
 * check worked values picked by hand. Each test builds its own ObservedPlugin, so no state carries
 * from one test to the next.
 */
#include "PluginFixture.h"

#include "framework/core/FourCC.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// One parameter as the plug-in must declare it: idx selects the IParam, and each other field is
// compared with the getter of the same meaning. exponent is 1 in every row whose shape is not
// kPow, and it is still compared.
struct ParamRow
{
  EParams idx;
  const char* name;
  IParam::EParamType type;
  double defaultValue;
  double min;
  double max;
  double step;
  const char* label;
  IParam::Shape::EKind shape;
  double exponent;
};

// Short aliases that keep each kTable row on one line.
constexpr auto kBool = IParam::kTypeBool;
constexpr auto kDouble = IParam::kTypeDouble;
constexpr auto kLin = IParam::Shape::kLinear;
constexpr auto kPow = IParam::Shape::kPowCurve;
constexpr auto kExp = IParam::Shape::kExp;

const ParamRow kTable[] = {
  {kInputGain, "Input Gain", kDouble, 0, -5, 65, 0.1, "dB", kPow, 2},
  {kInputPad, "Input pad", kBool, 0, 0, 1, 1, "", kLin, 1},
  {kPhaseReverse, "Phase Rev.", kBool, 0, 0, 1, 1, "", kLin, 1},
  {kDriveLevel, "Drive Level", kDouble, 100, 0, 100, 0.1, "%", kPow, 2},
  {kDriveDryWet, "Drive Dry/Wet", kDouble, 50, 0, 100, 1, "%", kLin, 1},
  {kDriveEnable, "Drive Enable", kBool, 0, 0, 1, 1, "", kLin, 1},
  {kBassBoost, "Bass Boost", kBool, 0, 0, 1, 1, "", kLin, 1},
  {kHiPassFreq, "Hi Pass Freq", kDouble, 20, 20, 250, 1, "Hz", kPow, 2},
  {kLowPassFreq, "Low Pass Freq", kDouble, 20000, 7000, 20000, 1, "Hz", kPow, 2},
  {kTransient, "Transient", kBool, 0, 0, 1, 1, "", kLin, 1},
  {kEQLowFreq, "EQ Low Freq.", kDouble, 100, 30, 450, 0.1, "Hz", kExp, 1},
  {kEQLowGain, "EQ Low Gain", kDouble, 0, -17, 17, 0.5, "dB", kLin, 1},
  {kEQMidFreq, "EQ Mid Freq.", kDouble, 1200, 400, 3000, 0.1, "Hz", kExp, 1},
  {kEQMidGain, "EQ Mid Gain", kDouble, 0, -20, 20, 0.5, "dB", kLin, 1},
  {kEQMidQ, "EQ Mid Q", kDouble, 1, 0.1, 3.5, 0.1, "", kLin, 1},
  {kEQHighFreq, "EQ High Freq.", kDouble, 7500, 1500, 16000, 0.1, "Hz", kExp, 1},
  {kEQHighGain, "EQ High Gain", kDouble, 0, -17, 17, 0.5, "dB", kLin, 1},
  {kEQEnable, "EQ Enable", kBool, 0, 0, 1, 1, "", kLin, 1},
  {kCompThreshold, "Comp. Thresh.", kDouble, 0, -60, 0, 0.5, "dB", kLin, 1},
  {kCompRatio, "Comp. Ratio", kDouble, 4, 1, 20, 0.1, "", kLin, 1},
  {kCompOutGain, "Comp. Out Gain", kDouble, 0, -15, 15, 0.5, "dB", kLin, 1},
  {kCompDryWet, "Comp. Dry/Wet", kDouble, 100, 0, 100, 1, "%", kLin, 1},
  {kCompEnable, "Comp. Enable", kBool, 0, 0, 1, 1, "", kLin, 1},
  {kOutputGain, "Output Gain", kDouble, 0, -60, 0, 0.1, "dB", kPow, 0.5},
};

TEST(ParameterTableTest, EveryParameterIsDeclaredAsTheTableGivesIt)
{
  ObservedPlugin plugin;
  // Both counts are asserted first, so a parameter without a row, or a row without a parameter,
  // ends the test before the loop runs.
  ASSERT_EQ(plugin.NParams(), 24);
  ASSERT_EQ(std::size(kTable), 24u);
  for (const ParamRow& row : kTable)
  {
    const IParam* param = plugin.GetParam(row.idx);
    EXPECT_STREQ(param->GetName(), row.name);
    EXPECT_EQ(param->Type(), row.type) << row.name;
    EXPECT_EQ(param->GetDefault(), row.defaultValue) << row.name;
    // On a freshly built plug-in the current value must already equal the declared default.
    EXPECT_EQ(param->Value(), row.defaultValue) << row.name;
    EXPECT_EQ(param->GetMin(), row.min) << row.name;
    EXPECT_EQ(param->GetMax(), row.max) << row.name;
    EXPECT_EQ(param->GetStep(), row.step) << row.name;
    EXPECT_STREQ(param->GetLabel(), row.label) << row.name;
    EXPECT_EQ(param->GetShape().kind, row.shape) << row.name;
    EXPECT_EQ(param->GetShape().exponent, row.exponent) << row.name;
    // No parameter carries flags or a group.
    EXPECT_EQ(param->GetFlags(), IParam::kFlagsNone) << row.name;
    EXPECT_STREQ(param->GetGroup(), "") << row.name;
  }
}

TEST(ParameterTableTest, NormalisedValuesOfTheWorkedExamples)
{
  ObservedPlugin plugin;
  // The expected values follow normalised = ((v - min) / (max - min))^(1 / exponent). Output Gain
  // at -15 gives (45/60)^(1/0.5) = 0.75^2 = 9/16. Input Gain at its default 0 gives (5/70)^(1/2),
  // about 0.267. The linear Comp. Ratio at its default 4 gives 3/19.
  plugin.GetParam(kOutputGain)->Set(-15.0);
  EXPECT_DOUBLE_EQ(plugin.GetParam(kOutputGain)->GetNormalized(), 9.0 / 16.0);
  EXPECT_DOUBLE_EQ(plugin.GetParam(kInputGain)->GetNormalized(), std::sqrt(5.0 / 70.0));
  EXPECT_NEAR(plugin.GetParam(kInputGain)->GetNormalized(), 0.267, 0.0005);
  EXPECT_DOUBLE_EQ(plugin.GetParam(kCompRatio)->GetNormalized(), 3.0 / 19.0);
}

TEST(ParameterTableTest, SwitchDisplaysAndUnitlessLabels)
{
  ObservedPlugin plugin;
  WDL_String display;
  // One WDL_String is reused for both calls, so the second check passes only if GetDisplay
  // replaces the earlier text rather than appending to it.
  plugin.GetParam(kInputPad)->GetDisplay(1.0, display);
  EXPECT_STREQ(display.Get(), "on");
  plugin.GetParam(kInputPad)->GetDisplay(0.0, display);
  EXPECT_STREQ(display.Get(), "off");
  // Q and ratio have no unit, so their labels are empty strings.
  EXPECT_STREQ(plugin.GetParam(kEQMidQ)->GetLabel(), "");
  EXPECT_STREQ(plugin.GetParam(kCompRatio)->GetLabel(), "");
}

TEST(ParameterTableTest, IdentityAsTheHostSeesIt)
{
  ObservedPlugin plugin;
  AEffect& effect = plugin.GetAEffect();
  EXPECT_EQ(effect.magic, FourCC("VstP"));
  EXPECT_EQ(effect.numPrograms, 8);
  EXPECT_EQ(effect.numParams, 24);
  EXPECT_EQ(effect.numInputs, 2);
  EXPECT_EQ(effect.numOutputs, 2);
  EXPECT_EQ(effect.initialDelay, 0);
  EXPECT_EQ(effect.ioRatio, 1.0f);
  EXPECT_EQ(effect.uniqueID, 0x704B5673);
  EXPECT_EQ(effect.version, 10001);
  EXPECT_EQ(effect.flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsCanDoubleReplacing |
                            effFlagsProgramChunks | effFlagsCanMono);

  EXPECT_EQ(plugin.GetMfrID(), FourCC("VrDl"));
  EXPECT_EQ(plugin.GetPluginVersion(false), 0x00010001);
  EXPECT_FALSE(plugin.DoesMidiIn());
  EXPECT_FALSE(plugin.DoesMidiOut());
  EXPECT_TRUE(plugin.DoesStateChunks());
  EXPECT_EQ(plugin.GetLatency(), 0);
  // The two IO configs are mono (1 in, 1 out) and stereo (2 in, 2 out); a mixed layout such as 1
  // in and 2 out is refused.
  EXPECT_EQ(plugin.NIOConfigs(), 2);
  EXPECT_TRUE(plugin.LegalIO(1, 1));
  EXPECT_TRUE(plugin.LegalIO(2, 2));
  EXPECT_FALSE(plugin.LegalIO(1, 2));
  // The editor opens at 800 by 600 and can be resized from half to twice that size in each
  // direction.
  EXPECT_EQ(plugin.GetEditorWidth(), 800);
  EXPECT_EQ(plugin.GetEditorHeight(), 600);
  EXPECT_EQ(plugin.GetMinWidth(), 400);
  EXPECT_EQ(plugin.GetMaxWidth(), 1600);
  EXPECT_EQ(plugin.GetMinHeight(), 300);
  EXPECT_EQ(plugin.GetMaxHeight(), 1200);
  EXPECT_STREQ(plugin.GetBundleID(), "");
  // A fresh plug-in has a state scale of 1 and an empty last preset path.
  EXPECT_EQ(plugin.mMaxChannels, 2);
  EXPECT_EQ(plugin.GetStateScale(), 1.0f);
  EXPECT_STREQ(plugin.GetLastPresetPath().Get(), "");
}
} // namespace
