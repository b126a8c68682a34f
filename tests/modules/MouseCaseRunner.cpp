#include "tests/modules/MouseCaseRunner.h"

#include "model/PluginTags.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{
// The Drive Level moves in steps of 0.1 % on a square-law curve: a normalised value lands within
// this of where the drag put it. A pixel of drag is 1 / 416.
constexpr double kValueTolerance = 0.001;
// How long the editor's window may take to reach its size, through a connection of its own, on a
// loaded machine.
constexpr auto kWindowDeadline = std::chrono::seconds(10);
// A host's idle period.
constexpr auto kIdlePeriod = std::chrono::milliseconds(20);

// Idles the host until the editor's window has the size, or the deadline passes.
void IdleUntilWindowSize(EditorSession& session, const WindowSize& size)
{
  const auto end = std::chrono::steady_clock::now() + kWindowDeadline;
  while (!(session.EditorWindowSize() == size) && std::chrono::steady_clock::now() < end)
  {
    session.Idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Idles the host at its idle period for about a second.
void IdleForASecond(EditorSession& session)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < end)
  {
    session.Idle();
    std::this_thread::sleep_for(kIdlePeriod);
  }
}
} // namespace

void RunMouseCase(const MouseCase& mouseCase, EditorSession& session, MouseDriver& driver)
{
  if (mouseCase.initialDriveLevel >= 0.0)
    session.SetParameterValue(kDriveLevel, mouseCase.initialDriveLevel);
  std::string error;
  ASSERT_TRUE(session.OpenEditor(error)) << mouseCase.name << ": " << error;
  driver.Settle();
  session.ForgetHostRecords();

  bool pluginEnded = false;
  for (std::size_t i = 0; i < mouseCase.steps.size(); ++i)
  {
    const MouseStep& step = mouseCase.steps[i];
    switch (step.action)
    {
      case EMouseAction::kPress: driver.Press(step.button, step.x, step.y); break;
      case EMouseAction::kMove: driver.Move(step.x, step.y); break;
      case EMouseAction::kRelease: driver.Release(step.button, step.x, step.y); break;
      // The host idles between the user's input and what it does itself: the editor has seen the
      // drag it interrupts.
      case EMouseAction::kLoseCapture:
        driver.Settle();
        driver.LoseCapture();
        break;
      case EMouseAction::kCloseEditor:
        driver.Settle();
        session.CloseEditor();
        break;
      case EMouseAction::kOpenEditor:
        ASSERT_TRUE(session.OpenEditor(error)) << mouseCase.name << ", step " << i + 1 << ": " << error;
        driver.Settle();
        break;
      case EMouseAction::kSettle: driver.Settle(); break;
      case EMouseAction::kExpectNoGestureOpen:
      {
        driver.Settle();
        const std::vector<HostEdit> edits = session.HostEdits();
        const std::string open = CheckNoGestureOpen(edits);
        EXPECT_TRUE(open.empty()) << mouseCase.name << ", after step " << i << ":\n"
                                  << open << "the host heard: " << DescribeEdits(edits);
        break;
      }
      case EMouseAction::kEndPlugin:
        driver.Settle();
        if (!session.EndPlugin())
          GTEST_SKIP() << mouseCase.name << ": this host cannot end its plug-in with the editor open";
        pluginEnded = true;
        break;
      case EMouseAction::kReplaceHandler:
        driver.Settle();
        if (!session.ReplaceHandler())
          GTEST_SKIP() << mouseCase.name << ": this host has no handler to replace";
        break;
      case EMouseAction::kRefuseSizeRequests:
        if (!session.RefuseSizeRequests())
          GTEST_SKIP() << mouseCase.name << ": this host cannot refuse the editor's size requests";
        break;
      // The host's own doings come between its idles, after the editor has seen the input so far.
      case EMouseAction::kShowTooltip:
        driver.Settle();
        if (!session.ShowTooltip(step.x, step.y, step.width, step.height))
          GTEST_SKIP() << mouseCase.name << ": this host cannot show a window over the editor";
        break;
      case EMouseAction::kHideTooltip:
        driver.Settle();
        if (!session.HideTooltip())
          GTEST_SKIP() << mouseCase.name << ": this host cannot show a window over the editor";
        break;
      case EMouseAction::kDestroyFrame:
        driver.Settle();
        if (!session.DestroyFrame())
          GTEST_SKIP() << mouseCase.name << ": this host cannot destroy its window before it closes the editor";
        break;
      case EMouseAction::kIdleForASecond: IdleForASecond(session); break;
      case EMouseAction::kExpectGestureOpen:
      {
        driver.Settle();
        const std::vector<HostEdit> edits = session.HostEdits();
        EXPECT_FALSE(CheckNoGestureOpen(edits).empty())
          << mouseCase.name << ", after step " << i << ": the gesture ended before its release; the host heard: "
          << DescribeEdits(edits);
        break;
      }
    }
  }
  driver.Settle();

  const std::vector<HostEdit> edits = session.HostEdits();
  const std::string heard = "the host heard: " + DescribeEdits(edits);
  const std::string gestures = CheckGestures(edits, {{kDriveLevel, mouseCase.driveLevelGestures}});
  EXPECT_TRUE(gestures.empty()) << mouseCase.name << ":\n" << gestures << heard;
  EXPECT_EQ(mouseCase.sizeRequests, session.SizeRequests()) << mouseCase.name << ": the editor's size requests to the host";
  // A plug-in the host ended is asked nothing more.
  if (pluginEnded)
    return;
  EXPECT_NEAR(mouseCase.finalDriveLevel, session.ParameterValue(kDriveLevel), kValueTolerance)
    << mouseCase.name << ": the Drive Level; " << heard;
  EXPECT_EQ(mouseCase.finalSize, session.ReportedEditorSize()) << mouseCase.name << ": the editor's size as the plug-in reports it";
  IdleUntilWindowSize(session, mouseCase.finalSize);
  EXPECT_EQ(mouseCase.finalSize, session.EditorWindowSize()) << mouseCase.name << ": the editor window's size";
}
