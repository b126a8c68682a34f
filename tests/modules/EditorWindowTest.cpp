// The Windows module's editor opened as a host opens it: through the DLL's entry and effEditOpen on
// a frame window, driven by window messages and the real popup menu and message box. Needs a display
// (scripts/test starts a virtual X server for wine).
#if defined(_WIN32)
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tests/modules/EditorWindowPicture.h"
#include "tests/modules/ModuleFixture.h"
#include "tools/vst2host/EditorFrame.h"

namespace
{
// Records the notifications an editor sends its host, in order.
class RecordingHost : public VstHost
{
public:
  std::vector<VstInt32> calls;
  int sizeRequests = 0;

protected:
  VstIntPtr HandleCall(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override
  {
    if (opcode == audioMasterBeginEdit || opcode == audioMasterAutomate || opcode == audioMasterEndEdit)
      calls.push_back(opcode);
    if (opcode == 15 /* audioMasterSizeWindow */)
      ++sizeRequests;
    return VstHost::HandleCall(effect, opcode, index, value, ptr, opt);
  }
};

LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

void Click(HWND window, int x, int y)
{
  SendMessageW(window, WM_MOUSEMOVE, 0, Point(x, y));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
  SendMessageW(window, WM_LBUTTONUP, 0, Point(x, y));
}

// Waits on another thread for a top-level window of the class to appear (a popup menu or a message
// box runs its own loop on the UI thread), runs act on it and returns.
class ModalDriver
{
public:
  ModalDriver(const wchar_t* windowClass, std::function<void(HWND)> act)
    : mThread([this, windowClass, act] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end)
        {
          if (HWND found = FindWindowW(windowClass, nullptr); found && IsWindowVisible(found))
          {
            act(found);
            mActed = true;
            return;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      })
  {
  }
  ~ModalDriver() { mThread.join(); }
  bool Acted() const { return mActed; }

private:
  std::atomic<bool> mActed{false};
  std::thread mThread;
};

class EditorWindowTest : public PluginModuleTest
{
protected:
  void SetUp() override
  {
    PluginModuleTest::SetUp();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
      GTEST_SKIP() << "no X display for wine's windows (scripts/test starts one)";
    effect = NewInstance(host);
    ASSERT_TRUE(effect);
    frame = std::make_unique<EditorFrame>(*effect);
    std::string error;
    ASSERT_TRUE(frame->Open(error)) << error;
    frame->Pump(300);
  }
  void TearDown() override
  {
    frame.reset();
    effect.reset();
  }

  std::vector<std::uint32_t> Capture()
  {
    frame->Pump(150);
    return frame->Capture(width, height);
  }

  // The picture once the window's own timer has drawn what drawn() looks for; the last picture
  // when ten seconds pass without it (a loaded machine can take a while to draw a frame).
  std::vector<std::uint32_t> CaptureWhen(const std::function<bool(const std::vector<std::uint32_t>&)>& drawn)
  {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::uint32_t> pixels = Capture();
    while (!(IsEditorPicture(pixels, width, height) && drawn(pixels)) && std::chrono::steady_clock::now() < end)
      pixels = Capture();
    return pixels;
  }

  RecordingHost host;
  std::unique_ptr<EffectInstance> effect;
  std::unique_ptr<EditorFrame> frame;
  int width = 0;
  int height = 0;
};
} // namespace

TEST_F(EditorWindowTest, OpensAsAChildOfTheHostWindowAndShowsTheEditor)
{
  HWND editor = frame->Editor();
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ(frame->Frame(), GetParent(editor));
  EXPECT_TRUE((GetWindowLongW(editor, GWL_STYLE) & WS_CHILD) != 0);
  RECT client{};
  GetClientRect(editor, &client);
  EXPECT_EQ(800, client.right);
  EXPECT_EQ(600, client.bottom);

  const std::vector<std::uint32_t> pixels = CaptureWhen(IsDrawnInFull);
  ExpectDefaultEditorPicture(pixels, width, height);

  // A click on the bass boost switch turns it on (orange), drawn by the window's own timer.
  Click(editor, 306, 63);
  // The pointer leaves the switch, which is drawn a shade darker while the mouse is over it.
  SendMessageW(editor, WM_MOUSEMOVE, 0, Point(5, 5));
  const std::vector<std::uint32_t> after = CaptureWhen([&](const std::vector<std::uint32_t>& pixels) {
    const Rgb p = PixelAt(pixels, width, 284, 63);
    return p.r > 250 && p.g > 200;
  });
  ExpectRgbNear({255, 205, 67}, PixelAt(after, width, 284, 63), 3, "switch on");
}

TEST_F(EditorWindowTest, DraggingAKnobUpChangesItsParameterWithinOneGesture)
{
  HWND editor = frame->Editor();
  ASSERT_NE(nullptr, editor);
  std::vector<float> before;
  for (int i = 0; i < effect->NumParams(); ++i)
    before.push_back(effect->GetParameter(i));
  const std::vector<std::uint32_t> pictureBefore = Capture();
  host.calls.clear();

  SendMessageW(editor, WM_MOUSEMOVE, 0, Point(120, 110));
  SendMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON, Point(120, 110));
  for (int y = 106; y >= 70; y -= 4)
    SendMessageW(editor, WM_MOUSEMOVE, MK_LBUTTON, Point(120, y));
  SendMessageW(editor, WM_LBUTTONUP, 0, Point(120, 70));

