#pragma once

class IEditorDelegate;
class IGraphics;

// Opening and closing a plug-in's editor (UI thread). Opening runs the delegate's make-graphics
// function, links the new context to the delegate (size limits, values), runs the layout
// function once on it, hands it to the delegate, calls OnUIOpen and opens the platform window in
// pParent (a window handle of the platform; null: no window, the editor draws offscreen). Returns
// the open context, or null when the delegate makes none or the window cannot open. An editor
// that is already open is closed first. Closing calls OnUIClose and destroys the context with all
// its controls.
IGraphics* OpenEditor(IEditorDelegate& delegate, void* pParent = nullptr);
void CloseEditor(IEditorDelegate& delegate);

// Installs OpenEditor and CloseEditor as the delegate's open and close hooks, through which the
// format wrappers show the editor.
void InstallEditorHooks(IEditorDelegate& delegate);
