/*
 * Drives the editor hooks installed on an IEditorDelegate. An open with no parent builds a context
 * through mMakeGraphicsFunc, lays it out with mLayoutFunc and reports OnUIOpen. An idle then draws
 * a frame, and closing drops the context and reports OnUIClose once.
 */
#include <memory>

#include <gtest/gtest.h>

#include "framework/core/IEditorDelegate.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IGraphicsEditor.h"
#include "framework/graphics/recording/RecordingBackend.h"

namespace
{
// A plug-in side whose editor is a context on the recording back end, counting opens and closes.
struct HookedDelegate : IEditorDelegate
{
  HookedDelegate() : IEditorDelegate(0)
  {
    SetEditorSize(300, 200);
    // A drawing scale of 2 turns 300 x 200 into the 600 x 400 window reported after opening.
    mMakeGraphicsFunc = [this] { return new IGraphics(std::make_unique<RecordingBackend>(), 300, 200, 60, 2.f); };
    mLayoutFunc = [](IGraphics* pGraphics) { pGraphics->AttachPanelBackground(IPattern(COLOR_BLACK)); };
    // Installed last, after both functions have been set.
    InstallEditorHooks(*this);
  }
  void OnUIOpen() override { ++opens; }
  void OnUIClose() override { ++closes; }
  int opens = 0;
  int closes = 0;
};
} // namespace

TEST(EditorHooks, OpenIdleSizeAndCloseReachTheGraphicsLayer)
{
  HookedDelegate delegate;
  EXPECT_EQ(300, delegate.GetEditorWindowWidth());
  EXPECT_EQ(200, delegate.GetEditorWindowHeight());
  // There is no context yet for this idle to draw.
  delegate.EditorIdle();

  // No parent window: the editor opens offscreen, at its drawing scale.
  ASSERT_TRUE(delegate.OpenEditorWindow(nullptr));
  ASSERT_NE(nullptr, delegate.GetUI());
  EXPECT_EQ(1, delegate.opens);
  EXPECT_EQ(600, delegate.GetEditorWindowWidth());
  EXPECT_EQ(400, delegate.GetEditorWindowHeight());
  auto& recorder = static_cast<RecordingBackend&>(delegate.GetUI()->GetBackend());
  delegate.EditorIdle();
  EXPECT_EQ(1, recorder.Count(EDrawOp::BeginFrame)) << "the new background is drawn at the first idle";

  delegate.CloseEditorWindow();
  EXPECT_EQ(nullptr, delegate.GetUI());
  EXPECT_EQ(1, delegate.closes);
  // A second close changes nothing, and closes stays at 1.
  delegate.CloseEditorWindow();
  EXPECT_EQ(1, delegate.closes);
}

TEST(EditorHooks, AParentWindowTheBaseContextCannotOpenFailsTheOpen)
{
  HookedDelegate delegate;
  int parent = 0;
  // A non-null parent makes the base context fail to open.
  EXPECT_FALSE(delegate.OpenEditorWindow(&parent));
  EXPECT_EQ(nullptr, delegate.GetUI());
  // Without a factory, even the offscreen open fails.
  delegate.mMakeGraphicsFunc = nullptr;
  EXPECT_FALSE(delegate.OpenEditorWindow(nullptr));
}
