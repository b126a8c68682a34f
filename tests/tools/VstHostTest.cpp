/*
 * Checks how the VST 2 host answers a plug-in's audioMasterSizeWindow request. Without a window
 * resizer it gives 0. With one, it passes a valid size to the resizer and returns 1. It refuses a
 * zero width, a negative height, a height beyond int and any size the resizer itself rejects. Each
 * case builds its own host, so no earlier request is recorded.
 */
#include "tools/vst2host/VstHost.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
// Calls the host as a plug-in's editor does, through the effect's user field.
VstIntPtr AskForSize(VstHost& host, VstInt32 width, VstIntPtr height)
{
  AEffect effect{};
  effect.magic = kEffectMagic;
  effect.user = &host;
  return VstHost::Callback(&effect, audioMasterSizeWindow, width, height, nullptr, 0.f);
}

struct SizeRequestCase
{
  const char* name;
  VstInt32 width;
  VstIntPtr height;
  bool granted;
};
} // namespace

TEST(VstHost, RefusesSizeRequestsWithoutAWindow)
{
  VstHost host;
  EXPECT_EQ(0, AskForSize(host, 987, 740));
}

TEST(VstHost, GrantsSizeRequestsThroughItsWindow)
{
  const SizeRequestCase cases[] = {
    {"the corner resizer's size", 987, 740, true},
    {"no width", 0, 740, false},
    {"a negative height", 987, -1, false},
    {"a height no window can have", 987, static_cast<VstIntPtr>(std::numeric_limits<int>::max()) + 1, false},
  };
  for (const SizeRequestCase& c : cases)
  {
    VstHost host;
    std::vector<std::pair<int, int>> sizes;
    // Records each size that reaches the window, so a refused request can be shown never to touch
    // it.
    host.SetWindowResizer([&sizes](int width, int height) {
      sizes.emplace_back(width, height);
      return true;
    });
    EXPECT_EQ(c.granted ? 1 : 0, AskForSize(host, c.width, c.height)) << c.name;
    if (c.granted)
      EXPECT_EQ((std::vector<std::pair<int, int>>{{c.width, static_cast<int>(c.height)}}), sizes) << c.name;
    else
      EXPECT_TRUE(sizes.empty()) << c.name;
  }
}

TEST(VstHost, RefusesWhatItsWindowCannotTake)
{
  VstHost host;
  host.SetWindowResizer([](int, int) { return false; });
  EXPECT_EQ(0, AskForSize(host, 987, 740));
}
