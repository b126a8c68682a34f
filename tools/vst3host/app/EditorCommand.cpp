#include "tools/vst2host/app/CommandLine.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/Vst3Module.h"
#include "tools/vst3host/app/Commands.h"

#include <cstdio>

#if defined(_WIN32)
#include "tools/vst2host/PngPicture.h"
#include "tools/vst3host/Vst3EditorFrame.h"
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
#if defined(_WIN32)
  const std::unique_ptr<Vst3Module> module = Vst3Module::Load(line.Positional()[0], error);
  if (!module)
    return Fail(error);
  const std::unique_ptr<PluginInstance> plugin = PluginInstance::Create(module->Factory(), error);
  if (!plugin)
    return Fail(error);
  // Running, as in a host: the editor shows a prepared plug-in.
  if (!plugin->Prepare(Vst3ProcessSetup(), error))
    return Fail(error);
  Vst3EditorFrame frame(plugin->Controller());
  if (!frame.Open(error))
    return Fail(error);
  RECT client{};
  GetClientRect(frame.Editor(), &client);
  std::printf("editor open: %ld x %ld pixels\n", client.right, client.bottom);
  if (seconds > 0.0)
    frame.Pump(static_cast<int>(seconds * 1000.0));
  else
    while (frame.Pump(1000))
    {
    }
  if (!png.empty())
  {
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> pixels = frame.Capture(width, height);
    if (!WritePngPicture(png, pixels, width, height))
      return Fail("cannot write " + png);
    std::printf("editor picture: %s (%d x %d)\n", png.c_str(), width, height);
  }
  frame.Close();
  return 0;
#else
  return Fail("the editor command needs the Windows build (the host's window is a Win32 window)");
#endif
}
