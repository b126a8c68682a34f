/*
 * Forwards the VST3 view's editor requests to the plug-in: opening and closing its editor, pumping
 * the idle timer and the open view's host idle, and reading or setting the window size.
 */
#include "framework/formats/vst3/Vst3EditorHooks.h"

#include "framework/core/IPlugAPIBase.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IGraphicsEditor.h"

namespace Vst3EditorHooks
{
bool Open(IPlugAPIBase& plug, void* parent)
{
  // A null editor from OpenEditor reports failure.
  return OpenEditor(plug, parent) != nullptr;
}

void Close(IPlugAPIBase& plug)
{
  CloseEditor(plug);
}

void Idle(IPlugAPIBase& plug)
{
  plug.PumpIdleTimer();
  // The timer is pumped even when no view is open.
  if (IEditorView* view = plug.GetEditorView())
    view->OnHostIdle();
}

bool WindowSize(IPlugAPIBase& plug, int& width, int& height)
{
  const IEditorView* view = plug.GetEditorView();
  // width and height are left untouched when false.
  if (!view)
    return false;
  width = view->WindowWidth();
  height = view->WindowHeight();
  return true;
}

void ResizeWindow(IPlugAPIBase& plug, int width, int height)
{
  if (IGraphics* graphics = plug.GetUI())
    graphics->ResizeFromWindowSize(static_cast<float>(width), static_cast<float>(height));
}
} // namespace Vst3EditorHooks
