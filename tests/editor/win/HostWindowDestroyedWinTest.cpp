// A host that destroys its window with the Windows editor still open in it (as one that crashes
// does) before it closes the editor: the editor's window goes with the host's, the drag under way
// ends with it, the editor names the dead window no more (the system may give its handle to
// another window), ticks and the host's close are harmless, the window class goes, and the editor
// opens again in a new window of the host's, where a drag works.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "framework/graphics/IControl.h"
#include "framework/graphics/win/IGraphicsWin.h"
#include "model/PluginTags.h"
#include "plugin/VardelQ5870.h"
#include "tools/vst2host/Win32HostWindow.h"

namespace
{
bool HaveDisplay()
{
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// The window pixel at the middle of the first control of the parameter.
POINT ControlMiddle(const IGraphics& graphics, int paramIdx)
{
  for (int i = 0; i < graphics.NControls(); ++i)
  {
    const IControl* control = graphics.GetControl(i);
    if (control->GetParamIdx() == paramIdx)
    {
      const float scale = graphics.GetDrawScale();
      return {static_cast<LONG>(control->GetRECT().MW() * scale), static_cast<LONG>(control->GetRECT().MH() * scale)};
    }
  }
  ADD_FAILURE() << "no control of parameter " << paramIdx;
  return {0, 0};
}

// The left button pressed at, moved to and released at a window pixel, as Windows sends them.
void Press(HWND window, POINT at)
{
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
}
void Drag(HWND window, POINT at)
{
  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
}
void Release(HWND window, POINT at)
{
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// Dispatches what the window system queued, a few rounds.
void DispatchQueuedMessages()
{
  for (int round = 0; round < 5; ++round)
  {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(20);
  }
}

// The plug-in's editor opened in a host's window, of its size.
struct HostWindowDestroyedFixture : ::testing::Test
{
  void SetUp() override
  {
    if (!HaveDisplay())
      GTEST_SKIP() << "no X display for wine's windows (scripts/test starts one)";
    OpenIn(host);
  }
  void TearDown() override { plug.CloseEditorWindow(); }

  void OpenIn(Win32HostWindow& window)
  {
    std::string error;
    ASSERT_TRUE(window.Open(plug.GetEditorWidth(), plug.GetEditorHeight(), error)) << error;
    ASSERT_TRUE(plug.OpenEditorWindow(window.Handle()));
    graphics = dynamic_cast<IGraphicsWin*>(plug.GetUI());
    ASSERT_NE(nullptr, graphics);
    editor = graphics->GetHWND();
    ASSERT_NE(nullptr, editor);
    ASSERT_EQ(window.Handle(), GetParent(editor));
    knob = ControlMiddle(*graphics, kDriveLevel);
  }

  VardelQ5870 plug{InstanceInfo{}};
  Win32HostWindow host;
  IGraphicsWin* graphics = nullptr;
  HWND editor = nullptr;
  POINT knob{};
};
} // namespace

TEST_F(HostWindowDestroyedFixture, TheEditorForgetsItsWindowAndOpensAgainInANewOne)
{
  wchar_t className[256] = {};
  ASSERT_GT(GetClassNameW(editor, className, 256), 0);
  HINSTANCE classModule = reinterpret_cast<HINSTANCE>(GetClassLongPtrW(editor, GCLP_HMODULE));
  Press(editor, knob);
  Drag(editor, {knob.x, knob.y + 20});
  ASSERT_NE(nullptr, graphics->GetCapturedControl());

  host.Destroy();
  ASSERT_FALSE(IsWindow(editor));
  EXPECT_EQ(nullptr, graphics->GetCapturedControl()) << "the drag outlived the window";
  EXPECT_EQ(nullptr, graphics->GetHWND()) << "the editor still names its destroyed window";
  EXPECT_EQ(nullptr, graphics->GetWindow());

  // The host idles the editor on, and then closes it.
  plug.EditorIdle();
  graphics->OnTimerTick();
  DispatchQueuedMessages();
  plug.CloseEditorWindow();
  WNDCLASSEXW registered{};
  registered.cbSize = sizeof(registered);
  EXPECT_FALSE(GetClassInfoExW(classModule, className, &registered)) << "the editor's window class is left registered";

  Win32HostWindow newHost;
  OpenIn(newHost);
  Press(editor, knob);
  Drag(editor, {knob.x, knob.y + 20});
  EXPECT_NE(nullptr, graphics->GetCapturedControl()) << "no drag in the new window";
  Release(editor, {knob.x, knob.y + 20});
  EXPECT_EQ(nullptr, graphics->GetCapturedControl());
  plug.CloseEditorWindow();
}
