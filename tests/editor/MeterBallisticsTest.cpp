#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "editor/MeterBallistics.h"

namespace
{
// Where a bar meter 292 pixels high at y = 40 (the gain reduction meter's place, -20..0 dB) draws
// its cover's edge, as QVMeter computes it; reversed, the cover hangs from the bottom edge.
float BarEdge(double display, bool reversed)
{
  const double cover = std::fabs(display / 20.0);
  return reversed ? static_cast<float>(332.0 - 292.0 * (1.0 - cover)) : static_cast<float>(40.0 + 292.0 * cover);
}

bool SameBits(float a, float b)
{
  return std::memcmp(&a, &b, sizeof(float)) == 0;
}
} // namespace

TEST(MeterBallistics, SettledMeansNoLaterStepChangesWhatIsDrawn)
{
  const MeterBallistics ballistics(60);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // At 60 frames a second the display at -2.61 dB (reversed) takes turns with the double below it,
  // and at -8 dB it stays.
  const double kCycleLevel = -2.61;
  const double kCycleOther = std::nextafter(kCycleLevel, -100.0);
  ASSERT_EQ(kCycleOther, ballistics.Step(kCycleLevel, kCycleLevel, true));
  ASSERT_EQ(kCycleLevel, ballistics.Step(kCycleLevel, kCycleOther, true));
  ASSERT_EQ(-8.0, ballistics.Step(-8.0, -8.0, false));
  const auto below = [](double boundary) {
    return std::function<float(double)>([boundary](double display) { return display < boundary ? 0.f : 1.f; });
  };
  const struct
  {
    const char* what;
    double level;
    double display;
    bool reversed;
    std::function<float(double)> edge;
    bool settled;
  } cases[] = {
    {"far from the level", -36.0, -30.0, false, [](double d) { return BarEdge(d, false); }, false},
    {"near enough that no step shows", -36.0, -36.0 + 1e-7, false, [](double d) { return BarEdge(d, false); }, true},
    {"near, but the next steps still move the edge", -36.0, -36.0 + 1e-3, false,
     [](double d) { return BarEdge(d, false); }, false},
    // A reversed meter falling back to 0 dB: thousands of steps from its last bit, drawn alike.
    {"creeping towards 0 dB", 0.0, -1e-9, true, [](double d) { return BarEdge(d, true); }, true},
    {"creeping, still shown moving", 0.0, -1e-4, true, [](double d) { return BarEdge(d, true); }, false},
    // An edge changing at the level itself: only the exact rest, or a cycle drawn alike, is settled.
    {"a fixed point on the edge's step", -8.0, -8.0, false, below(-8.0), true},
    {"a two-value cycle drawn alike", kCycleLevel, kCycleLevel, true, below(kCycleLevel + 1e-14), true},
    {"a two-value cycle drawn differently", kCycleLevel, kCycleLevel, true, below(kCycleLevel), false},
    // From -0 the next step gives +0, which draws as a different bit.
    {"at -0 on the way to +0", 0.0, -0.0, false, [](double d) { return static_cast<float>(135.0 * d); }, false},
    {"at +0", 0.0, 0.0, false, [](double d) { return static_cast<float>(135.0 * d); }, true},
    {"a level that is no number", nan, -10.0, false, [](double d) { return BarEdge(d, false); }, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.settled, ballistics.Settled(c.level, c.display, c.reversed, c.edge)) << c.what;
}

TEST(MeterBallistics, OnceSettledTheDrawnEdgeNeverChangesAgain)
{
  // Random levels, directions, places and frame rates; each display stepped from the range's far
  // end until settled, then twenty thousand steps more (long enough to reach the last bit even on
  // the way through the subnormal numbers): the edge drawn stays as it was, bit for bit.
  std::mt19937 random(5870);
  std::uniform_real_distribution<double> anyLevel(-60.0, 0.0);
  std::uniform_real_distribution<float> anyPlace(0.f, 600.f);
  const int rates[] = {30, 50, 60, 120};
  for (int trial = 0; trial < 300; ++trial)
  {
    const MeterBallistics ballistics(rates[trial % 4]);
    const bool reversed = trial % 2 == 1;
    // Every third level a round one, every fifth at rest at the top.
    double level = anyLevel(random);
    if (trial % 3 == 0)
      level = std::round(level * 100.0) / 100.0;
    if (trial % 5 == 0)
      level = 0.0;
    const double top = anyPlace(random);
    const double height = anyPlace(random);
    const auto edge = [&](double display) {
      const double cover = std::fabs(display / 60.0);
      return reversed ? static_cast<float>(top + height - height * (1.0 - cover)) : static_cast<float>(top + height * cover);
    };
    double display = reversed ? -60.0 : 0.0;
    int steps = 0;
    while (!ballistics.Settled(level, display, reversed, edge) && steps < 20000)
    {
      display = ballistics.Step(level, display, reversed);
      ++steps;
    }
    ASSERT_LT(steps, 20000) << "level " << level;
    const float drawn = edge(display);
    for (int i = 0; i < 20000; ++i)
    {
      display = ballistics.Step(level, display, reversed);
      ASSERT_TRUE(SameBits(drawn, edge(display))) << "level " << level << " reversed " << reversed << " step " << i;
    }
  }
}
