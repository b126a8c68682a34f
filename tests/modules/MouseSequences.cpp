#include "tests/modules/MouseSequences.h"

namespace
{
// The Drive amount knob (parameter kDriveLevel): its widget's centre, and the vertical drag that
// sweeps its whole range (the knob's 104-pixel height times its gearing of 4). Dragging down turns
// it down.
constexpr int kKnobX = 103;
constexpr int kKnobY = 333;
constexpr double kKnobTravel = 416.0;
constexpr double kDriveLevelDefault = 1.0;
// A point of the editor where no control takes the mouse (left of the Drive panel, level with the
// knob).
constexpr int kEmptyX = 8;
constexpr int kEmptyY = 333;
// The editor's scale once the corner resizer has grown it to 987 x 740: a window pixel is this
// fraction of an editor pixel.
constexpr double kGrownScale = 740.0 / 600.0;

// The Drive Level after dragging the knob down by pixels (of the editor at scale 1) from value.
constexpr double DraggedDown(double value, double pixels)
{
  return value - pixels / kKnobTravel;
}

MouseStep Press(EMouseButton button, int x, int y)
{
  return {EMouseAction::kPress, button, x, y};
}
MouseStep Release(EMouseButton button, int x, int y)
{
  return {EMouseAction::kRelease, button, x, y};
}
MouseStep Move(int x, int y)
{
  return {EMouseAction::kMove, EMouseButton::kLeft, x, y};
}
MouseStep Do(EMouseAction action)
{
  return {action};
}
MouseStep ShowTooltip(int x, int y, int width, int height)
{
  return {EMouseAction::kShowTooltip, EMouseButton::kLeft, x, y, width, height};
}

constexpr EMouseButton kLeft = EMouseButton::kLeft;
constexpr EMouseButton kRight = EMouseButton::kRight;
} // namespace

std::ostream& operator<<(std::ostream& out, const WindowSize& size)
{
  return out << size.width << " x " << size.height;
}

