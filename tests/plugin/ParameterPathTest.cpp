/*
 * Checks how a parameter's plain value is converted for the engine through ApplyParameterToEngine.
 * A recording engine logs each setter call with its value, so each case can check which setter
 * ran, that it ran once, and the converted value. Out-of-range indices must produce no call.
 * ApplyParameterDefaultsToEngine must give the same calls, in the same order and with the same
 * values, as applying each of the plug-in's default parameters.
 */
#include "PluginFixture.h"

#include "plugin/EngineParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Stands in for the engine: records each setter call with the value it was given.
struct RecordingEngine
{
  // One logged call, with the setter's name and the value it received; bools are stored as 0 or 1.
  struct Call
  {
    std::string setter;
    double value;
  };
  std::vector<Call> calls;

  // Copies the name into a string so that recorded calls can be compared and sorted.
  void Record(const char* setter, double value) { calls.push_back({setter, value}); }
  void SetInputGain(double v) { Record("SetInputGain", v); }
  void SetInputPad(bool v) { Record("SetInputPad", v); }
  void SetPhaseReverse(bool v) { Record("SetPhaseReverse", v); }
  void SetDriveLevel(double v) { Record("SetDriveLevel", v); }
  void SetDriveMix(double v) { Record("SetDriveMix", v); }
  void SetDriveEnabled(bool v) { Record("SetDriveEnabled", v); }
  void SetBassBoost(bool v) { Record("SetBassBoost", v); }
  void SetHighPassFreq(double v) { Record("SetHighPassFreq", v); }
  void SetLowPassFreq(double v) { Record("SetLowPassFreq", v); }
  void SetTransientEnabled(bool v) { Record("SetTransientEnabled", v); }
  void SetEqLowFreq(double v) { Record("SetEqLowFreq", v); }
  void SetEqLowGain(double v) { Record("SetEqLowGain", v); }
  void SetEqMidFreq(double v) { Record("SetEqMidFreq", v); }
  void SetEqMidGain(double v) { Record("SetEqMidGain", v); }
  void SetEqMidQ(double v) { Record("SetEqMidQ", v); }
  void SetEqHighFreq(double v) { Record("SetEqHighFreq", v); }
  void SetEqHighGain(double v) { Record("SetEqHighGain", v); }
  void SetEqEnabled(bool v) { Record("SetEqEnabled", v); }
  void SetCompThreshold(double v) { Record("SetCompThreshold", v); }
  void SetCompRatio(double v) { Record("SetCompRatio", v); }
  void SetCompOutGain(double v) { Record("SetCompOutGain", v); }
  void SetCompMix(double v) { Record("SetCompMix", v); }
  void SetCompEnabled(bool v) { Record("SetCompEnabled", v); }
  void SetOutputGain(double v) { Record("SetOutputGain", v); }
};

// One parameter set to a plain value, with the setter and value expected at the engine.
struct HandOverCase
{
  EParams idx;
  double plain;
  const char* setter;
  double expected;
  double tolerance; // 0: exact
};

// Decibels become amplitude, for example 20 dB gives 10 up to rounding and -6 dB gives exp(-6 *
// ln10/20). Percentages become fractions: 50 gives 0.5, and drive level uses the square root, so
// 25 gives 0.5. The threshold maps as (t + 60) / 60, so -30 gives 0.5. The ratio maps as (r - 1) /
// 19, so 4 gives 3/19. Frequencies, EQ gains, Q and the compressor output gain pass through
// unchanged.
const HandOverCase kHandOvers[] = {
  {kInputGain, 20.0, "SetInputGain", 9.999999999999545, 0.0},
  {kInputGain, 65.0, "SetInputGain", 1778.28, 0.005},
  {kInputGain, 0.0, "SetInputGain", 1.0, 0.0},
  {kInputPad, 1.0, "SetInputPad", 1.0, 0.0},
  {kInputPad, 0.0, "SetInputPad", 0.0, 0.0},
  {kPhaseReverse, 1.0, "SetPhaseReverse", 1.0, 0.0},
  {kDriveLevel, 100.0, "SetDriveLevel", 1.0, 0.0},
  {kDriveLevel, 25.0, "SetDriveLevel", 0.5, 0.0},
  {kDriveDryWet, 50.0, "SetDriveMix", 0.5, 0.0},
  {kDriveEnable, 1.0, "SetDriveEnabled", 1.0, 0.0},
  {kBassBoost, 0.0, "SetBassBoost", 0.0, 0.0},
  {kHiPassFreq, 30.253368, "SetHighPassFreq", 30.253368, 0.0},
  {kLowPassFreq, 10003.46903, "SetLowPassFreq", 10003.46903, 0.0},
  {kTransient, 1.0, "SetTransientEnabled", 1.0, 0.0},
  {kEQLowFreq, 62.952023, "SetEqLowFreq", 62.952023, 0.0},
  {kEQLowGain, -17.0, "SetEqLowGain", -17.0, 0.0},
  {kEQMidFreq, 706.0, "SetEqMidFreq", 706.0, 0.0},
  {kEQMidGain, 19.5, "SetEqMidGain", 19.5, 0.0},
  {kEQMidQ, 1.693584, "SetEqMidQ", 1.693584, 0.0},
  {kEQHighFreq, 16000.0, "SetEqHighFreq", 16000.0, 0.0},
  {kEQHighGain, 5.949789, "SetEqHighGain", 5.949789, 0.0},
  {kEQEnable, 1.0, "SetEqEnabled", 1.0, 0.0},
  {kCompThreshold, -30.0, "SetCompThreshold", 0.5, 0.0},
  {kCompThreshold, -60.0, "SetCompThreshold", 0.0, 0.0},
  {kCompRatio, 20.0, "SetCompRatio", 1.0, 0.0},
  {kCompRatio, 1.0, "SetCompRatio", 0.0, 0.0},
  {kCompRatio, 4.0, "SetCompRatio", 3.0 / 19.0, 0.0},
  {kCompOutGain, -6.0, "SetCompOutGain", -6.0, 0.0},
  {kCompDryWet, 100.0, "SetCompMix", 1.0, 0.0},
  {kCompEnable, 1.0, "SetCompEnabled", 1.0, 0.0},
  {kOutputGain, -60.0, "SetOutputGain", 0.001, 1e-12},
  {kOutputGain, -6.0, "SetOutputGain", std::exp(-6.0 * 0.1151292546497), 0.0},
};

