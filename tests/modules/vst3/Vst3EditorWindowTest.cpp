// The VST3 module's editor view attached as a host attaches it: createView("editor") through the
// module's factory, attached to a top-level window of the test, drawn and idled by the editor
// window's own timer, resized through its corner resizer and removed, a few times. Needs a display
// (scripts/test starts a virtual X server for wine).
#include "tests/modules/EditorWindowPicture.h"
#include "tests/modules/vst3/Vst3Fixture.h"

#include "framework/formats/vst3/Vst3View.h"
#include "tools/vst2host/WindowPicture.h"
#include "tools/vst3host/HostObject.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdlib>
#include <vector>

using namespace Steinberg;

namespace
{
// The host's frame: records the sizes the view asks for and grants them as hosts do, by calling
// onSize.
struct ResizingFrame : HostObject<IPlugFrame>
{
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override { return Answer(iid, kIPlugFrameIid, obj); }
  tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
  {
    requests.push_back(*newSize);
    return view->onSize(newSize);
  }

  std::vector<ViewRect> requests;
};

// The host's top-level window, into which the view is attached.
class HostWindow
{
public:
  HostWindow()
  {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    mWnd = CreateWindowExW(0, kClassName, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 800, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~HostWindow()
  {
    if (mWnd)
      DestroyWindow(mWnd);
    UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
  }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND Handle() const { return mWnd; }

  std::vector<HWND> Children() const
  {
    std::vector<HWND> children;
    EnumChildWindows(
      mWnd,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
    return children;
  }

private:
  static constexpr const wchar_t* kClassName = L"VardelQ5870TestHost";
  HWND mWnd = nullptr;
};

// Runs the thread's messages for about the given time, so that the editor's own timer ticks.
void PumpMessages(DWORD milliseconds)
{
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds)
  {
    MSG message;
    // Timer and paint messages come again as soon as the queue is empty: when a frame takes longer
    // than the editor's timer, the queue never runs dry, so the time is checked after each one.
    while (GetTickCount() - start < milliseconds && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  }
}

SIZE ClientSize(HWND window)
{
  RECT rect{};
  GetClientRect(window, &rect);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

LPARAM MousePosition(int x, int y)
{
  return MAKELPARAM(x, y);
}
} // namespace

TEST_F(Vst3ModuleTest, EditorViewOpensInTheHostsWindow)
{
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display)
    GTEST_SKIP() << "no X display for wine's windows (scripts/test starts one)";
  HostWindow host;
  if (!host.Handle())
    GTEST_SKIP() << "no window can be made here: wine needs an X display";
  const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  ResizingFrame frame;
  for (int cycle = 0; cycle < 3; ++cycle)
  {
    SCOPED_TRACE(cycle);
    IPlugView* view = plugin->Controller().createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported("X11EmbedWindowID"), kResultFalse);
    ASSERT_EQ(view->setFrame(&frame), kResultOk);
    ASSERT_EQ(view->attached(host.Handle(), "HWND"), kResultOk);

    const std::vector<HWND> children = host.Children();
    ASSERT_EQ(children.size(), 1u);
    HWND editor = children[0];
    const SIZE opened = ClientSize(editor);
    EXPECT_EQ(opened.cx, 800);
    EXPECT_EQ(opened.cy, 600);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 800);
    EXPECT_EQ(size.getHeight(), 600);
    // The window's own timer draws the editor, with no idle calls from the host (a loaded machine
    // can take a while).
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    const DWORD start = GetTickCount();
    do
    {
      PumpMessages(100);
      pixels = CaptureWindowPixels(editor, width, height);
    } while (!IsDrawnInFull(pixels) && GetTickCount() - start < 10000);
    EXPECT_TRUE(IsWindow(editor));
    ExpectDefaultEditorPicture(pixels, width, height);

    // A drag on the corner resizer asks the host for the larger window; granted, the editor's
    // window follows at the editor's aspect.
    frame.requests.clear();
    SendMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON, MousePosition(795, 595));
    SendMessageW(editor, WM_MOUSEMOVE, MK_LBUTTON, MousePosition(995, 745));
    SendMessageW(editor, WM_LBUTTONUP, 0, MousePosition(995, 745));
    ASSERT_FALSE(frame.requests.empty());
    const ViewRect asked = frame.requests.back();
    EXPECT_EQ(asked.getWidth(), 993);
    EXPECT_EQ(asked.getHeight(), 745);
    const SIZE resized = ClientSize(editor);
    EXPECT_EQ(resized.cx, asked.getWidth());
    EXPECT_EQ(resized.cy, asked.getHeight());
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), asked.getWidth());
    EXPECT_EQ(size.getHeight(), asked.getHeight());
    // The host's own resize back to 800 x 600.
    ViewRect original{0, 0, 800, 600};
    ASSERT_EQ(view->onSize(&original), kResultOk);
    const SIZE restored = ClientSize(editor);
    EXPECT_EQ(restored.cx, 800);
    EXPECT_EQ(restored.cy, 600);
    PumpMessages(50);

    ASSERT_EQ(view->removed(), kResultOk);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_TRUE(host.Children().empty());
    view->setFrame(nullptr);
    EXPECT_EQ(view->release(), 0u);
    PumpMessages(30);
  }
  EXPECT_EQ(frame.RefCount(), 1u);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userBefore);
}
#endif
