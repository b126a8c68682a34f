// One timer tick of the plug-in's editor as the Windows context runs it: the plug-in's idle feeds
// the meters and the threshold knob, the controls follow the parameters, and a partial frame
// redraws what changed. Here the editor is built as the plug-in builds it on the Linux context,
// drawing offscreen with cairo, and no audio is processed. At rest the meters have settled on
// the silence the idle feeds them; for comparison the input meter moves at every tick.

#include "editor/QVMeter.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IGraphicsEditor.h"
#include "model/PluginTags.h"
#include "plugin/VardelQ5870.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A minute of 20 ms ticks: far longer than the meters take to settle.
constexpr int kSettleTicks = 3000;

class EditorTicks
{
public:
  EditorTicks()
  {
    mGraphics = OpenEditor(mPlug);
    if (!mGraphics)
    {
      std::fputs("bench_editor: the editor did not open\n", stderr);
      std::exit(1);
    }
    mGraphics->Draw();
    for (int i = 0; i < kSettleTicks; ++i)
      Tick();
  }
  ~EditorTicks() { CloseEditor(mPlug); }
  EditorTicks(const EditorTicks&) = delete;
  EditorTicks& operator=(const EditorTicks&) = delete;

  // What the Windows context's timer does: idle, parameters, a partial frame.
  void Tick(double inputLevelDb = 0.0, bool moveInput = false)
  {
    mPlug.OnIdle();
    if (moveInput)
      static_cast<QVMeter*>(mGraphics->GetControlWithTag(kCtrlTagInputMeter))->SetLevel(inputLevelDb);
    mGraphics->SyncControlsToParameters();
    benchmark::DoNotOptimize(mGraphics->OnPartialFrame());
  }

private:
  VardelQ5870 mPlug{InstanceInfo{}};
  IGraphics* mGraphics = nullptr;
};

void BM_EditorTickAtRest(benchmark::State& state)
{
  EditorTicks editor;
  for (auto _ : state)
    editor.Tick();
}
BENCHMARK(BM_EditorTickAtRest)->Unit(benchmark::kMicrosecond);

void BM_EditorTickInputMeterMoving(benchmark::State& state)
{
  EditorTicks editor;
  // A bass line's peaks: up and down by 24 dB at every tick.
  bool high = false;
  for (auto _ : state)
  {
    high = !high;
    editor.Tick(high ? -6.0 : -30.0, true);
  }
}
BENCHMARK(BM_EditorTickInputMeterMoving)->Unit(benchmark::kMicrosecond);

} // namespace
