#pragma once

#include "model/PluginTags.h"

#include <array>

// The parameters as data, for every side that needs them: the plug-in declares its parameters from
// this table, the engine defaults are derived from it, and a format that lists parameter infos
// reads them here.

// The framework operation that declares a parameter; it fixes the parameter's type and, for the
// frequency, gain and percentage kinds, its unit label and shape as the row repeats them.
enum class EParamKind
{
  kBool,
  kDouble,
  kFrequency,
  kGain,
  kPercentage,
};

// How a normalised value n in 0..1 maps onto min..max: linear, min + (max - min) x n^exponent, or
// exponential.
enum class EParamShape
{
  kLinear,
  kPowCurve,
  kExp,
};

struct ParameterDefinition
{
  EParams index;
  // Also the parameter's key in the state document.
  const char* name;
  EParamKind kind;
  // A switch's default is 0 (off) or 1 (on); its range is 0..1 in steps of 1.
  double defaultValue;
  double minValue;
  double maxValue;
  double step;
  // The unit label ("" for none).
  const char* unit;
  EParamShape shape;
  // The power curve's exponent; 1 for the other shapes.
  double exponent;
  const char* group;
};

namespace ParameterTableRows {
constexpr ParameterDefinition Switch(EParams index, const char* name)
{
  return {index, name, EParamKind::kBool, 0.0, 0.0, 1.0, 1.0, "", EParamShape::kLinear, 1.0, ""};
}
constexpr ParameterDefinition Double(EParams index, const char* name, double defaultValue, double minValue,
                                     double maxValue, double step, const char* unit, EParamShape shape,
                                     double exponent = 1.0)
{
  return {index, name, EParamKind::kDouble, defaultValue, minValue, maxValue, step, unit, shape, exponent, ""};
}
constexpr ParameterDefinition Frequency(EParams index, const char* name, double defaultValue, double minValue,
                                        double maxValue, double step)
{
  return {index, name, EParamKind::kFrequency, defaultValue, minValue, maxValue, step, "Hz", EParamShape::kExp,
          1.0, ""};
}
constexpr ParameterDefinition Gain(EParams index, const char* name, double defaultValue, double minValue,
                                   double maxValue, double step)
{
  return {index, name, EParamKind::kGain, defaultValue, minValue, maxValue, step, "dB", EParamShape::kLinear,
          1.0, ""};
}
constexpr ParameterDefinition Percentage(EParams index, const char* name, double defaultValue)
{
  return {index, name, EParamKind::kPercentage, defaultValue, 0.0, 100.0, 1.0, "%", EParamShape::kLinear, 1.0, ""};
}
} // namespace ParameterTableRows

// Every parameter is automatable and in no group.
inline constexpr std::array<ParameterDefinition, kNumParams> kParameterTable = [] {
  using namespace ParameterTableRows;
  constexpr EParamShape kLinear = EParamShape::kLinear;
  constexpr EParamShape kPowCurve = EParamShape::kPowCurve;
  return std::array<ParameterDefinition, kNumParams>{{
    Double(kInputGain, "Input Gain", 0.0, -5.0, 65.0, 0.1, "dB", kPowCurve, 2.0),
    Switch(kInputPad, "Input pad"),
    Switch(kPhaseReverse, "Phase Rev."),
    Double(kDriveLevel, "Drive Level", 100.0, 0.0, 100.0, 0.1, "%", kPowCurve, 2.0),
    Percentage(kDriveDryWet, "Drive Dry/Wet", 50.0),
    Switch(kDriveEnable, "Drive Enable"),
    Switch(kBassBoost, "Bass Boost"),
    Double(kHiPassFreq, "Hi Pass Freq", 20.0, 20.0, 250.0, 1.0, "Hz", kPowCurve, 2.0),
    Double(kLowPassFreq, "Low Pass Freq", 20000.0, 7000.0, 20000.0, 1.0, "Hz", kPowCurve, 2.0),
    Switch(kTransient, "Transient"),
    Frequency(kEQLowFreq, "EQ Low Freq.", 100.0, 30.0, 450.0, 0.1),
    Gain(kEQLowGain, "EQ Low Gain", 0.0, -17.0, 17.0, 0.5),
    Frequency(kEQMidFreq, "EQ Mid Freq.", 1200.0, 400.0, 3000.0, 0.1),
    Gain(kEQMidGain, "EQ Mid Gain", 0.0, -20.0, 20.0, 0.5),
    Double(kEQMidQ, "EQ Mid Q", 1.0, 0.1, 3.5, 0.1, "", kLinear),
    Frequency(kEQHighFreq, "EQ High Freq.", 7500.0, 1500.0, 16000.0, 0.1),
    Gain(kEQHighGain, "EQ High Gain", 0.0, -17.0, 17.0, 0.5),
    Switch(kEQEnable, "EQ Enable"),
    Gain(kCompThreshold, "Comp. Thresh.", 0.0, -60.0, 0.0, 0.5),
    Double(kCompRatio, "Comp. Ratio", 4.0, 1.0, 20.0, 0.1, "", kLinear),
    Gain(kCompOutGain, "Comp. Out Gain", 0.0, -15.0, 15.0, 0.5),
    Percentage(kCompDryWet, "Comp. Dry/Wet", 100.0),
    Switch(kCompEnable, "Comp. Enable"),
    Double(kOutputGain, "Output Gain", 0.0, -60.0, 0.0, 0.1, "dB", kPowCurve, 0.5),
  }};
}();

// Row i describes parameter i, so the table can be indexed by EParams.
static_assert([] {
  for (int i = 0; i < kNumParams; ++i)
    if (kParameterTable[static_cast<std::size_t>(i)].index != i)
      return false;
  return true;
}());
