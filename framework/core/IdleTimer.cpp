/*
 * Pump ticks on its first call, then only once a full period has passed since the previous tick.
 */
#include "framework/core/IdleTimer.h"

IdleTimer::IdleTimer(std::function<void()> tick, std::chrono::milliseconds period)
  : mTick(std::move(tick)), mPeriod(period)
{
}

bool IdleTimer::Pump(Clock::time_point now)
{
  if (mTicked && now - mLastTick < mPeriod)
    return false;
  mTicked = true;
  mLastTick = now;
  if (mTick)
    mTick();
  return true;
}
