// The Windows editor redraws only what changed into its offscreen picture and repaints only that
// part of its window; a repaint of the whole window (after being covered) shows the whole picture.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/IGraphicsEditor.h"
#include "framework/graphics/IVKnobControl.h"
#include "framework/graphics/win/IGraphicsWin.h"
#include "plugin/VardelQ5870.h"
#include "tests/editor/EditorPictureProbes.h"
#include "tests/editor/PartialFrameChecks.h"
#include "tools/vst2host/WindowPicture.h"

namespace
{
// The window's client area as 0x00RRGGBB, rows top first; it must be the expected size for a
// pixel-by-pixel comparison.
std::vector<std::uint32_t> CaptureWindow(HWND window, int width, int height)
{
  int shownWidth = 0;
  int shownHeight = 0;
  std::vector<std::uint32_t> pixels = CaptureWindowPixels(window, shownWidth, shownHeight);
  EXPECT_EQ(width, shownWidth);
  EXPECT_EQ(height, shownHeight);
  for (std::uint32_t& pixel : pixels)
    pixel &= 0x00FFFFFFu;
  return pixels;
}

// The offscreen picture as the window shows it: opaque, 0x00RRGGBB.
std::vector<std::uint32_t> OpaquePixels(const GdiPlusBackend& backend)
{
  std::vector<std::uint32_t> pixels = backend.ReadPixels();
  for (std::uint32_t& pixel : pixels)
    pixel &= 0x00FFFFFFu;
  return pixels;
}

// The plug-in's Windows editor, offscreen, with its meters disabled.
struct PartialRedrawFixture : ::testing::Test
{
  PartialRedrawFixture()
  {
    graphics = dynamic_cast<IGraphicsWin*>(OpenEditor(plug));
    if (graphics)
      DisableMeters(*graphics);
  }
  ~PartialRedrawFixture() override { CloseEditor(plug); }

