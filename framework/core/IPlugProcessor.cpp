/*
 * Parses the channel text into configurations at construction, records each route's largest
 * channel count and starts with that many channels connected. The default ProcessBlock copies
 * inputs to outputs over the connected channels.
 */
#include "framework/core/IPlugProcessor.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
// Reads a whole number of at most 4 digits at text[pos]; -1 when there is none.
int ReadChannelCount(const char* text, std::size_t& pos)
{
  int count = 0;
  int digits = 0;
  while (std::isdigit(static_cast<unsigned char>(text[pos])) && digits < 4)
  {
    count = count * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  // A fifth digit makes the count invalid, so "12345-2" is rejected rather than read as 1234.
  return digits == 0 || std::isdigit(static_cast<unsigned char>(text[pos])) ? -1 : count;
}
} // namespace

IPlugProcessor::IPlugProcessor(const Config& config)
  : mLatency(config.latency)
{
  ParseChannelIOStr(config.channelIOStr, mIOConfigs);
  for (const IOConfig& io : mIOConfigs)
  {
    // "1-1 2-2" gives 2 inputs and 2 outputs, the largest on each route.
    mMaxNInputs = std::max(mMaxNInputs, io.nIn);
    mMaxNOutputs = std::max(mMaxNOutputs, io.nOut);
  }
  // Every channel starts connected until the host sets a count, which is then clamped to these
  // maxima.
  SetChannelConnections(kInput, mMaxNInputs);
  SetChannelConnections(kOutput, mMaxNOutputs);
}

IPlugProcessor::~IPlugProcessor() = default;

void IPlugProcessor::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  // Without an override: pass the connected channels through.
  const int nChannels = std::min(NChannelsConnected(kInput), NChannelsConnected(kOutput));
  for (int c = 0; c < nChannels; ++c)
  {
    // In-place buffers need no copy; memmove also copies overlapping buffers, and a negative frame
    // count copies nothing.
    if (inputs[c] != outputs[c])
      std::memmove(outputs[c], inputs[c], sizeof(double) * static_cast<std::size_t>(std::max(nFrames, 0)));
  }
}

int IPlugProcessor::ParseChannelIOStr(const char* channelIOStr, std::vector<IOConfig>& configs)
{
  configs.clear();
  if (!channelIOStr)
    return 0;
  std::size_t pos = 0;
  for (;;)
  {
    // Runs of spaces are skipped, including leading and trailing ones, so "  1-1  2-2 " parses as
    // two configurations.
    while (channelIOStr[pos] == ' ')
      ++pos;
    if (channelIOStr[pos] == '\0')
      break;
    IOConfig io;
    io.nIn = ReadChannelCount(channelIOStr, pos);
    // One malformed entry rejects the whole text: "2x2" fails here, and "2-2x" fails below because
    // a space or the end must follow the output count.
    if (io.nIn < 0 || channelIOStr[pos] != '-')
    {
      configs.clear();
      return 0;
    }
    ++pos;
    io.nOut = ReadChannelCount(channelIOStr, pos);
    if (io.nOut < 0 || (channelIOStr[pos] != ' ' && channelIOStr[pos] != '\0'))
    {
      configs.clear();
      return 0;
    }
    configs.push_back(io);
  }
  return static_cast<int>(configs.size());
}

int IPlugProcessor::ParseChannelIOStr(const char* channelIOStr, std::vector<IOConfig>& configs, int& maxNInChans,
                                      int& maxNOutChans, int& maxNInBuses, int& maxNOutBuses)
{
  maxNInChans = maxNOutChans = maxNInBuses = maxNOutBuses = 0;
  const int nConfigs = ParseChannelIOStr(channelIOStr, configs);
  for (const IOConfig& io : configs)
  {
    maxNInChans = std::max(maxNInChans, io.NChannels(kInput));
    maxNOutChans = std::max(maxNOutChans, io.NChannels(kOutput));
    // Each route has at most one bus, so the bus maxima are only 0 or 1.
    maxNInBuses = std::max(maxNInBuses, io.NBuses(kInput));
    maxNOutBuses = std::max(maxNOutBuses, io.NBuses(kOutput));
  }
  return nConfigs;
}

bool IPlugProcessor::LegalIO(int nIn, int nOut) const
{
  return std::any_of(mIOConfigs.begin(), mIOConfigs.end(),
                     [&](const IOConfig& io) { return io.nIn == nIn && io.nOut == nOut; });
}

void IPlugProcessor::SetChannelConnections(ERoute route, int nConnected)
{
  // A request for 6 channels with a maximum of 2 stores 2; a negative request stores 0.
  mNConnected[route].store(std::clamp(nConnected, 0, MaxNChannels(route)), std::memory_order_relaxed);
}
