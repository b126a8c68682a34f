/*
 * Opens a plug-in's editor: parses the options, then on Windows loads the module, creates and
 * prepares one instance, opens its view in a frame window, prints the window's size, and hands the
 * frame to ShowEditor before closing it. Other builds fail right after parsing, so option errors
 * are reported on every platform.
 */
#include "tools/vst2host/app/EditorOptions.h"
#include "tools/vst3host/PluginInstance.h"
#include "tools/vst3host/Vst3Module.h"
#include "tools/vst3host/app/Commands.h"

#include <cstdio>

#if defined(_WIN32)
#include "tools/vst3host/Vst3EditorFrame.h"
#endif

int RunEditor(const std::vector<std::string>& args)
{
  EditorOptions options;
  std::string error;
  if (!ParseEditorOptions(args, options, error))
    return Fail(error);
#if defined(_WIN32)
  const std::unique_ptr<Vst3Module> module = Vst3Module::Load(options.module, error);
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
  // The client rectangle's left and top are zero, so right and bottom are the width and height
  // printed below.
  GetClientRect(frame.Editor(), &client);
  std::printf("editor open: %ld x %ld pixels\n", client.right, client.bottom);
  if (!ShowEditor(frame, options, error))
    return Fail(error);
  frame.Close();
  return 0;
#else
  return Fail("the editor command needs the Windows build (the host's window is a Win32 window)");
#endif
}
