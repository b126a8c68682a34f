#pragma once

#include <chrono>
#include <functional>

// Runs a tick function at most once per period, whenever it is pumped from the thread it belongs
// to (the UI thread: the host's idle calls, the editor window's event loop). A pump that comes
// later than one period after the last tick runs one tick, never a burst of missed ones.
class IdleTimer
{
public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDefaultPeriod{20};

  explicit IdleTimer(std::function<void()> tick, std::chrono::milliseconds period = kDefaultPeriod);

  // Runs the tick when at least one period has passed since the last one (or on the first pump).
  // Returns whether it ran.
  bool Pump(Clock::time_point now);
  bool Pump() { return Pump(Clock::now()); }

  std::chrono::milliseconds Period() const { return mPeriod; }

private:
  std::function<void()> mTick;
  std::chrono::milliseconds mPeriod;
  Clock::time_point mLastTick{};
  bool mTicked = false;
};
