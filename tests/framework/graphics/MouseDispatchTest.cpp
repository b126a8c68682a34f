/*
 * Drives IGraphics's mouse entry points against probes and real controls on the ControlFixture
 * from ControlTestSupport. The tests check hit-testing, capture from a press through drags to the
 * release, mouse-over tracking, and the corner resizer's scaling. They also check that every knob
 * drag reaches the delegate as exactly one begin/end gesture. The gesture cases replay scripted
 * EStep sequences through Send on a fresh context each time, and CompleteGestures checks the
 * delegate's event list. The last test subclasses the context and the recording delegate so that
 * host size requests and window size changes land in one log, in call order.
 */
#include "framework/graphics/ICornerResizerControl.h"
#include "framework/graphics/IVKnobControl.h"
#include "tests/framework/graphics/ControlTestSupport.h"

namespace
{
std::vector<std::string> Events(const ProbeControl& control)
{
  std::vector<std::string> events;
  for (const auto& event : control.mouse)
    events.push_back(event.what);
  return events;
}
} // namespace

TEST_F(ControlFixture, TheTopmostControlThatTakesTheMouseGetsTheClick)
{
  // Controls attached later lie above earlier ones, so top wins where the two overlap.
  auto* bottom = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(0, 0, 100, 100))));
  auto* top = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(50, 50, 150, 150))));
  EXPECT_EQ(top, graphics->GetMouseControl(60, 60));
  EXPECT_EQ(bottom, graphics->GetMouseControl(40, 40));
  EXPECT_EQ(nullptr, graphics->GetMouseControl(200, 200));
  // Right and bottom edges belong to the neighbour.
  EXPECT_EQ(nullptr, graphics->GetMouseControl(150, 60));

  // A hidden control, a disabled control and one set to ignore the mouse are each skipped, and the
  // click falls to bottom.
  top->Hide(true);
  EXPECT_EQ(bottom, graphics->GetMouseControl(60, 60));
  top->Hide(false);
  top->SetDisabled(true);
  EXPECT_EQ(bottom, graphics->GetMouseControl(60, 60));
  top->SetDisabled(false);
  top->SetIgnoreMouse(true);
  EXPECT_EQ(bottom, graphics->GetMouseControl(60, 60));
}

TEST_F(ControlFixture, TheClickedControlCapturesDragsAndTheMouseUpWithTheirModifiers)
{
  auto* a = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(0, 0, 100, 100))));
  auto* b = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(100, 0, 200, 100))));
  const IMouseMod shiftLeft(true, false, true);
  graphics->OnMouseDown(10, 10, shiftLeft);
  // The drags land over b, but a holds the capture from the press and receives them. The second
  // drag has zero movement and adds no event, so a records a single "drag".
  graphics->OnMouseDrag(150, 10, 140, 0, shiftLeft);
  graphics->OnMouseDrag(150, 10, 0, 0, shiftLeft);
  graphics->OnMouseUp(150, 10, IMouseMod(true));

  EXPECT_EQ((std::vector<std::string>{"down", "drag", "up"}), Events(*a));
  EXPECT_TRUE(Events(*b).empty());
  EXPECT_EQ(shiftLeft, a->mouse[0].mod);
  // The drag records the absolute position passed in (150), not the movement.
  EXPECT_FLOAT_EQ(150.f, a->mouse[1].x);
  EXPECT_EQ(nullptr, graphics->GetCapturedControl());
}

TEST_F(ControlFixture, MouseOverEventsGoOutOnlyWhileTrackingIsOn)
{
  auto* a = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(0, 0, 100, 100))));
  auto* b = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(IRECT(100, 0, 200, 100))));
  // Before tracking is enabled a move over a produces no event.
  graphics->OnMouseOver(10, 10, IMouseMod());
  EXPECT_TRUE(a->mouse.empty());

  // Turning tooltips on also turns mouse-over tracking on.
  graphics->EnableTooltips(true);
  EXPECT_TRUE(graphics->MouseOverEnabled());
  graphics->OnMouseOver(10, 10, IMouseMod());
  EXPECT_TRUE(a->GetMouseIsOver());
  // Moving from a to b sends "out" to a and "over" to b. OnMouseOut then sends "out" to b.
  graphics->OnMouseOver(110, 10, IMouseMod());
  EXPECT_FALSE(a->GetMouseIsOver());
  EXPECT_TRUE(b->GetMouseIsOver());
  graphics->OnMouseOut();
  EXPECT_FALSE(b->GetMouseIsOver());
  EXPECT_EQ((std::vector<std::string>{"over", "out"}), Events(*a));
  EXPECT_EQ((std::vector<std::string>{"over", "out"}), Events(*b));
}

