// The gesture checker the mouse cases rely on: it must refuse every way a host can be told of edits
// out of order.
#include "tests/modules/HostEdits.h"

#include <gtest/gtest.h>

namespace
{
// Short aliases keep each case's edits readable as {kind, index} pairs.
constexpr EHostEdit B = EHostEdit::kBegin;
constexpr EHostEdit C = EHostEdit::kChange;
constexpr EHostEdit E = EHostEdit::kEnd;
} // namespace

TEST(HostEdits, GesturesAlternateBeginAndEndPerParameterInTheExpectedNumber)
{
  // Each case lists edits, the expected gesture count per parameter, and whether each of the two
  // checkers should return an empty string.
  const struct
  {
    const char* what;
    std::vector<HostEdit> edits;
    std::map<int, int> expected;
    bool accepted;
    bool noneOpen;
  } cases[] = {
    {"nothing, as expected", {}, {{3, 0}}, true, true},
    {"one gesture", {{B, 3}, {C, 3}, {C, 3}, {E, 3}}, {{3, 1}}, true, true},
    {"two gestures, interleaved with another parameter's", {{B, 3}, {B, 4}, {E, 3}, {B, 3}, {E, 4}, {E, 3}},
     {{3, 2}, {4, 1}}, true, true},
    {"a second begin before the end", {{B, 3}, {B, 3}, {E, 3}, {E, 3}}, {{3, 2}}, false, false},
    {"a begin never ended", {{B, 3}, {C, 3}}, {{3, 1}}, false, false},
    {"an end without a begin", {{E, 3}}, {{3, 0}}, false, false},
    {"an end too many", {{B, 3}, {E, 3}, {E, 3}}, {{3, 1}}, false, false},
    {"one gesture fewer than expected", {{B, 3}, {E, 3}}, {{3, 2}}, false, true},
    {"a gesture on a parameter not expected", {{B, 3}, {E, 3}, {B, 5}, {E, 5}}, {{3, 1}}, false, true},
    {"changes alone are no gesture", {{C, 3}}, {{3, 0}}, true, true},
  };
  // Both checkers run on every case, and each failure message names the case and describes its
  // edits.
  for (const auto& c : cases)
  {
    EXPECT_EQ(c.accepted, CheckGestures(c.edits, c.expected).empty()) << c.what << ": " << DescribeEdits(c.edits);
    EXPECT_EQ(c.noneOpen, CheckNoGestureOpen(c.edits).empty()) << c.what << ": " << DescribeEdits(c.edits);
  }
}

TEST(HostEdits, DescriptionCountsRunsOfChanges)
{
  EXPECT_EQ("(none)", DescribeEdits({}));
  // The three changes to 3 collapse into "x3"; the single change to 4 carries no count.
  EXPECT_EQ("begin 3, change 3 x3, end 3, change 4", DescribeEdits({{B, 3}, {C, 3}, {C, 3}, {C, 3}, {E, 3}, {C, 4}}));
}
