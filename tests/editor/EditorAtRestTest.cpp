// The plug-in's editor at rest: once the meters have settled on what the idle feeds them, a tick
// marks nothing dirty and draws nothing; a meter whose level moves is redrawn alone, within its own
// pixels; and the settled picture is the one an editor that kept redrawing its meters shows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/QThresholdKnobControl.h"
#include "editor/QVMeter.h"
#include "tests/editor/EditorTestSupport.h"

namespace
{
// 20 ms ticks, as the editor's timer runs them.
constexpr int kTicksPerSecond = 50;
constexpr int kFrames = 256;
// A second of 256-frame blocks at 48 kHz.
constexpr int kSilentTailBlocks = 48000 / kFrames;

// The plug-in, running, with its editor open on a recording context.
struct RunningEditorFixture : EditorFixture
{
  RunningEditorFixture()
  {
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.f);
    graphics->Draw();
  }

  // Blocks through the plug-in as a VST2 host sends them: a sine peaking at peak (silence at 0).
  void ProcessBlocks(double peak, int blocks = 1)
  {
    for (int i = 0; i < blocks; ++i)
      ProcessBlock(peak);
  }
  void ProcessBlock(double peak)
  {
    std::vector<double> left(kFrames);
    std::vector<double> right(kFrames);
    for (int i = 0; i < kFrames; ++i)
      left[static_cast<std::size_t>(i)] = right[static_cast<std::size_t>(i)] = peak * std::sin(0.05 * i);
    std::vector<double> outLeft(kFrames);
    std::vector<double> outRight(kFrames);
    double* inputs[2] = {left.data(), right.data()};
    double* outputs[2] = {outLeft.data(), outRight.data()};
    effect->processDoubleReplacing(effect, inputs, outputs, kFrames);
  }

  // What the Windows editor's timer does: the plug-in's idle feeds the meters, the controls follow
  // the parameters, and what changed is redrawn. Returns the areas drawn.
  std::vector<IRECT> Tick()
  {
    plug.OnIdle();
    graphics->SyncControlsToParameters();
    return graphics->OnPartialFrame();
  }

  // Ticks until one draws nothing (at most limit ticks); returns how many drew.
  int TicksUntilAtRest(int limit)
  {
    for (int tick = 0; tick < limit; ++tick)
    {
      if (Tick().empty())
        return tick;
    }
    return limit;
  }

  std::vector<std::string> DirtyControls() const
  {
    std::vector<std::string> dirty;
    for (int i = 0; i < graphics->NControls(); ++i)
    {
      if (graphics->GetControl(i)->IsDirty())
        dirty.push_back("control " + std::to_string(i));
    }
    return dirty;
  }

  AEffect* effect = &plug.GetAEffect();
};

} // namespace

TEST_F(RunningEditorFixture, FedSilenceTheEditorStopsDrawingOnceItsMetersSettle)
{
  ProcessBlock(0.0);
  // The display levels release over 300 ms, the held peaks over 2 s: well within 10 s.
  EXPECT_LT(TicksUntilAtRest(10 * kTicksPerSecond), 10 * kTicksPerSecond);
  for (int tick = 0; tick < 5 * kTicksPerSecond; ++tick)
  {
    ASSERT_EQ(std::vector<IRECT>{}, Tick()) << "tick " << tick << " at rest";
    ASSERT_EQ(std::vector<std::string>{}, DirtyControls()) << "tick " << tick << " at rest";
  }
  EXPECT_EQ(-1, Tagged<QVMeter>(kCtrlTagInputMeter)->GetPeakHoldFrames());
}