TEST_F(ControlFixture, TheCornerResizerIsHitFirstAndDraggingItChangesOnlyTheScale)
{
  // The corner resizer's limits: 400..1600 wide and 300..1200 high, as the host-request test's
  // clamp to 1600 × 1200 shows.
  graphics->SetSizeConstraints(400, 1600, 300, 1200);
  auto* under = static_cast<ProbeControl*>(graphics->AttachControl(new ProbeControl(graphics->GetBounds())));
  auto* resizer = new ICornerResizerControl(graphics->GetBounds(), 20.f);
  // Built alone, the resizer is the 20-pixel corner inset by 1; attaching it sets it to the full
  // corner, 780..800.
  EXPECT_EQ(IRECT(781, 581, 799, 599), resizer->GetRECT());
  graphics->AttachCornerResizer(resizer, EUIResizerMode::Scale, false);
  EXPECT_EQ(IRECT(780, 580, 800, 600), resizer->GetRECT());
  // The resizer is hit although under covers the whole editor and was attached first.
  EXPECT_EQ(resizer, graphics->GetMouseControl(790, 590));

  graphics->EnableMouseOver(true);
  graphics->OnMouseOver(790, 590, IMouseMod());
  EXPECT_EQ(ECursor::SizeNWSE, graphics->GetMouseCursor());

  graphics->OnMouseDown(795, 595, IMouseMod(true));
  EXPECT_TRUE(resizer->IsDragging());
  graphics->OnMouseDrag(1000, 700, 205, 105, IMouseMod(true));
  graphics->OnMouseUp(1000, 700, IMouseMod(true));

  // The window's corner went to (1000, 700) window pixels: the smaller ratio to 800 x 600 wins.
  EXPECT_FLOAT_EQ(700.f / 600.f, graphics->GetDrawScale());
  // Width and Height stay at the editor's 800 × 600; only the draw scale changes.
  EXPECT_EQ(800, graphics->Width());
  EXPECT_EQ(600, graphics->Height());
  // In editor coordinates the resizer shrinks by the scale, so it stays 20 window pixels wide.
  const float side = 20.f / graphics->GetDrawScale();
  EXPECT_EQ(IRECT(800 - side, 600 - side, 800, 600), resizer->GetRECT());
  EXPECT_TRUE(under->mouse.empty());
  EXPECT_FALSE(resizer->IsDragging());

  graphics->OnMouseOver(10, 10, IMouseMod());
  EXPECT_EQ(ECursor::Arrow, graphics->GetMouseCursor());
}

namespace
{
// One step of what a platform sends while the user works a knob at (70, 80).
enum class EStep
{
  LeftDown,
  RightDown,
  LeftUp,
  RightUp,
  DragUp,        // 20 pixels up with the buttons held
  LeftDblClick,  // the platform saw a second left press close to the first
  RightDblClick, // the platform saw a second right press close to the first
  LoseMouse,     // the window lost the mouse: capture taken, grab ended
  // Removes every control while a drag is in progress.
  RemoveControls,
  // Handled by the test loop, because Send only receives a reference to the context.
  DestroyContext,
};

struct GestureCase
{
  const char* what;
  std::vector<EStep> steps;
  int gestures;    // begin/end pairs the host hears
  double mixAfter; // percent; the parameter starts at its default, 50
};

// Every step acts at (70, 80), inside the knob's rectangle (0, 0, 140, 160).
void Send(IGraphics& g, EStep step)
{
  constexpr float kX = 70.f;
  constexpr float kY = 80.f;
  switch (step)
  {
    case EStep::LeftDown: g.OnMouseDown(kX, kY, IMouseMod(true)); break;
    case EStep::RightDown: g.OnMouseDown(kX, kY, IMouseMod(false, true)); break;
    case EStep::LeftUp: g.OnMouseUp(kX, kY, IMouseMod(true)); break;
    case EStep::RightUp: g.OnMouseUp(kX, kY, IMouseMod(false, true)); break;
    case EStep::DragUp: g.OnMouseDrag(kX, kY - 20.f, 0.f, -20.f, IMouseMod(true)); break;
    case EStep::LeftDblClick: g.OnMouseDblClick(kX, kY, IMouseMod(true)); break;
    case EStep::RightDblClick: g.OnMouseDblClick(kX, kY, IMouseMod(false, true)); break;
    case EStep::LoseMouse: g.ReleaseMouseCapture(); break;
    case EStep::RemoveControls: g.RemoveAllControls(); break;
    case EStep::DestroyContext: break; // done by the caller, which owns the context
  }
}

// Every begin is followed by its end before the next begin; the number of complete gestures.
int CompleteGestures(const std::vector<RecordingDelegate::Event>& events, std::string& fault)
{
  // An end without a begin still counts as a gesture, but sets fault. Only the last fault found is
  // kept, and fault is left alone when the events pair up, so callers pass an empty string.
  int gestures = 0;
  bool open = false;
  for (const auto& event : events)
  {
    if (event.what == "begin")
    {
      if (open)
        fault = "a second begin inside a gesture";
      open = true;
    }
    else if (event.what == "end")
    {
      if (!open)
        fault = "an end without its begin";
      open = false;
      ++gestures;
    }
  }
  if (open)
    fault = "a gesture left open";
  return gestures;
}
} // namespace

