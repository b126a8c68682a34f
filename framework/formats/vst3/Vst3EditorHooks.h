#pragma once

class IPlugAPIBase;

// How the VST3 view reaches the plug-in's editor: open it in a native parent window, close it,
// run its idle, read and set its window size. The one place where the wrapper meets the graphics
// layer. All on the UI thread.
namespace Vst3EditorHooks
{
// False when the plug-in makes no editor or its window cannot open in parent.
bool Open(IPlugAPIBase& plug, void* parent);
void Close(IPlugAPIBase& plug);
// The idle timer's tick and the open window's events, values and drawing.
void Idle(IPlugAPIBase& plug);
// The open window's size in pixels; false while no editor is open.
bool WindowSize(IPlugAPIBase& plug, int& width, int& height);
// The host resized the window: the editor follows as its corner resizer would.
void ResizeWindow(IPlugAPIBase& plug, int width, int height);
} // namespace Vst3EditorHooks
