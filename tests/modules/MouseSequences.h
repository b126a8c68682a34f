#pragma once

#include <ostream>
#include <string>
#include <vector>

// Mouse sequences a restless user plays on the editor, with what the host must see afterwards. One
// table, played through every format's editor on every platform by a MouseDriver
// (MouseCaseRunner.h). Positions are editor window pixels.

enum class EMouseButton
{
  kLeft,
  kRight,
};

enum class EMouseAction
{
  kPress,
  kMove,
  kRelease,
  // The editor loses the mouse while a button is held (MouseDriver::LoseCapture).
  kLoseCapture,
  // The host closes the editor (effEditClose, IPlugView::removed) or opens it again (and idles
  // until it has handled its first events).
  kCloseEditor,
  kOpenEditor,
  // The host idles until the editor has handled everything sent so far.
  kSettle,
  // Once the editor has handled everything sent so far, every gesture the host heard of is ended.
  kExpectNoGestureOpen,
  // The host ends the plug-in with its editor open (EditorSession::EndPlugin: VST2 effClose; VST3
  // terminate, the view removed only later). From then on the plug-in is asked nothing: only what
  // the host heard is checked, and its size requests.
  kEndPlugin,
  // The host gives the plug-in a component handler in place of the one it had
  // (EditorSession::ReplaceHandler, VST3 setComponentHandler); the host heard what both handlers heard.
  kReplaceHandler,
  // From here on the host refuses the editor's size requests (audioMasterSizeWindow answered 0,
  // IPlugFrame::resizeView kResultFalse, as many hosts do) and its window keeps its size: an editor
  // that grows anyway is clipped by it.
  kRefuseSizeRequests,
  // The host maps a small window of its own over the editor, under the pointer (a tooltip:
  // override-redirect on X11), at the step's x, y, width and height, and takes it away again.
  kShowTooltip,
  kHideTooltip,
  // The host destroys its window while the editor is still open in it, as a host that crashes does
  // before effEditClose or IPlugView::removed; it keeps idling the editor until it closes it.
  kDestroyFrame,
  // The host idles the editor for about a second.
  kIdleForASecond,
  // Once the editor has handled everything sent so far, a gesture the host heard of is still open.
  kExpectGestureOpen,
};

struct MouseStep
{
  EMouseAction action;
  EMouseButton button = EMouseButton::kLeft;
  int x = 0;
  int y = 0;
  // The tooltip's size (kShowTooltip).
  int width = 0;
  int height = 0;
};

struct WindowSize
{
  int width = 0;
  int height = 0;

  bool operator==(const WindowSize&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WindowSize& size);

struct MouseCase
{
  // Also the test's name.
  const char* name;
  // The Drive Level's normalised value set by the host before the editor opens; negative: its default.
  double initialDriveLevel;
  std::vector<MouseStep> steps;
  // Gestures the host hears of on the Drive Level (none on any other parameter).
  int driveLevelGestures;
  double finalDriveLevel;
  // The editor's size requests to the host, in order (audioMasterSizeWindow, IPlugFrame::resizeView).
  std::vector<WindowSize> sizeRequests;
  // The editor's size afterwards, as the plug-in reports it and as its window has it. Neither this
  // nor the Drive Level is asked of a plug-in the host ended (kEndPlugin).
  WindowSize finalSize;
};

// The editor's size at scale 1.
inline constexpr WindowSize kEditorSize{800, 600};

const std::vector<MouseCase>& MouseCases();

// For a parameterised test's name.
std::string MouseCaseName(const MouseCase& mouseCase);