// A knob 160 pixels high with gearing 4: 20 pixels up move it by 1/32 of its range, 3.125 %.
TEST_F(ControlFixture, EveryDragIsOneGestureWhateverElseTheMouseDoes)
{
  // A 160-pixel knob with gearing 4 needs 640 pixels for its full range, and 20 / 640 = 1/32 =
  // 3.125 %. One drag therefore gives 50 + 3.125, and two give 56.25.
  const double oneStep = 53.125;
  const double twoSteps = 56.25;
  // Each case names the events it sends, the number of paired begin/end gestures expected, and the
  // Mix value afterwards. A right press during a left drag starts no second gesture. Once left is
  // released, further drags move nothing. Losing the mouse, removing the controls or destroying
  // the context in mid-drag must each still close the open gesture.
  const GestureCase cases[] = {
    {"plain drag", {EStep::LeftDown, EStep::DragUp, EStep::LeftUp}, 1, oneStep},
    {"right pressed and released while the left drags",
     {EStep::LeftDown, EStep::RightDown, EStep::DragUp, EStep::RightUp, EStep::DragUp, EStep::LeftUp}, 1, twoSteps},
    {"left released first, then right",
     {EStep::LeftDown, EStep::RightDown, EStep::DragUp, EStep::LeftUp, EStep::DragUp, EStep::RightUp}, 1, oneStep},
    {"a double click under a drag replaces nothing",
     {EStep::LeftDown, EStep::DragUp, EStep::RightDblClick, EStep::LeftDblClick, EStep::LeftUp}, 1, oneStep},
    {"left click, then right click: two gestures, value kept",
     {EStep::LeftDown, EStep::LeftUp, EStep::RightDown, EStep::RightUp}, 2, 50.0},
    {"double click with nothing held resets to the default",
     {EStep::LeftDown, EStep::DragUp, EStep::LeftUp, EStep::LeftDblClick, EStep::LeftUp}, 2, 50.0},
    {"the window loses the mouse in mid-drag",
     {EStep::LeftDown, EStep::DragUp, EStep::LoseMouse, EStep::DragUp, EStep::LeftUp}, 1, oneStep},
    {"after a lost drag the next press starts a new gesture",
     {EStep::LeftDown, EStep::DragUp, EStep::LoseMouse, EStep::LeftDown, EStep::DragUp, EStep::LeftUp}, 2, twoSteps},
    {"controls removed in mid-drag", {EStep::LeftDown, EStep::DragUp, EStep::RemoveControls}, 1, oneStep},
    {"context destroyed in mid-drag", {EStep::LeftDown, EStep::DragUp, EStep::DestroyContext}, 1, oneStep},
  };
  for (const auto& c : cases)
  {
    // A new context for each case, so no capture or drag carries over. The fixture's delegate is
    // shared, so its parameter and event list are reset below.
    auto backend = std::make_unique<RecordingBackend>();
    auto g = std::make_unique<IGraphics>(std::move(backend), 800, 600, 60, 1.f);
    g->SetDelegate(&delegate);
    delegate.GetParam(RecordingDelegate::kMix)->SetToDefault();
    delegate.events.clear();
    // The knob is owned by g once attached; this pointer is only read below while g exists and
    // still holds controls.
    auto* knob = static_cast<IVKnobControl*>(g->AttachControl(new IVKnobControl(IRECT(0, 0, 140, 160), RecordingDelegate::kMix, "Mix",
                                                    kDefaultStyle.WithLabelText(IText(20.f))
                                                      .WithValueText(IText(20.f, EVAlign::Bottom))
                                                      .WithWidgetFrac(0.8f))));
    for (EStep step : c.steps)
    {
      // The context is destroyed here, not in Send, because it is owned by this unique_ptr.
      if (step == EStep::DestroyContext)
        g.reset();
      else
        Send(*g, step);
    }
    std::string fault;
    EXPECT_EQ(c.gestures, CompleteGestures(delegate.events, fault)) << c.what;
    EXPECT_EQ("", fault) << c.what;
    EXPECT_NEAR(c.mixAfter, delegate.GetParam(RecordingDelegate::kMix)->Value(), 1e-9) << c.what;
    // g is null after a DestroyContext case.
    if (g)
    {
      EXPECT_EQ(nullptr, g->GetCapturedControl()) << c.what;
    }
    if (g && g->NControls() > 0)
    {
      EXPECT_FALSE(knob->IsDragging()) << c.what;
    }
  }
}

