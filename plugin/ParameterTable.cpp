#include "plugin/ParameterTable.h"

#include "framework/core/IEditorDelegate.h"
#include "plugin/PluginTags.h"

void DeclareParameters(IEditorDelegate& delegate)
{
  const auto param = [&](EParams idx) -> IParam& { return *delegate.GetParam(idx); };
  constexpr int kNoFlags = IParam::kFlagsNone;

  param(kInputGain).InitDouble("Input Gain", 0.0, -5.0, 65.0, 0.1, "dB", kNoFlags, "", IParam::ShapePowCurve(2.0));
  param(kInputPad).InitBool("Input pad", false);
  param(kPhaseReverse).InitBool("Phase Rev.", false);
  param(kDriveLevel).InitDouble("Drive Level", 100.0, 0.0, 100.0, 0.1, "%", kNoFlags, "", IParam::ShapePowCurve(2.0));
  param(kDriveDryWet).InitPercentage("Drive Dry/Wet", 50.0);
  param(kDriveEnable).InitBool("Drive Enable", false);
  param(kBassBoost).InitBool("Bass Boost", false);
  param(kHiPassFreq).InitDouble("Hi Pass Freq", 20.0, 20.0, 250.0, 1.0, "Hz", kNoFlags, "", IParam::ShapePowCurve(2.0));
  param(kLowPassFreq).InitDouble("Low Pass Freq", 20000.0, 7000.0, 20000.0, 1.0, "Hz", kNoFlags, "",
                                 IParam::ShapePowCurve(2.0));
  param(kTransient).InitBool("Transient", false);
  param(kEQLowFreq).InitFrequency("EQ Low Freq.", 100.0, 30.0, 450.0, 0.1);
  param(kEQLowGain).InitGain("EQ Low Gain", 0.0, -17.0, 17.0, 0.5);
  param(kEQMidFreq).InitFrequency("EQ Mid Freq.", 1200.0, 400.0, 3000.0, 0.1);
  param(kEQMidGain).InitGain("EQ Mid Gain", 0.0, -20.0, 20.0, 0.5);
  param(kEQMidQ).InitDouble("EQ Mid Q", 1.0, 0.1, 3.5, 0.1, "", kNoFlags, "", IParam::ShapeLinear());
  param(kEQHighFreq).InitFrequency("EQ High Freq.", 7500.0, 1500.0, 16000.0, 0.1);
  param(kEQHighGain).InitGain("EQ High Gain", 0.0, -17.0, 17.0, 0.5);
  param(kEQEnable).InitBool("EQ Enable", false);
  param(kCompThreshold).InitGain("Comp. Thresh.", 0.0, -60.0, 0.0, 0.5);
  param(kCompRatio).InitDouble("Comp. Ratio", 4.0, 1.0, 20.0, 0.1, "", kNoFlags, "", IParam::ShapeLinear());
  param(kCompOutGain).InitGain("Comp. Out Gain", 0.0, -15.0, 15.0, 0.5);
  param(kCompDryWet).InitPercentage("Comp. Dry/Wet", 100.0);
  param(kCompEnable).InitBool("Comp. Enable", false);
  param(kOutputGain).InitDouble("Output Gain", 0.0, -60.0, 0.0, 0.1, "dB", kNoFlags, "", IParam::ShapePowCurve(0.5));
}
