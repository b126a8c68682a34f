#include "dsp/DenormalFlush.h"
#include "tests/dsp/ChannelStripTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>

#if VQ_HAVE_MXCSR
namespace {

using namespace StripTest;

constexpr unsigned kFlushBits = ScopedDenormalFlush::kFlushToZero | ScopedDenormalFlush::kDenormalsAreZero;

// A product whose exact value lies in the subnormal range; volatile keeps the compiler from
// folding it.
double SubnormalProduct()
{
  volatile double small = DBL_MIN;
  volatile double factor = 0.25;
  return small * factor;
}

// The caller's mode: none of the bits, one of them, or both already set.
class DenormalFlushTest : public ::testing::TestWithParam<unsigned>
{
protected:
  void SetUp() override
  {
    mOriginal = _mm_getcsr();
    _mm_setcsr((mOriginal & ~kFlushBits) | GetParam());
  }
  void TearDown() override { _mm_setcsr(mOriginal); }

  unsigned mOriginal = 0;
};

TEST_P(DenormalFlushTest, FlushesWhileAliveAndRestoresTheCallersMode)
{
  const unsigned callersMode = _mm_getcsr();
  {
    const ScopedDenormalFlush flush;
    EXPECT_EQ(SubnormalProduct(), 0.0);
    EXPECT_EQ(_mm_getcsr() & kFlushBits, kFlushBits);
  }
  EXPECT_EQ(_mm_getcsr(), callersMode);
  if ((callersMode & ScopedDenormalFlush::kFlushToZero) == 0)
  {
    EXPECT_EQ(SubnormalProduct(), DBL_MIN / 4.0);
  }
}

TEST_P(DenormalFlushTest, ProcessingLeavesTheCallersModeAsItWas)
{
  auto strip = MakeStrip(44100, EnableEverything);
  Stereo signal = BassSignal(2000, 44100);
  const unsigned callersMode = _mm_getcsr();
  ProcessInBlocks(*strip, signal, {512, 1});
  EXPECT_EQ(_mm_getcsr(), callersMode);
}

INSTANTIATE_TEST_SUITE_P(CallersModes, DenormalFlushTest,
                         ::testing::Values(0u, ScopedDenormalFlush::kFlushToZero,
                                           ScopedDenormalFlush::kDenormalsAreZero, kFlushBits));

// After loud programme and a long silence the states have decayed into the subnormal range; the
// output of the silence is then zero or normal, never subnormal.
TEST(DenormalFlushTailTest, SilentTailGivesNoSubnormalOutput)
{
  auto strip = MakeStrip(44100, EnableEverything);
  Stereo loud = BassSignal(44100, 44100);
  ProcessInBlocks(*strip, loud, {512});
  Stereo tail;
  tail.left.assign(44100 * 20, 0.0);
  tail.right.assign(44100 * 20, 0.0);
  ProcessInBlocks(*strip, tail, {512});
  for (const auto* channel : {&tail.left, &tail.right})
    for (std::size_t i = 0; i < channel->size(); ++i)
      ASSERT_NE(std::fpclassify((*channel)[i]), FP_SUBNORMAL) << "frame " << i;
}

} // namespace
#endif
