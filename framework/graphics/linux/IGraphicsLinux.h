#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/graphics/IGraphics.h"
#include "framework/graphics/cairo/CairoBackend.h"

class X11Window;

// The Linux editor: drawn with cairo into an offscreen image and shown in an X11 window, either
// embedded in a host's window (OpenWindow with the parent's X11 window id) or as a window of its
// own (OpenTopLevelWindow, for tools). The window's mouse events reach the controls in editor
// coordinates, and the picture is copied to the window after every frame that drew. Its platform
// declines every dialog (menus, file dialogs, message boxes, text entry): there are no native ones
// here. Fonts come from the module itself (compiled in) and from nowhere else.
// UI thread only; without an X display the window does not open and the editor still draws
// offscreen.
class IGraphicsLinux : public IGraphics
{
public:
  IGraphicsLinux(IEditorDelegate& delegate, int width, int height, int fps = 60, float scale = 1.f);
  ~IGraphicsLinux() override;

  // pParent: the parent window's X11 id, as a pointer-sized number.
  bool OpenWindow(void* pParent) override;
  bool OpenTopLevelWindow(const char* title);
  void CloseWindow() override;
  // The X11 window id as a pointer-sized number; null while no window is open.
  void* GetWindow() const override;
  bool WindowIsOpen() const;

  // Handles the window's pending events, then the base's idle (values, animations, drawing), and
  // shows what was drawn.
  void OnHostIdle() override;
  // Runs the window until the user closes it: events, onTick (e.g. the plug-in's idle timer) and
  // frames at the frame rate.
  void RunUntilClosed(const std::function<void()>& onTick);

  CairoBackend& GetCairo() { return *mCairo; }

protected:
  void OnWindowSizeChanged() override;

private:
  CairoBackend* mCairo;
  std::unique_ptr<X11Window> mWindow;
};
