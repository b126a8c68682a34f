#include "tools/vst2host/app/Commands.h"

#include <cstdio>

#include "tools/vst2host/PngPicture.h"
#include "tools/vst2host/app/CommandLine.h"
#include "tools/vst2host/app/HostSession.h"

#if defined(_WIN32)
#include "tools/vst2host/EditorFrame.h"
using HostEditorFrame = EditorFrame;
#else
#include "tools/vst2host/X11EditorFrame.h"
using HostEditorFrame = X11EditorFrame;
#endif

int RunEditor(const std::vector<std::string>& args)
{
  CommandLine line;
  std::string error;
  if (!line.Parse(args, {"png", "seconds"}, {}, error))
    return Fail(error);
  if (line.Positional().size() != 1)
    return Fail("editor takes one module");
  const std::string png = line.Value("png");
  double seconds = 0.0;
  // A picture alone needs the editor shown only long enough to draw; otherwise it stays until closed.
  if (!line.DoubleValue("seconds", png.empty() ? 0.0 : 1.0, seconds, error))
    return Fail(error);
  if (seconds < 0.0)
    return Fail("--seconds must not be negative");
  HostSession session;
  if (!session.Open(line.Positional()[0], error))
    return Fail(error);
  std::unique_ptr<EffectInstance> effect = session.NewInstance(error);
  if (!effect)
    return Fail(error);
  // Running, as in a host: the editor shows a prepared effect.
  if (!effect->Prepare(ProcessSetup(), error))
    return Fail(error);
  effect->Resume();
  HostEditorFrame frame(*effect);
  if (!frame.Open(error))
    return Fail(error);
  int width = 0;
  int height = 0;
  frame.EditorSize(width, height);
  std::printf("editor open: %d x %d pixels\n", width, height);
  if (seconds > 0.0)
    frame.Pump(static_cast<int>(seconds * 1000.0));
  else
    while (frame.Pump(1000))
    {
    }
  if (!png.empty())
  {
    const std::vector<std::uint32_t> pixels = frame.Capture(width, height);
    if (!WritePngPicture(png, pixels, width, height))
      return Fail("cannot write " + png);
    std::printf("editor picture: %s (%d x %d)\n", png.c_str(), width, height);
  }
  frame.Close();
  return 0;
}