namespace
{
// A context that pretends to have a platform window, and a plug-in side that records what the
// editor asked the host and when the window followed.
struct WindowedGraphics : IGraphics
{
  // mLog refers to the delegate's log, so host requests and window changes interleave in one
  // vector in call order. The delegate is declared before the context so that it outlives it.
  explicit WindowedGraphics(std::vector<std::string>& log)
    : IGraphics(std::make_unique<RecordingBackend>(), 800, 600, 60, 1.f), mLog(log)
  {
  }
  // While mOpen is set, the context returns a non-null pointer (itself) so that it appears to have
  // a window; otherwise it returns nullptr.
  void* GetWindow() const override { return mOpen ? const_cast<WindowedGraphics*>(this) : nullptr; }
  void OnWindowSizeChanged() override { mLog.push_back("window " + std::to_string(WindowWidth()) + "x" + std::to_string(WindowHeight())); }
  bool mOpen = true;
  std::vector<std::string>& mLog;
};

struct SizeAskingDelegate : RecordingDelegate
{
  // Accepts every requested size.
  bool EditorResizeFromUI(int windowWidth, int windowHeight) override
  {
    log.push_back("host " + std::to_string(windowWidth) + "x" + std::to_string(windowHeight));
    return true;
  }
  std::vector<std::string> log;
};
} // namespace

TEST(CornerResizerHostRequests, TheHostIsAskedOncePerNewSizeBeforeTheWindowFollows)
{
  SizeAskingDelegate delegate;
  WindowedGraphics g(delegate.log);
  g.SetDelegate(&delegate);
  g.SetSizeConstraints(400, 1600, 300, 1200);
  g.AttachCornerResizer(new ICornerResizerControl(g.GetBounds(), 20.f), EUIResizerMode::Scale, false);
  // Cleared so that only entries from the drag below are compared.
  delegate.log.clear();

  g.OnMouseDown(790, 590, IMouseMod(true));
  // A corner at (990, 740) gives ratios 1.2375 and 1.2333. The smaller one, 740/600, wins, so the
  // width becomes 800 · 740/600 ≈ 986.67, which is logged as 987.
  g.OnMouseDrag(990, 740, 200, 150, IMouseMod(true));
  // The scale is now 740 / 600: the resizer's own coordinates shrink by it.
  const float scale = g.GetDrawScale();
  // Window pixels are divided by the scale to get the editor coordinates the resizer receives.
  g.OnMouseDrag(990.f / scale, 740.f / scale, 1.f, 0.f, IMouseMod(true)); // the same corner again
  g.OnMouseDrag(5000.f / scale, 5000.f / scale, 1.f, 1.f, IMouseMod(true)); // beyond the limit
  g.OnMouseDrag(6000.f / scale, 6000.f / scale, 1.f, 1.f, IMouseMod(true)); // still at the limit
  g.OnMouseUp(6000.f / scale, 6000.f / scale, IMouseMod(true));

  // The host is asked before the window follows. The same corner again, and a second drag still
  // past the 1600 × 1200 limit, each add nothing.
  EXPECT_EQ((std::vector<std::string>{"host 987x740", "window 987x740", "host 1600x1200", "window 1600x1200"}),
            delegate.log);

  // Without a window there is no host window to ask.
  g.mOpen = false;
  delegate.log.clear();
  // With mOpen cleared, only the window entry appears and the host is not asked.
  g.SetDrawScale(1.f);
  EXPECT_EQ((std::vector<std::string>{"window 800x600"}), delegate.log);
}
