#include "framework/core/IdleTimer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(IdleTimer, TicksAtMostOncePerPeriodWithoutCatchingUp)
{
  int ticks = 0;
  IdleTimer timer([&] { ++ticks; });
  EXPECT_EQ(20ms, timer.Period());
  const IdleTimer::Clock::time_point start{};

  EXPECT_TRUE(timer.Pump(start + 1s));
  EXPECT_FALSE(timer.Pump(start + 1s + 19ms));
  EXPECT_TRUE(timer.Pump(start + 1s + 20ms));
  // A late pump runs one tick, not the ones it missed.
  EXPECT_TRUE(timer.Pump(start + 2s));
  EXPECT_FALSE(timer.Pump(start + 2s + 5ms));
  EXPECT_EQ(3, ticks);
}
