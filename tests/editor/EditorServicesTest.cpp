/*
 * Checks how the plug-in's state reaches the open editor. It covers FeedMeters turning linear
 * peaks and gains into decibels, the plug-in's idle feeding the meters from the last processed
 * block, the parameter values sent when the editor opens, and the VST2 editor opcodes opening,
 * idling and closing the editor. A helper drives one audio block through the AEffect's
 * processDoubleReplacing entry, so the idle calls have a block to read.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "editor/MeterFeed.h"
#include "editor/QThresholdKnobControl.h"
#include "editor/QVMeter.h"
#include "math/LevelMath.h"
#include "tests/editor/EditorTestSupport.h"

namespace
{
// One block through the plug-in as a VST2 host sends it, both channels peaking at peak.
void ProcessBlockPeakingAt(VardelQ5870& plug, double peak)
{
  constexpr int kFrames = 256;
  std::vector<double> left(kFrames, 0.0);
  std::vector<double> right(kFrames, 0.0);
  for (int i = 0; i < kFrames; ++i)
    left[static_cast<std::size_t>(i)] = right[static_cast<std::size_t>(i)] = peak * std::sin(0.05 * i);
  // A sine at 0.05 radians per sample never lands exactly on its crest, so sample 100 is set to
  // the peak to make the block's peak exact.
  left[100] = right[100] = peak;
  std::vector<double> outLeft(kFrames);
  std::vector<double> outRight(kFrames);
  double* inputs[2] = {left.data(), right.data()};
  double* outputs[2] = {outLeft.data(), outRight.data()};
  AEffect* effect = &plug.GetAEffect();
  // Calls the AEffect's process entry directly, as a host would.
  effect->processDoubleReplacing(effect, inputs, outputs, kFrames);
}
} // namespace

TEST_F(EditorFixture, FeedingTheMetersConvertsLinearValuesToDecibels)
{
  MeterReadings readings;
  readings.inputPeak = 0.5;
  readings.outputPeak = 1.0;
  readings.compMinGain = 0.1;
  readings.compDetectorLevelDb = -30.0;
  FeedMeters(*graphics, readings);
  // 20·log10(0.5) ≈ -6.0206 dB; a peak of 1.0 gives 0 dB, and a minimum compressor gain of 0.1
  // gives -20 dB on the gain reduction meter.
  EXPECT_NEAR(-6.0206, Tagged<QVMeter>(kCtrlTagInputMeter)->GetLevel(), 1e-4);
  EXPECT_DOUBLE_EQ(0.0, Tagged<QVMeter>(kCtrlTagOutputMeter)->GetLevel());
  EXPECT_NEAR(-20.0, Tagged<QVMeter>(kCtrlTagGainReductionMeter)->GetLevel(), 1e-12);
  EXPECT_DOUBLE_EQ(0.0, Tagged<QThresholdKnobControl>(kCtrlTagThresholdKnob)->GetLevel());

  // Silence: minus infinity, shown at the meters' bottoms.
  readings.inputPeak = 0.0;
  // Negative zero must behave like zero: minus infinity, shown at the meter's -36 dB floor.
  readings.outputPeak = -0.0;
  readings.compDetectorLevelDb = -std::numeric_limits<double>::infinity();
  FeedMeters(*graphics, readings);
  // Minus infinity is shown as the meter's floor, -36 dB, rather than stored as is.
  EXPECT_DOUBLE_EQ(-36.0, Tagged<QVMeter>(kCtrlTagInputMeter)->GetLevel());
  EXPECT_DOUBLE_EQ(-36.0, Tagged<QVMeter>(kCtrlTagOutputMeter)->GetLevel());
  EXPECT_DOUBLE_EQ(-1.0, Tagged<QThresholdKnobControl>(kCtrlTagThresholdKnob)->GetLevel());
  EXPECT_DOUBLE_EQ(-std::numeric_limits<double>::infinity(), LinearToDb(0.0));
  // LinearToDb takes the magnitude, so a negative sample reads like its positive twin.
  EXPECT_DOUBLE_EQ(LinearToDb(0.25), LinearToDb(-0.25));
}

TEST_F(EditorFixture, IdleFeedsTheOpenEditorFromTheLastBlock)
{
  AEffect* effect = &plug.GetAEffect();
  // Opens the plug-in and sets the sample rate before any block is processed.
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.f);
  ProcessBlockPeakingAt(plug, 0.5);
  plug.OnIdle();
  EXPECT_NEAR(-6.0206, Tagged<QVMeter>(kCtrlTagInputMeter)->GetLevel(), 1e-4);
  // The compressor is off in the default preset: no gain reduction.
  EXPECT_DOUBLE_EQ(0.0, Tagged<QVMeter>(kCtrlTagGainReductionMeter)->GetLevel());

  // A silent block drives the input meter down to its -36 dB floor.
  ProcessBlockPeakingAt(plug, 0.0);
  plug.OnIdle();
  EXPECT_DOUBLE_EQ(-36.0, Tagged<QVMeter>(kCtrlTagInputMeter)->GetLevel());
}

TEST(EditorServices, WithoutAnEditorIdleDoesNothing)
{
  VardelQ5870 plug{InstanceInfo{}};
  ASSERT_EQ(nullptr, plug.GetUI());
  // With no editor open, neither idle call may create one.
  plug.OnIdle();
  plug.OnIdleTick();
  EXPECT_EQ(nullptr, plug.GetUI());
}

TEST(EditorServices, OpeningTheEditorSendsEveryParameterValueToItsControls)
{
  VardelQ5870 plug{InstanceInfo{}};
  // The ratio is set to 20 before opening, and the layout function sets it to 1 after the controls
  // are built. The control's expected normalized 0 shows it got the later value, sent when the
  // editor opened.
  plug.GetParam(kCompRatio)->Set(20.0);
  IGraphics* opened = nullptr;
  plug.mMakeGraphicsFunc = [&] {
    // The context's graphics pointer passes to the plug-in, which owns it from here on.
    RecordingContext context;
    return context.graphics;
  };
  // The layout already shows current values; OnUIOpen sends them again to every control.
  plug.mLayoutFunc = [&](IGraphics* pGraphics) {
    plug.BuildLayout(pGraphics);
    opened = pGraphics;
    plug.GetParam(kCompRatio)->Set(1.0);
  };
  OpenEditor(plug);
  ASSERT_NE(nullptr, opened);
  IControl* ratio = nullptr;
  for (int i = 0; i < opened->NControls(); ++i)
  {
    if (opened->GetControl(i)->GetParamIdx() == kCompRatio)
      ratio = opened->GetControl(i);
  }
  ASSERT_NE(nullptr, ratio);
  EXPECT_DOUBLE_EQ(0.0, ratio->GetValue());
  CloseEditor(plug);
}

TEST(EditorServices, TheVst2EditorOpcodesOpenIdleAndCloseTheEditor)
{
  VardelQ5870 plug{InstanceInfo{}};
  RecordingBackend* recorder = nullptr;
  plug.mMakeGraphicsFunc = [&] {
    RecordingContext context;
    recorder = context.recorder;
    return context.graphics;
  };
  AEffect* effect = &plug.GetAEffect();
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);

  ERect* rect = nullptr;
  // The rect opcode returns 1 and points rect at the editor's 800 by 600 bounds.
  EXPECT_EQ(1, effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0.f));
  ASSERT_NE(nullptr, rect);
  EXPECT_EQ(0, rect->top);
  EXPECT_EQ(0, rect->left);
  EXPECT_EQ(600, rect->bottom);
  EXPECT_EQ(800, rect->right);

  EXPECT_EQ(1, effect->dispatcher(effect, effEditOpen, 0, 0, nullptr, 0.f));
  ASSERT_NE(nullptr, plug.GetUI());
  ProcessBlockPeakingAt(plug, 0.5);
  // The idle opcode feeds the meters from the block just processed, and it also draws.
  EXPECT_EQ(1, effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.f));
  auto* input = dynamic_cast<QVMeter*>(plug.GetUI()->GetControlWithTag(kCtrlTagInputMeter));
  ASSERT_NE(nullptr, input);
  EXPECT_NEAR(-6.0206, input->GetLevel(), 1e-4);
  // The idle also drew the editor.
  ASSERT_NE(nullptr, recorder);
  // Exactly one BeginFrame means the idle drew one frame.
  EXPECT_EQ(1, recorder->Count(EDrawOp::BeginFrame));

  EXPECT_EQ(1, effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.f));
  EXPECT_EQ(nullptr, plug.GetUI());
  // An idle after close, with no editor, must just return.
  effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.f);
}