const std::vector<MouseCase>& MouseCases()
{
  static const std::vector<MouseCase> cases = {
    // The host closes the editor in mid-drag: the gesture ends with it; the next drag is a gesture
    // of its own.
    {"CloseInMidDrag",
     -1.0,
     {Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 343), Move(kKnobX, 353), Move(kKnobX, 363), Move(kKnobX, 373),
      Do(EMouseAction::kCloseEditor), Do(EMouseAction::kExpectNoGestureOpen), Release(kLeft, kKnobX, 373),
      Do(EMouseAction::kOpenEditor), Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 343),
      Release(kLeft, kKnobX, 343)},
     2,
     DraggedDown(kDriveLevelDefault, 50),
     {},
     kEditorSize},
    // The editor loses the mouse in mid-drag: the drag ends there, as a release would end it; moves
    // with the button still held and its release change nothing. With the pointer over the editor
    // (X11: the window goes from under the pointer, and the grab with it) and beyond its edge (X11:
    // the grab's end is told as such).
    {"CaptureLostInMidDrag",
     -1.0,
     {Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 343), Move(kKnobX, 353), Move(kKnobX, 363), Move(kKnobX, 373),
      Do(EMouseAction::kLoseCapture), Do(EMouseAction::kExpectNoGestureOpen),
      Move(kKnobX, 363), Move(kKnobX, 353), Release(kLeft, kKnobX, 353)},
     1,
     DraggedDown(kDriveLevelDefault, 40),
     {},
     kEditorSize},
    // The drag goes on below the editor's bottom edge and beyond its right edge, the knob following
    // all the way, before the mouse is lost.
    {"CaptureLostInMidDragBeyondTheEditor",
     -1.0,
     {Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 343), Move(kKnobX, 353), Move(kKnobX, 363), Move(kKnobX, 373),
      Move(kKnobX, 590), Move(kKnobX, 640), Move(850, 640), Do(EMouseAction::kLoseCapture),
      Do(EMouseAction::kExpectNoGestureOpen), Move(kKnobX, 630), Move(kKnobX, 620), Release(kLeft, kKnobX, 620)},
     1,
     DraggedDown(kDriveLevelDefault, 640 - kKnobY),
     {},
     kEditorSize},
    // A second button during a drag is ignored: one gesture, the knob follows every move while the
    // left button holds it, and the drag ends when the left button goes up.
    {"SecondButtonDuringADragReleasedFirst",
     -1.0,
     {Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 341), Press(kRight, kKnobX, 341), Move(kKnobX, 351),
      Move(kKnobX, 361), Release(kRight, kKnobX, 361), Move(kKnobX, 371), Release(kLeft, kKnobX, 371)},
     1,
     DraggedDown(kDriveLevelDefault, 38),
     {},
     kEditorSize},
    {"SecondButtonDuringADragReleasedLast",
     -1.0,
     {Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 341), Press(kRight, kKnobX, 341), Move(kKnobX, 351),
      Release(kLeft, kKnobX, 351), Move(kKnobX, 361), Release(kRight, kKnobX, 361)},
     1,
     DraggedDown(kDriveLevelDefault, 18),
     {},
     kEditorSize},
    // A left click and a right click in quick succession are two clicks, not a double click.
    {"LeftThenRightClickIsNoDoubleClick",
     0.3,
     {Press(kLeft, kKnobX, kKnobY), Release(kLeft, kKnobX, kKnobY), Press(kRight, kKnobX, kKnobY),
      Release(kRight, kKnobX, kKnobY)},
     2,
     0.3,
     {},
     kEditorSize},
    // Two left clicks in quick succession: the double click puts the knob back to its default.
    {"DoubleClickResetsToTheDefault",
     0.3,
     {Press(kLeft, kKnobX, kKnobY), Release(kLeft, kKnobX, kKnobY), Press(kLeft, kKnobX, kKnobY),
      Release(kLeft, kKnobX, kKnobY)},
     2,
     kDriveLevelDefault,
     {},
     kEditorSize},
    // The corner resizer (scale mode): each drag step that changes the size asks the host for the
    // new window size once, 800 x 600 times min(x / 800, y / 600), as the step is handled (the
    // host's idle may come once for several steps).
    {"CornerDragAsksTheHostOncePerResize",
     -1.0,
     {Press(kLeft, 790, 590), Move(900, 680), Move(990, 740), Release(kLeft, 990, 740)},
     0,
     kDriveLevelDefault,
     {{900, 675}, {987, 740}},
     {987, 740}},
    // Steps that keep the size (the height limits the scale) ask nothing more.
    {"CornerDragWithinOneSizeAsksOnce",
     -1.0,
     {Press(kLeft, 790, 590), Move(990, 740), Move(992, 740), Move(996, 740), Release(kLeft, 996, 740)},
     0,
     kDriveLevelDefault,
     {{987, 740}},
     {987, 740}},
    // The left button held on empty space, the right pressed on the knob: the drag is the right
    // button's. It goes on when the left goes up and ends with the right's release.
    {"RightDragWhileLeftHeldOnEmptySpace",
     -1.0,
     {Press(kLeft, kEmptyX, kEmptyY), Press(kRight, kKnobX, kKnobY), Move(kKnobX, 343), Move(kKnobX, 353),
      Release(kLeft, kKnobX, 353), Move(kKnobX, 363), Move(kKnobX, 373), Release(kRight, kKnobX, 373)},
     1,
     DraggedDown(kDriveLevelDefault, 40),
     {},
     kEditorSize},
    // The host ends the plug-in in mid-drag with the editor still open, and closes the editor only
    // afterwards: the gesture ends while the host still listens; the moves and the release that
    // follow, and the close, are harmless. (The Drive Level and sizes are not asked afterwards.)
    {"PluginEndedInMidDrag",
     -1.0,
     {Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 343), Move(kKnobX, 353), Move(kKnobX, 363), Move(kKnobX, 373),
      Do(EMouseAction::kEndPlugin), Do(EMouseAction::kExpectNoGestureOpen), Move(kKnobX, 383),
      Release(kLeft, kKnobX, 383), Do(EMouseAction::kCloseEditor)},
     1,
     DraggedDown(kDriveLevelDefault, 40),
     {},
     kEditorSize},
    // The host replaces its handler in mid-drag: the handler that heard the gesture begin hears it
    // end, the drag is over, and the next drag is a gesture the new handler hears.
    {"HandlerReplacedInMidDrag",
     -1.0,
     {Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 343), Move(kKnobX, 353), Do(EMouseAction::kReplaceHandler),
      Do(EMouseAction::kExpectNoGestureOpen), Move(kKnobX, 363), Release(kLeft, kKnobX, 363),
      Press(kLeft, kKnobX, 343), Move(kKnobX, 353), Release(kLeft, kKnobX, 353)},
     2,
     DraggedDown(kDriveLevelDefault, 30),
     {},
     kEditorSize},
    // A host that refuses the size (as many do) while the corner grows the editor to 987 x 740 in
    // its 800 x 600 window, which clips it: the knob (at 127, 410 at that scale) dragged past the
    // window's lower edge follows to the end, and the gesture ends at the release, not at the edge.
    // The host idles once the corner is let go, so that the editor has its new size before the
    // knob is pressed.
    {"DragPastTheEdgeOfARefusingHostsWindow",
     -1.0,
     {Do(EMouseAction::kRefuseSizeRequests), Press(kLeft, 790, 590), Move(900, 680), Move(990, 740),
      Release(kLeft, 990, 740), Do(EMouseAction::kSettle), Press(kLeft, 127, 410), Move(127, 500), Move(127, 590),
      Move(127, 610), Move(127, 680), Move(127, 720), Do(EMouseAction::kExpectGestureOpen), Release(kLeft, 127, 720)},
     1,
     DraggedDown(kDriveLevelDefault, (720 - 410) / kGrownScale),
     {{900, 675}, {987, 740}},
     {987, 740}},
    // A window of the host (a tooltip) shown under the pointer in mid-drag and taken away again:
    // the drag goes on underneath it to the release.
    {"TooltipOverTheEditorInMidDrag",
     -1.0,
     {Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 343), Move(kKnobX, 353), ShowTooltip(80, 340, 120, 40),
      Move(kKnobX, 363), Move(kKnobX, 373), Do(EMouseAction::kExpectGestureOpen), Do(EMouseAction::kHideTooltip),
      Move(kKnobX, 383), Move(kKnobX, 393), Do(EMouseAction::kExpectGestureOpen), Release(kLeft, kKnobX, 393)},
     1,
     DraggedDown(kDriveLevelDefault, 60),
     {},
     kEditorSize},
    // The host destroys its window in mid-drag and idles the editor for a second before it closes
    // it (a host that crashes): the gesture ends with the window, the rest of the drag reaches
    // nothing, the host's process lives on (an X error from the editor's requests on its dead
    // window would end a host that has no error handler of its own), and the editor opens again in
    // a new window, where a drag works.
    {"FrameDestroyedInMidDragBeforeClose",
     -1.0,
     {Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 343), Move(kKnobX, 353), Do(EMouseAction::kDestroyFrame),
      Do(EMouseAction::kExpectNoGestureOpen), Move(kKnobX, 373), Release(kLeft, kKnobX, 373),
      Do(EMouseAction::kIdleForASecond), Do(EMouseAction::kCloseEditor), Do(EMouseAction::kOpenEditor),
      Press(kLeft, kKnobX, kKnobY), Move(kKnobX, 343), Do(EMouseAction::kExpectGestureOpen),
      Release(kLeft, kKnobX, 343)},
     2,
     DraggedDown(kDriveLevelDefault, 30),
     {},
     kEditorSize},
  };
  return cases;
}

std::string MouseCaseName(const MouseCase& mouseCase)
{
  return mouseCase.name;
}
