#include "tests/dsp/ChannelStripTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

// The engine accepts any positive rate. At a rate of a few hertz it oversamples by tens of
// thousands; the next reset at an ordinary rate must neither overflow (the new rate times the
// old factor exceeds an int) nor keep anything of the old rate: the strip then sounds exactly as
// one opened at the ordinary rate. Run under UndefinedBehaviorSanitizer this also catches the
// overflow itself.
namespace {

using namespace StripTest;

struct RateCase
{
  int firstRate;
  int secondRate;
  bool everything;
};

void PrintTo(const RateCase& c, std::ostream* out)
{
  *out << c.firstRate << " Hz then " << c.secondRate << " Hz" << (c.everything ? ", every stage" : ", defaults");
}

const RateCase kCases[] = {
  {1, 44100, true},    // factor 88200: 44100 * 88200 is about 3.9e9
  {1, 44100, false},
  {1, 192000, true},
  {3, 96000, true},    // factor 29400
  {2, 48000, true},
};

class RateAfterVeryLowRateTest : public ::testing::TestWithParam<RateCase>
{
};

TEST_P(RateAfterVeryLowRateTest, SoundsAsAStripOpenedAtTheSecondRate)
{
  const RateCase& c = GetParam();
  auto configure = c.everything ? &EnableEverything : nullptr;
  auto reopened = MakeStrip(c.firstRate, configure);
  reopened->Reset(c.secondRate);
  auto fresh = MakeStrip(c.secondRate, configure);

  Stereo signal = BassSignal(c.secondRate / 5, c.secondRate);
  Stereo expected = signal;
  ProcessInBlocks(*reopened, signal, {512});
  ProcessInBlocks(*fresh, expected, {512});
  EXPECT_EQ(FirstDifference(signal.left, expected.left), -1);
  EXPECT_EQ(FirstDifference(signal.right, expected.right), -1);
}

INSTANTIATE_TEST_SUITE_P(Rates, RateAfterVeryLowRateTest, ::testing::ValuesIn(kCases));

} // namespace