TEST(ParameterPathTest, EachParameterReachesItsOneSetterInTheSettersForm)
{
  ObservedPlugin plugin;
  for (const HandOverCase& c : kHandOvers)
  {
    IParam* param = plugin.GetParam(c.idx);
    param->Set(c.plain);
    RecordingEngine engine;
    ApplyParameterToEngine(engine, c.idx, *param);
    // Exactly one call per parameter, so no parameter drives two setters or none.
    ASSERT_EQ(engine.calls.size(), 1u) << param->GetName();
    EXPECT_EQ(engine.calls[0].setter, c.setter) << param->GetName();
    // A tolerance of 0 demands bit-exact equality.
    if (c.tolerance == 0.0)
      EXPECT_EQ(engine.calls[0].value, c.expected) << param->GetName() << " at " << c.plain;
    else
      EXPECT_NEAR(engine.calls[0].value, c.expected, c.tolerance) << param->GetName() << " at " << c.plain;
    // Restoring the default keeps one case's value from leaking into the next case on the same
    // parameter.
    param->SetToDefault();
  }
}

TEST(ParameterPathTest, EveryParameterHasASetterAndOtherIndicesNone)
{
  ObservedPlugin plugin;
  std::vector<std::string> setters;
  for (int i = 0; i < kNumParams; ++i)
  {
    RecordingEngine engine;
    ApplyParameterToEngine(engine, i, *plugin.GetParam(i));
    ASSERT_EQ(engine.calls.size(), 1u) << i;
    setters.push_back(engine.calls[0].setter);
  }
  std::sort(setters.begin(), setters.end());
  // After sorting, unique returns end only when no two entries match, which means each parameter
  // has its own setter.
  EXPECT_EQ(std::unique(setters.begin(), setters.end()), setters.end());

  for (int idx : {-1, int{kNumParams}, 1000})
  {
    RecordingEngine engine;
    // The parameter object passed here is never used, because an index outside 0 to kNumParams-1
    // must not call any setter.
    ApplyParameterToEngine(engine, idx, *plugin.GetParam(0));
    EXPECT_TRUE(engine.calls.empty()) << idx;
  }
  // Out-of-range indices given to OnParamChange must return without harm; there is nothing to
  // assert beyond reaching the end.
  plugin.OnParamChange(kNumParams);
  plugin.OnParamChange(-1);
}
// The engine defaults of programs without the plug-in come from the table through the same
// mapping, so they are the default preset's own values: a 0 dB threshold is 1.0 normalised.
TEST(ParameterPathTest, EngineDefaultsAreTheTablesDefaultsThroughTheMapping)
{
  RecordingEngine defaults;
  ApplyParameterDefaultsToEngine(defaults);

  ObservedPlugin plugin;
  RecordingEngine fromPlugin;
  for (int i = 0; i < kNumParams; ++i)
    ApplyParameterToEngine(fromPlugin, i, *plugin.GetParam(i));

  ASSERT_EQ(defaults.calls.size(), static_cast<std::size_t>(kNumParams));
  for (std::size_t i = 0; i < defaults.calls.size(); ++i)
  {
    // The same order and the same values, so the defaults path and the per-parameter path cannot
    // drift apart.
    EXPECT_EQ(defaults.calls[i].setter, fromPlugin.calls[i].setter) << i;
    EXPECT_EQ(defaults.calls[i].value, fromPlugin.calls[i].value) << defaults.calls[i].setter;
  }
  const auto valueOf = [&](const std::string& setter) {
    for (const RecordingEngine::Call& call : defaults.calls)
      if (call.setter == setter)
        return call.value;
    // -1 means no such setter was called, and it matches none of the expected values below.
    return -1.0;
  };
  // A 0 dB threshold is (0 + 60) / 60 = 1.0.
  EXPECT_EQ(valueOf("SetCompThreshold"), 1.0);
  // The default ratio of 4 gives (4 - 1) / 19.
  EXPECT_EQ(valueOf("SetCompRatio"), 3.0 / 19.0);
  // 0 dB of input gain is an amplitude of exactly 1.0.
  EXPECT_EQ(valueOf("SetInputGain"), 1.0);
  EXPECT_EQ(valueOf("SetDriveLevel"), 1.0);
  // The low-pass default of 20000 Hz passes through unchanged.
  EXPECT_EQ(valueOf("SetLowPassFreq"), 20000.0);
}
} // namespace
