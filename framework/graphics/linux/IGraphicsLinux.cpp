#include "framework/graphics/linux/IGraphicsLinux.h"

#include <chrono>
#include <thread>

#include "framework/graphics/DecliningPlatform.h"
#include "framework/graphics/EmbeddedFonts.h"
#include "framework/graphics/linux/X11Window.h"

namespace
{
// Linux has no native dialogs here: they are declined. The cursor goes to the window.
class X11Platform : public DecliningPlatform
{
public:
  explicit X11Platform(std::unique_ptr<X11Window>& window) : mWindow(window) {}

  void SetMouseCursor(ECursor cursor) override
  {
    if (mWindow)
      mWindow->SetCursor(cursor);
  }
  void HideMouseCursor(bool hide, bool) override
  {
    if (mWindow)
      mWindow->HideCursor(hide);
  }

private:
  std::unique_ptr<X11Window>& mWindow;
};
} // namespace

IGraphicsLinux::IGraphicsLinux(IEditorDelegate& delegate, int width, int height, int fps, float scale)
  : IGraphics(std::make_unique<CairoBackend>(), width, height, fps, scale),
    mCairo(static_cast<CairoBackend*>(&GetBackend()))
{
  SetDelegate(&delegate);
  SetPlatform(std::make_unique<X11Platform>(mWindow));
  // The module's fonts are the ones compiled into it.
  SetFontDataSource(&FindEmbeddedFont);
}

IGraphicsLinux::~IGraphicsLinux()
{
  // Controls may still touch the cursor while they go (in the base's destructor, after this
  // object's members): the window goes first, and the platform that points at it with it.
  CloseWindow();
  SetPlatform(std::make_unique<DecliningPlatform>());
}

bool IGraphicsLinux::OpenWindow(void* pParent)
{
  CloseWindow();
  mWindow = std::make_unique<X11Window>(*this, reinterpret_cast<std::uintptr_t>(pParent), WindowWidth(),
                                        WindowHeight(), "");
  if (!mWindow->IsOpen())
  {
    mWindow.reset();
    return false;
  }
  SetAllControlsDirty();
  return true;
}

bool IGraphicsLinux::OpenTopLevelWindow(const char* title)
{
  CloseWindow();
  mWindow = std::make_unique<X11Window>(*this, 0, WindowWidth(), WindowHeight(), title ? title : "");
  if (!mWindow->IsOpen())
  {
    mWindow.reset();
    return false;
  }
  SetAllControlsDirty();
  return true;
}

void IGraphicsLinux::CloseWindow()
{
  // A drag in progress ends with the window, as a release would.
  ReleaseMouseCapture();
  mWindow.reset();
}

void* IGraphicsLinux::GetWindow() const
{
  return mWindow ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(mWindow->Id())) : nullptr;
}

bool IGraphicsLinux::WindowIsOpen() const
{
  return mWindow && mWindow->IsOpen();
}

void IGraphicsLinux::OnHostIdle()
{
  const bool exposed = mWindow && mWindow->ProcessEvents();
  // A window its host destroyed from under the editor (the drag, if any, ended with it) is
  // forgotten: the editor draws offscreen until it is closed or opened again.
  if (mWindow && !mWindow->IsOpen())
    mWindow.reset();
  SyncControlsToParameters();
  const bool drew = OnFrame();
  if (mWindow && (drew || exposed))
    mWindow->Present(mCairo->Surface());
}

void IGraphicsLinux::RunUntilClosed(const std::function<void()>& onTick)
{
  const auto framePeriod = std::chrono::microseconds(1000000 / FPS());
  while (mWindow && !mWindow->CloseRequested())
  {
    const auto start = std::chrono::steady_clock::now();
    if (onTick)
      onTick();
    OnHostIdle();
    std::this_thread::sleep_until(start + framePeriod);
  }
}

void IGraphicsLinux::OnWindowSizeChanged()
{
  if (mWindow)
    mWindow->Resize(WindowWidth(), WindowHeight());
}