  VardelQ5870 plug{InstanceInfo{}};
  IGraphicsWin* graphics = nullptr;
};

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool HaveDisplay()
{
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// A host's top-level window whose client area is width x height.
class HostWindow
{
public:
  HostWindow(int width, int height)
  {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &HostWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PartialRedrawHost";
    RegisterClassExW(&windowClass); // already registered by an earlier host is fine
    RECT outer{0, 0, width, height};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    mWindow = CreateWindowExW(0, L"PartialRedrawHost", L"host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                              outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (mWindow)
    {
      ShowWindow(mWindow, SW_SHOWNORMAL);
      UpdateWindow(mWindow);
    }
  }
  ~HostWindow()
  {
    if (mWindow)
      DestroyWindow(mWindow);
  }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  HWND Get() const { return mWindow; }

private:
  HWND mWindow = nullptr;
};

// Dispatches what the window system queued (exposures, the editor's timer), a few rounds.
void DispatchQueuedMessages()
{
  for (int round = 0; round < 10; ++round)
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

// The plug-in's editor opened in a host's window. Needs a display (wine draws windows on X).
struct EditorInWindowFixture : PartialRedrawFixture
{
  void SetUp() override
  {
    if (!HaveDisplay())
      GTEST_SKIP() << "no X display for wine's windows (scripts/test starts one)";
    ASSERT_NE(nullptr, graphics);
    CloseEditor(plug);
    ASSERT_NE(nullptr, host.Get());
    ASSERT_TRUE(plug.OpenEditorWindow(host.Get()));
    graphics = dynamic_cast<IGraphicsWin*>(plug.GetUI());
    ASSERT_NE(nullptr, graphics);
    DisableMeters(*graphics);
    editor = graphics->GetHWND();
    ASSERT_NE(nullptr, editor);
    // Whatever the opening left to do drawn and shown; then nothing waits to be repainted.
    DispatchQueuedMessages();
    graphics->OnTimerTick();
    UpdateWindow(editor);
    ValidateRect(editor, nullptr);
  }
  void TearDown() override
  {
    plug.CloseEditorWindow();
    graphics = nullptr;
  }

  // The window's part that waits to be repainted, in window pixels (empty when none).
  RECT PendingRepaint() const
  {
    RECT box{0, 0, 0, 0};
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetUpdateRgn(editor, region, FALSE) != NULLREGION)
      GetRgnBox(region, &box);
    DeleteObject(region);
    return box;
  }

  HostWindow host{800, 600};
  HWND editor = nullptr;
};
} // namespace

TEST_F(PartialRedrawFixture, FramesOfChangedPlacesLeaveTheSamePictureAsAWholeFrame)
{
  ASSERT_NE(nullptr, graphics);
  ExpectPartialFramesToMatchWholeFrames(*graphics, [this] { return graphics->GetGdiPlus().ReadPixels(); });
}

TEST(WinPartialFrame, ASettledMeterRedrawnAloneLeavesTheSamePictureAsAWholeFrame)
{
  VardelQ5870 plug{InstanceInfo{}};
  auto* graphics = dynamic_cast<IGraphicsWin*>(OpenEditor(plug));
  ASSERT_NE(nullptr, graphics);
  ExpectASettledMeterRedrawnAloneToMatchAWholeFrame(*graphics, [graphics] { return graphics->GetGdiPlus().ReadPixels(); });
  CloseEditor(plug);
}

TEST(WinPartialFrame, APartialFrameClearsItsAreaOnlyAndLiftsTheClip)
{
  GdiPlusBackend backend;
  backend.SetTargetSize(200, 150, 2.f);
  backend.BeginFrame();
  backend.SetClipRegion(IRECT(0, 0, 10, 10));
  backend.EndFrame();
  const auto fill = [&](const IColor& color, const IRECT& rect) {
    backend.PathClear();
    backend.PathMoveTo(rect.L, rect.T);
    backend.PathLineTo(rect.R, rect.T);
    backend.PathLineTo(rect.R, rect.B);
    backend.PathLineTo(rect.L, rect.B);
    backend.PathClose();
    backend.PathFill(IPattern(color), IFillOptions(), nullptr);
  };
  backend.BeginFrame();
  fill(COLOR_RED, IRECT(0, 0, 200, 150));
  backend.EndFrame();
  // 20.5 .. 40 editor pixels at scale 2: window pixels 41 .. 80.
  backend.BeginPartialFrame(IRECT(20.5f, 10.f, 40.f, 30.f));
  EXPECT_EQ(COLOR_TRANSPARENT, backend.GetPixel(41, 20));
  EXPECT_EQ(COLOR_TRANSPARENT, backend.GetPixel(79, 59));
  EXPECT_EQ(COLOR_RED, backend.GetPixel(40, 20));
  EXPECT_EQ(COLOR_RED, backend.GetPixel(80, 20));
  EXPECT_EQ(COLOR_RED, backend.GetPixel(50, 19));
  EXPECT_EQ(COLOR_RED, backend.GetPixel(50, 60));
  fill(COLOR_BLUE, IRECT(0, 0, 100, 150));
  backend.EndFrame();
  EXPECT_EQ(COLOR_BLUE, backend.GetPixel(50, 30));
  EXPECT_EQ(COLOR_BLUE, backend.GetPixel(199, 299));
}

// Two gain parameters and nothing fed by the timer: a tick changes only what the parameters say.
class TwoGainsDelegate : public IEditorDelegate
{
public:
  TwoGainsDelegate() : IEditorDelegate(2)
  {
    GetParam(0)->InitGain("Left", 0.0, -24.0, 24.0);
    GetParam(1)->InitGain("Right", 0.0, -24.0, 24.0);
  }
};

TEST(WinEditorWindow, AKnobThatChangedIsTheOnlyPartRedrawnAndRepainted)
{
  if (!HaveDisplay())
    GTEST_SKIP() << "no X display for wine's windows (scripts/test starts one)";
  // An editor of two knobs over a background: the plug-in's timer feeds no meters here, so a tick
  // changes only what the parameters say.
  TwoGainsDelegate delegate;
  IGraphicsWin knobs(delegate, 400, 300);
  knobs.SetWinModuleHandle(GetModuleHandleW(nullptr));
  knobs.AttachPanelBackground(IPattern(COLOR_BLACK));
  IControl* left = knobs.AttachControl(new IVKnobControl(IRECT(20.f, 20.f, 140.f, 160.f), 0, "Left"));
  knobs.AttachControl(new IVKnobControl(IRECT(200.f, 20.f, 320.f, 160.f), 1, "Right"));
  HostWindow host(400, 300);
  ASSERT_NE(nullptr, host.Get());
  ASSERT_TRUE(knobs.OpenWindow(host.Get()));
  HWND window = knobs.GetHWND();
  DispatchQueuedMessages();
  knobs.OnTimerTick();
  UpdateWindow(window);
  ValidateRect(window, nullptr);
  const std::vector<std::uint32_t> before = OpaquePixels(knobs.GetGdiPlus());

  // The host automates the left gain: the next tick moves its knob.
  delegate.GetParam(0)->Set(12.0);
  knobs.OnTimerTick();
  RECT pending{0, 0, 0, 0};
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(SIMPLEREGION, GetUpdateRgn(window, region, FALSE));
  GetRgnBox(region, &pending);
  DeleteObject(region);
  EXPECT_EQ(20, pending.left);
  EXPECT_EQ(20, pending.top);
  EXPECT_EQ(140, pending.right);
  EXPECT_EQ(160, pending.bottom);
  // The offscreen picture changed inside that part only.
  const std::vector<std::uint32_t> after = OpaquePixels(knobs.GetGdiPlus());
  ASSERT_EQ(before.size(), after.size());
  std::size_t changedInside = 0;
  std::size_t changedOutside = 0;
  for (int y = 0; y < 300; ++y)
  {
    for (int x = 0; x < 400; ++x)
    {
      const std::size_t i = static_cast<std::size_t>(y) * 400u + static_cast<std::size_t>(x);
      const bool inside = x >= pending.left && x < pending.right && y >= pending.top && y < pending.bottom;
      (inside ? changedInside : changedOutside) += before[i] != after[i] ? 1u : 0u;
    }
  }
  EXPECT_GT(changedInside, 100u);
  EXPECT_EQ(0u, changedOutside);
  EXPECT_DOUBLE_EQ(delegate.GetParam(0)->GetNormalized(), left->GetValue());

  // Repainted: the window shows the new picture, and nothing else waits.
  UpdateWindow(window);
  EXPECT_EQ(0u, CountDiffering(CaptureWindow(window, 400, 300), after));
  knobs.OnTimerTick();
  EXPECT_EQ(NULLREGION, GetUpdateRgn(window, region = CreateRectRgn(0, 0, 0, 0), FALSE)) << "nothing changed";
  DeleteObject(region);
  knobs.CloseWindow();
}

TEST_F(EditorInWindowFixture, ARepaintOfTheWholeWindowShowsTheWholePicture)
{
  // Uncovered after being covered: the system asks for all of it, and nothing has changed.
  InvalidateRect(editor, nullptr, FALSE);
  const RECT pending = PendingRepaint();
  EXPECT_EQ(800, pending.right);
  EXPECT_EQ(600, pending.bottom);
  UpdateWindow(editor);

  // The whole offscreen picture, which partial frames keep whole (their own test shows it).
  const std::vector<std::uint32_t> shown = CaptureWindow(editor, 800, 600);
  EXPECT_EQ(0u, CountDiffering(shown, OpaquePixels(graphics->GetGdiPlus())));
  // Not an empty picture: the black background, the orange corner and the title's text.
  ASSERT_EQ(800u * 600u, shown.size());
  EXPECT_EQ(0u, shown[5 * 800 + 5]);
  EXPECT_NE(0u, shown[597 * 800 + 797]);
  const PixelReader pixel = [&shown](int x, int y) {
    const std::uint32_t rgb = shown[static_cast<std::size_t>(y) * 800u + static_cast<std::size_t>(x)];
    return IColor(255, static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>(rgb & 0xFFu));
  };
  EXPECT_GT(LitPixels(pixel, kTitleTextProbe), kTitleTextProbe.minLitPixels);
}
