#include "framework/graphics/linux/IGraphicsLinux.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <dlfcn.h>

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
// The folder of the file this code was loaded from (the plug-in module, or the program).
std::string ModuleFolder()
{
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) || !info.dli_fname)
    return {};
  return std::filesystem::path(info.dli_fname).parent_path().string();
}
} // namespace

IGraphicsLinux::IGraphicsLinux(IEditorDelegate& delegate, int width, int height, int fps, float scale)
  : IGraphics(std::make_unique<CairoBackend>(), width, height, fps, scale),
    mCairo(static_cast<CairoBackend*>(&GetBackend()))
{
  SetDelegate(&delegate);
  SetPlatform(std::make_unique<X11Platform>(mWindow));
  // The module carries its fonts inside itself; a "fonts" folder beside it is the next place looked.
  SetFontDataSource(&FindEmbeddedFont);
  const std::string moduleFolder = ModuleFolder();
  if (!moduleFolder.empty())
    AddFontFolder(moduleFolder + "/fonts");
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
