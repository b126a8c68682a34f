/*
 * Tests the editor-delegate base through a subclass that records parameter-change callbacks and
 * values pushed to the editor, and tests the string class's set, append and length limits. Opening
 * the UI must push every value without firing change callbacks, while a reset fires both.
 */
#include "framework/core/IEditorDelegate.h"
#include "framework/core/WDL_String.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// An editor stand-in that records the values sent to its controls.
class RecordingDelegate : public IEditorDelegate
{
public:
  RecordingDelegate() : IEditorDelegate(2)
  {
    // Level 5.0 in 0..10 normalises to 0.5 and the switch starts on, which gives the values 0.5
    // and 1.0 expected when the editor opens.
    GetParam(0)->InitDouble("Level", 5.0, 0.0, 10.0, 0.1);
    GetParam(1)->InitBool("Switch", true);
  }
  using IEditorDelegate::OnParamChange;
  void OnParamChange(int paramIdx) override { mChanges.push_back(paramIdx); }
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override
  {
    mSent.emplace_back(paramIdx, value);
  }

  std::vector<int> mChanges;
  std::vector<std::pair<int, double>> mSent;
};

TEST(IEditorDelegateTest, OpeningTheEditorSendsEveryNormalisedValue)
{
  RecordingDelegate delegate;
  delegate.OnUIOpen();
  EXPECT_EQ(delegate.mSent, (std::vector<std::pair<int, double>>{{0, 0.5}, {1, 1.0}}));
  EXPECT_TRUE(delegate.mChanges.empty());
}

TEST(IEditorDelegateTest, ResetPathChangesEveryParameterThenUpdatesTheEditor)
{
  RecordingDelegate delegate;
  // Each parameter gets OnParamChange in index order, and each value is also sent to the editor.
  delegate.OnParamReset(kPresetRecall);
  EXPECT_EQ(delegate.mChanges, (std::vector<int>{0, 1}));
  EXPECT_EQ(delegate.mSent.size(), 2u);
}

TEST(IEditorDelegateTest, ParameterListIsBoundsChecked)
{
  RecordingDelegate delegate;
  EXPECT_EQ(delegate.NParams(), 2);
  EXPECT_EQ(delegate.GetParam(-1), nullptr);
  EXPECT_EQ(delegate.GetParam(2), nullptr);
  EXPECT_STREQ(delegate.GetParam(1)->GetName(), "Switch");
}

TEST(WDL_StringTest, SetAppendAndLimits)
{
  WDL_String text(128);
  EXPECT_STREQ(text.Get(), "");
  // The length argument 6 keeps only the first six characters.
  text.Set("VardelQ5870", 6);
  EXPECT_STREQ(text.Get(), "Vardel");
  // A length of 0 appends the whole string, so the length goes from 6 to 8.
  text.Append(" Q", 0);
  EXPECT_EQ(text.GetLength(), 8);
  text.Set(nullptr);
  EXPECT_STREQ(text.Get(), "");
  // The size 5 cuts the formatted text to five characters.
  text.SetFormatted(5, "%d-%d", 1234, 5678);
  EXPECT_STREQ(text.Get(), "1234-");
}
} // namespace