TEST_F(RunningEditorFixture, AMeterWhoseLevelMovesIsRedrawnAloneWithinItsOwnRectangle)
{
  ProcessBlock(0.0);
  TicksUntilAtRest(10 * kTicksPerSecond);
  ASSERT_TRUE(Tick().empty());

  // Signal: the input and output meters (and the threshold knob's detector arc) move, and each is
  // redrawn in its own rectangle; the gain reduction meter (compressor off) stays as it is.
  ProcessBlock(0.5);
  std::vector<IRECT> areas = Tick();
  const IRECT input = Tagged<QVMeter>(kCtrlTagInputMeter)->GetRECT();
  const IRECT output = Tagged<QVMeter>(kCtrlTagOutputMeter)->GetRECT();
  const IRECT knob = Tagged<QThresholdKnobControl>(kCtrlTagThresholdKnob)->GetRECT();
  for (const IRECT& area : areas)
    EXPECT_TRUE(area == input || area == output || area == knob) << ::testing::PrintToString(area);
  EXPECT_NE(areas.end(), std::find(areas.begin(), areas.end(), input));
  EXPECT_NE(areas.end(), std::find(areas.begin(), areas.end(), output));

  // Silence again, long enough for the filters' tails to fall silent too: the meters fall, their
  // peaks are held and released, and the editor comes to rest.
  ProcessBlocks(0.0, kSilentTailBlocks);
  areas = Tick();
  EXPECT_NE(areas.end(), std::find(areas.begin(), areas.end(), input));
  const int drawing = TicksUntilAtRest(10 * kTicksPerSecond);
  EXPECT_GE(drawing, 2 * kTicksPerSecond) << "the held peaks are released after 2 s";
  EXPECT_LT(drawing, 10 * kTicksPerSecond);
  EXPECT_EQ(std::vector<std::string>{}, DirtyControls());
}

TEST_F(RunningEditorFixture, AtAFractionalScaleAMetersAreaCutsItsNeighbourButDoesNotGrowOverIt)
{
  graphics->SetDrawScale(1.5f);
  ASSERT_FLOAT_EQ(1.5f, graphics->GetDrawScale());
  ProcessBlock(0.0);
  TicksUntilAtRest(10 * kTicksPerSecond);

  // The input meter ends at x = 49, 73.5 window pixels: its area reaches to 74 (49.33), a third
  // of a pixel into the input gain knob, which is drawn clipped to that sliver.
  auto* meter = Tagged<QVMeter>(kCtrlTagInputMeter);
  meter->SetLevel(-12.0);
  recorder->Clear();
  const std::vector<IRECT> areas = Tick();
  ASSERT_EQ(1u, areas.size());
  EXPECT_EQ(IRECT(34.f, 46.f, 74.f / 1.5f, 168.f), areas[0]);
  const std::vector<DrawCall> clips = recorder->CallsOf(EDrawOp::ClipRegion);
  EXPECT_NE(clips.end(), std::find_if(clips.begin(), clips.end(), [](const DrawCall& clip) {
              return clip.rect == IRECT(49.f, 46.f, 74.f / 1.5f, 168.f);
            })) << "the knob, clipped to the sliver";
}

// Two editors fed alike for 30 s: one as it runs, one whose meters and threshold knob are redrawn at
// every tick whatever they show. Their next whole frames are the same to the last bit.
TEST(EditorAtRest, TheSettledPictureIsWhatAnEditorThatKeptRedrawingShows)
{
  struct RedrawingFixture : RunningEditorFixture
  {
    void TestBody() override {}
  };
  RedrawingFixture resting;
  RedrawingFixture redrawing;
  const int fedTags[] = {kCtrlTagInputMeter, kCtrlTagOutputMeter, kCtrlTagGainReductionMeter, kCtrlTagThresholdKnob};
  for (int tick = 0; tick < 30 * kTicksPerSecond; ++tick)
  {
    // A second of bass, then silence (four blocks a tick, as a host at 48 kHz sends them).
    const double peak = tick < kTicksPerSecond ? 0.25 + 0.5 * (tick % 7) / 7.0 : 0.0;
    for (RedrawingFixture* editor : {&resting, &redrawing})
      editor->ProcessBlocks(peak, 4);
    resting.Tick();
    redrawing.plug.OnIdle();
    for (int tag : fedTags)
      redrawing.graphics->GetControlWithTag(tag)->SetDirty(false);
    redrawing.graphics->SyncControlsToParameters();
    redrawing.graphics->OnPartialFrame();
  }
  ASSERT_TRUE(resting.Tick().empty());

  for (RedrawingFixture* editor : {&resting, &redrawing})
  {
    editor->recorder->Clear();
    editor->graphics->Draw();
  }
  const std::vector<std::string> restingPicture = ExactPicture(resting.recorder->Calls());
  ASSERT_GT(restingPicture.size(), 100u);
  EXPECT_EQ(restingPicture, ExactPicture(redrawing.recorder->Calls()));
}