  int changed = -1;
  for (int i = 0; i < effect->NumParams(); ++i)
  {
    if (effect->GetParameter(i) != before[static_cast<std::size_t>(i)])
    {
      EXPECT_EQ(-1, changed) << "a second parameter changed: " << i;
      changed = i;
    }
  }
  ASSERT_NE(-1, changed);
  EXPECT_NE(std::string::npos, effect->ParamLongName(changed).find("Input")) << effect->ParamLongName(changed);
  EXPECT_GT(effect->GetParameter(changed), before[static_cast<std::size_t>(changed)]);

  ASSERT_GE(host.calls.size(), 3u);
  EXPECT_EQ(audioMasterBeginEdit, host.calls.front());
  EXPECT_EQ(audioMasterEndEdit, host.calls.back());
  for (std::size_t i = 1; i + 1 < host.calls.size(); ++i)
    EXPECT_EQ(audioMasterAutomate, host.calls[i]) << i;

  // The knob is drawn anew: its picture changed.
  const auto differentPixels = [&](const std::vector<std::uint32_t>& pictureAfter) {
    int different = 0;
    for (int y = 60; y < 170; ++y)
      for (int x = 50; x < 190; ++x)
        different += PixelAt(pictureBefore, width, x, y).r != PixelAt(pictureAfter, width, x, y).r ? 1 : 0;
    return different;
  };
  const std::vector<std::uint32_t> pictureAfter =
    CaptureWhen([&](const std::vector<std::uint32_t>& pixels) { return differentPixels(pixels) > 20; });
  EXPECT_GT(differentPixels(pictureAfter), 20);
}

TEST_F(EditorWindowTest, TheLoadMenuListsThePresetsAndRecallsTheChosenSlot)
{
  HWND editor = frame->Editor();
  ASSERT_NE(nullptr, editor);
  std::vector<std::wstring> items;
  {
    ModalDriver driver(L"#32768", [&](HWND menuWindow) {
      HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, 0x01E1 /* MN_GETHMENU */, 0, 0));
      const int count = menu ? GetMenuItemCount(menu) : 0;
      for (int i = 0; i < count; ++i)
      {
        wchar_t text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
          items.push_back(L"-");
        else
        {
          GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
          items.push_back(text);
        }
      }
      // Down to the fifth item (the separator is skipped): preset slot 2.
      for (int i = 0; i < 4; ++i)
        PostMessageW(editor, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    });
    Click(editor, 360, 560);
  }
  ASSERT_EQ(10u, items.size());
  EXPECT_EQ(L"Load custom preset", items[0]);
  EXPECT_EQ(L"-", items[1]);
  // The menu shows the whole names; a VST2 host sees them cut to its name length.
  for (int slot = 0; slot < 8; ++slot)
  {
    const std::string hostName = effect->ProgramName(slot);
    ASSERT_FALSE(hostName.empty()) << slot;
    const std::wstring& item = items[static_cast<std::size_t>(slot) + 2];
    EXPECT_EQ(std::wstring(hostName.begin(), hostName.end()), item.substr(0, hostName.size())) << slot;
  }
  EXPECT_EQ(2, effect->CurrentProgram());
}

TEST_F(EditorWindowTest, TheAboutBoxNamesTheProductAndItsBuildDate)
{
  HWND editor = frame->Editor();
  ASSERT_NE(nullptr, editor);
  std::wstring caption;
  std::wstring body;
  {
    ModalDriver driver(L"#32770", [&](HWND box) {
      wchar_t text[256] = {};
      GetWindowTextW(box, text, 256);
      caption = text;
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      {
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        if (std::wstring(className) == L"Static" && GetWindowTextW(child, text, 256) > 0)
          body = text;
      }
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    Click(editor, 160, 554);
  }
  EXPECT_EQ(L"VardelQ5870 1.0.1", body);
  ASSERT_EQ(0u, caption.find(L"Built on "));
  // The compiler's date form: "Mmm dd yyyy", the day padded with a space.
  EXPECT_EQ(20u, caption.size()) << std::string(caption.begin(), caption.end());
}

TEST_F(EditorWindowTest, OpeningAndClosingFiftyTimesLeaksNoWindowsOrGdiObjects)
{
  frame->Close();
  std::string error;
  // One cycle first: whatever the system sets up once (classes, fonts, caches) is not a leak.
  ASSERT_TRUE(frame->Open(error)) << error;
  frame->Pump(50);
  frame->Close();
  const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  for (int i = 0; i < 50; ++i)
  {
    ASSERT_TRUE(frame->Open(error)) << error;
    frame->Pump(30);
    ASSERT_NE(nullptr, frame->Editor());
    frame->Close();
  }
  const DWORD gdiAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD userAfter = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  std::printf("GDI objects %lu -> %lu, window objects %lu -> %lu\n", gdiBefore, gdiAfter, userBefore, userAfter);
  EXPECT_LE(gdiAfter, gdiBefore);
  EXPECT_LE(userAfter, userBefore);
  // The editor's windows are gone with it: none of the frames left a child.
  ASSERT_TRUE(frame->Open(error)) << error;
  int children = 0;
  EnumChildWindows(frame->Frame(), [](HWND, LPARAM count) { ++*reinterpret_cast<int*>(count); return TRUE; },
                   reinterpret_cast<LPARAM>(&children));
  EXPECT_EQ(1, children);
}

TEST_F(EditorWindowTest, ClosingWhileTheTimerIsDueIsSafe)
{
  for (int i = 0; i < 5; ++i)
  {
    // The 20 ms timer falls due while nothing pumps; the editor closes before its tick is handled.
    std::this_thread::sleep_for(std::chrono::milliseconds(45));
    frame->Close();
    frame->Pump(60);
    std::string error;
    ASSERT_TRUE(frame->Open(error)) << error;
  }
  frame->Pump(60);
  EXPECT_TRUE(frame->IsOpen());
}
#endif
