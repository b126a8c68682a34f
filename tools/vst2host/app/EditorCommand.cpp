#include "tools/vst2host/app/Commands.h"

#include <cstdio>

#include "tools/vst2host/app/EditorOptions.h"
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
  EditorOptions options;
  std::string error;
  if (!ParseEditorOptions(args, options, error))
    return Fail(error);
  HostSession session;
  if (!session.Open(options.module, error))
    return Fail(error);
  // Running, as in a host: the editor shows a prepared effect.
  std::unique_ptr<EffectInstance> effect = session.NewRunningInstance(error);
  if (!effect)
    return Fail(error);
  HostEditorFrame frame(*effect);
  // As a real host does, the window takes the size the editor asks for (its corner resizer).
  session.Host().SetWindowResizer([&frame](int width, int height) {
    frame.Resize(width, height);
    return true;
  });
  if (!frame.Open(error))
    return Fail(error);
  int width = 0;
  int height = 0;
  frame.EditorSize(width, height);
  std::printf("editor open: %d x %d pixels\n", width, height);
  const bool shown = ShowEditor(frame, options, error);
  frame.Close();
  session.Host().SetWindowResizer(nullptr);
  return shown ? 0 : Fail(error);
}
