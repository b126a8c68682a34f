// How long the Windows editor's timer ticks take: the VST2 module's editor opened in a host's
// window as vst2host opens it, the effect prepared and running but fed no audio, the pointer
// nowhere near it. After a settling time every timer tick of the editor's window is timed: the
// WM_TIMER message (plug-in idle, controls following the parameters, the partial frame) together
// with the WM_PAINT messages it leads to. The host's own idle calls (effEditIdle, every 50 ms as
// vst2host makes them) are timed apart.
//
// usage: editor_ticks <module> [--settle SECONDS = 10] [--measure SECONDS = 3]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/vst2host/EditorFrame.h"
#include "tools/vst2host/app/CommandLine.h"
#include "tools/vst2host/app/HostSession.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kHostIdleMilliseconds = 50;

double MillisecondsSince(Clock::time_point start)
{
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Ticks
{
  std::vector<double> ticks;     // timer message and its paints, ms
  std::vector<double> timers;    // the timer message alone
  std::vector<double> paints;    // the paints of one tick together
  std::vector<double> hostIdles; // effEditIdle calls
  double busy = 0.0;             // time spent in all of them
};

double Quantile(std::vector<double> values, double q)
{
  if (values.empty())
    return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t i = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

void Print(const char* what, const std::vector<double>& values)
{
  std::printf("%-10s n=%4zu  median %7.3f ms  min %7.3f  p10 %7.3f  p90 %7.3f  max %7.3f\n", what, values.size(),
              Quantile(values, 0.5), Quantile(values, 0.0), Quantile(values, 0.1), Quantile(values, 0.9),
              Quantile(values, 1.0));
}

// Dispatches the frame's messages for the given time, timing the editor window's timer ticks and
// the host's idle calls.
Ticks Measure(EditorFrame& frame, EffectInstance& effect, int milliseconds)
{
  Ticks result;
  HWND editor = frame.Editor();
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  Clock::time_point nextIdle = Clock::now();
  bool inTick = false;
  while (Clock::now() < end)
  {
    MSG message;
    while (Clock::now() < end && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
      const bool timer = message.hwnd == editor && message.message == WM_TIMER;
      const bool paint = message.hwnd == editor && message.message == WM_PAINT;
      const Clock::time_point start = Clock::now();
      TranslateMessage(&message);
      DispatchMessageW(&message);
      const double taken = MillisecondsSince(start);
      if (timer)
      {
        result.ticks.push_back(taken);
        result.timers.push_back(taken);
        result.paints.push_back(0.0);
        inTick = true;
      }
      else if (paint && inTick)
      {
        result.ticks.back() += taken;
        result.paints.back() += taken;
      }
      if (timer || paint)
        result.busy += taken;
    }
    if (Clock::now() >= nextIdle)
    {
      const Clock::time_point start = Clock::now();
      effect.Dispatch(effEditIdle);
      const double taken = MillisecondsSince(start);
      result.hostIdles.push_back(taken);
      result.busy += taken;
      nextIdle = Clock::now() + std::chrono::milliseconds(kHostIdleMilliseconds);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return result;
}

int Fail(const std::string& error)
{
  std::fprintf(stderr, "editor_ticks: %s\n", error.c_str());
  return 1;
}
} // namespace

int main(int argc, char** argv)
{
  const std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine line;
  std::string error;
  double settle = 10.0;
  double measure = 3.0;
  if (!line.Parse(args, {"settle", "measure"}, {}, error) || !line.DoubleValue("settle", settle, settle, error) ||
      !line.DoubleValue("measure", measure, measure, error))
    return Fail(error);
  if (line.Positional().size() != 1 || !(settle >= 0.0 && settle <= 3600.0) || !(measure > 0.0 && measure <= 3600.0))
  {
    std::fputs("usage: editor_ticks <module> [--settle SECONDS = 10] [--measure SECONDS = 3]\n", stderr);
    return 2;
  }

  HostSession session;
  if (!session.Open(line.Positional()[0], error))
    return Fail(error);
  std::unique_ptr<EffectInstance> effect = session.NewRunningInstance(error);
  if (!effect)
    return Fail(error);
  EditorFrame frame(*effect);
  if (!frame.Open(error))
    return Fail(error);
  frame.Pump(static_cast<int>(settle * 1000.0));
  const Ticks ticks = Measure(frame, *effect, static_cast<int>(measure * 1000.0));
  frame.Close();

  std::printf("editor ticks after %.1f s at rest, over %.1f s (%.0f %% of the time busy in the editor):\n", settle,
              measure, 100.0 * ticks.busy / (measure * 1000.0));
  Print("tick", ticks.ticks);
  Print("timer", ticks.timers);
  Print("paints", ticks.paints);
  Print("host idle", ticks.hostIdles);
  return 0;
}
