/*
 * Tests parsing of the channel I/O string into input/output configurations, the widest channel and
 * bus counts derived from it, and the per-bus channel counts of one configuration. It also checks
 * that connected channel counts stay within the widest configuration, and covers the tail-size and
 * host lookups.
 */
#include "framework/core/HostIdentity.h"
#include "framework/core/IPlugProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(IPlugProcessorTest, ParsesChannelConfigurations)
{
  struct Case
  {
    const char* text;
    std::vector<std::pair<int, int>> configs;
  } cases[] = {
    {"1-1 2-2", {{1, 1}, {2, 2}}},
    {"2-2", {{2, 2}}},
    {"  0-2   1-1 ", {{0, 2}, {1, 1}}},
    {"", {}},
    {"1-", {}},
    {"-1", {}},
    {"1-1x", {}},
    {"a-b", {}},
    {"1-1 2", {}},
    {"99999-1", {}},
  };
  // Any malformed token, including an out-of-range number as in 99999-1, rejects the whole string.
  // The count is then 0 and no configuration is kept, not even the 1-1 from "1-1 2".
  for (const Case& c : cases)
  {
    std::vector<IOConfig> configs;
    EXPECT_EQ(IPlugProcessor::ParseChannelIOStr(c.text, configs), static_cast<int>(c.configs.size())) << c.text;
    ASSERT_EQ(configs.size(), c.configs.size()) << c.text;
    for (std::size_t i = 0; i < configs.size(); ++i)
    {
      EXPECT_EQ(configs[i].nIn, c.configs[i].first) << c.text;
      EXPECT_EQ(configs[i].nOut, c.configs[i].second) << c.text;
    }
  }
}

TEST(IPlugProcessorTest, ParsingAlsoGivesTheWidestConfigurationsChannelsAndBuses)
{
  struct Case
  {
    const char* text;
    int nConfigs, maxInChans, maxOutChans, maxInBuses, maxOutBuses;
  };
  // Channel maxima are taken per side across all configurations, so 2-1 1-6 gives 2 in and 6 out
  // though no single configuration has both. A side counts one bus when any configuration gives it
  // channels, so 0-2 has no input bus.
  const Case cases[] = {
    {"1-1 2-2", 2, 2, 2, 1, 1},
    {"0-2", 1, 0, 2, 0, 1},
    {"2-1 1-6", 2, 2, 6, 1, 1},
    {"", 0, 0, 0, 0, 0},
    {"1-1 x", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases)
  {
    std::vector<IOConfig> configs;
    // The outputs start at -1 so the test can see they are written even when parsing fails.
    int inChans = -1, outChans = -1, inBuses = -1, outBuses = -1;
    EXPECT_EQ(IPlugProcessor::ParseChannelIOStr(c.text, configs, inChans, outChans, inBuses, outBuses), c.nConfigs)
      << c.text;
    EXPECT_EQ(inChans, c.maxInChans) << c.text;
    EXPECT_EQ(outChans, c.maxOutChans) << c.text;
    EXPECT_EQ(inBuses, c.maxInBuses) << c.text;
    EXPECT_EQ(outBuses, c.maxOutBuses) << c.text;
  }
}

TEST(IPlugProcessorTest, EachRouteWithChannelsIsOneBus)
{
  const IOConfig stereo{2, 2};
  EXPECT_EQ(stereo.NBuses(kInput), 1);
  EXPECT_EQ(stereo.NChansOnBus(kInput, 0), 2);
  EXPECT_EQ(stereo.NChansOnBus(kOutput, 0), 2);
  // A bus index outside 0..NBuses-1, on either side, gives 0 channels.
  EXPECT_EQ(stereo.NChansOnBus(kInput, 1), 0);
  EXPECT_EQ(stereo.NChansOnBus(kOutput, -1), 0);

  const IOConfig generator{0, 2};
  EXPECT_EQ(generator.NBuses(kInput), 0);
  EXPECT_EQ(generator.NChansOnBus(kInput, 0), 0);
  EXPECT_EQ(generator.NBuses(kOutput), 1);
}

TEST(IPlugProcessorTest, ConnectionsStartAtTheWidestConfigurationAndStayWithinIt)
{
  Config config;
  config.channelIOStr = "1-1 2-2";
  IPlugProcessor processor(config);
  EXPECT_EQ(processor.MaxNChannels(kInput), 2);
  EXPECT_EQ(processor.MaxNChannels(kOutput), 2);
  EXPECT_EQ(processor.NChannelsConnected(kOutput), 2);
  EXPECT_TRUE(processor.LegalIO(1, 1));
  // LegalIO accepts only pairs listed in the string, and 1-2 is not one of them.
  EXPECT_FALSE(processor.LegalIO(1, 2));

  processor.SetChannelConnections(kOutput, 1);
  EXPECT_EQ(processor.NChannelsConnected(kOutput), 1);
  // Requests are clamped to 0..MaxNChannels, so 7 becomes 2 and -1 becomes 0.
  processor.SetChannelConnections(kOutput, 7);
  EXPECT_EQ(processor.NChannelsConnected(kOutput), 2);
  processor.SetChannelConnections(kInput, -1);
  EXPECT_EQ(processor.NChannelsConnected(kInput), 0);
}

TEST(IPlugProcessorTest, TailAndHost)
{
  IPlugProcessor processor(Config{});
  EXPECT_EQ(processor.GetTailSize(), 0);
  EXPECT_EQ(processor.GetHost(), kHostUnknown);
  // 0xFFFFFF is 16777215, and the tail size is kept as given.
  processor.SetTailSize(0xFFFFFF);
  EXPECT_EQ(processor.GetTailSize(), 16777215);
}

TEST(HostIdentityTest, FindsHostsByProductName)
{
  EXPECT_EQ(static_cast<int>(kHostLogic), 21);
  EXPECT_EQ(LookUpHost("Logic Pro X"), kHostLogic);
  EXPECT_EQ(LookUpHost("REAPER"), kHostReaper);
  EXPECT_EQ(LookUpHost("Some Host"), kHostUnknown);
  EXPECT_EQ(LookUpHost(""), kHostUnknown);
  // Unknown, empty and null names all give kHostUnknown.
  EXPECT_EQ(LookUpHost(nullptr), kHostUnknown);
}
} // namespace
