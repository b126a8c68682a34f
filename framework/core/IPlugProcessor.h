#pragma once

#include "framework/core/Config.h"
#include "framework/core/HostIdentity.h"

#include <atomic>
#include <vector>

enum ERoute
{
  kInput = 0,
  kOutput = 1,
};

// One channel configuration of a plug-in: "2-2" is two inputs and two outputs. All channels of a
// route form one bus; a route without channels has no bus.
struct IOConfig
{
  int nIn = 0;
  int nOut = 0;

  int NChannels(ERoute route) const { return route == kInput ? nIn : nOut; }
  int NBuses(ERoute route) const { return NChannels(route) > 0 ? 1 : 0; }
  // The channel count of bus busIdx on route; 0 for a bus that does not exist.
  int NChansOnBus(ERoute route, int busIdx) const
  {
    return busIdx >= 0 && busIdx < NBuses(route) ? NChannels(route) : 0;
  }
};

// The audio side of a plug-in: sample rate, block size, channel layout and what the host has
// connected, tail, latency and host identity; and the two operations a plug-in implements,
// ProcessBlock and OnReset.
//
// Threads: ProcessBlock runs on the host's audio thread; OnReset on the thread that
// (re)initialises processing, never at the same time. The settings here are relaxed atomics so
// that either thread may read them.
class IPlugProcessor
{
public:
  explicit IPlugProcessor(const Config& config);
  virtual ~IPlugProcessor();

  IPlugProcessor(const IPlugProcessor&) = delete;
  IPlugProcessor& operator=(const IPlugProcessor&) = delete;

  // Processes nFrames of 64-bit samples; inputs and outputs point to one buffer per channel. The
  // wrappers process in place: outputs[c] may be inputs[c], so an implementation reads a frame of
  // a channel before it writes that frame of the same channel.
  virtual void ProcessBlock(double** inputs, double** outputs, int nFrames);
  // Processing is (re)initialised: a new sample rate or block size, or a suspend.
  virtual void OnReset() {}

  double GetSampleRate() const { return mSampleRate.load(std::memory_order_relaxed); }
  void SetSampleRate(double sampleRate) { mSampleRate.store(sampleRate, std::memory_order_relaxed); }
  int GetBlockSize() const { return mBlockSize.load(std::memory_order_relaxed); }
  void SetBlockSize(int blockSize) { mBlockSize.store(blockSize, std::memory_order_relaxed); }

  // Samples the host should keep processing after the input stops; 0 until a plug-in sets it.
  int GetTailSize() const { return mTailSize.load(std::memory_order_relaxed); }
  void SetTailSize(int tailSize) { mTailSize.store(tailSize, std::memory_order_relaxed); }
  int GetLatency() const { return mLatency; }

  EHost GetHost() const { return mHost.load(std::memory_order_relaxed); }
  void SetHost(EHost host) { mHost.store(host, std::memory_order_relaxed); }

  // Parses "1-1 2-2": configurations separated by spaces, each inputs-outputs. Returns the number
  // of configurations, or 0 (configs empty) when any of them is malformed.
  static int ParseChannelIOStr(const char* channelIOStr, std::vector<IOConfig>& configs);
  // The same, and the most channels and buses any one configuration has on each route (all 0 when
  // the text is malformed).
  static int ParseChannelIOStr(const char* channelIOStr, std::vector<IOConfig>& configs, int& maxNInChans,
                               int& maxNOutChans, int& maxNInBuses, int& maxNOutBuses);
  int NIOConfigs() const { return static_cast<int>(mIOConfigs.size()); }
  const IOConfig& GetIOConfig(int idx) const { return mIOConfigs[static_cast<std::size_t>(idx)]; }
  // True when some configuration has exactly these channel counts.
  bool LegalIO(int nIn, int nOut) const;
  // The most channels any configuration has on the route.
  int MaxNChannels(ERoute route) const { return route == kInput ? mMaxNInputs : mMaxNOutputs; }

  // What the host has connected, at most MaxNChannels(route); all channels until the host says.
  int NChannelsConnected(ERoute route) const { return mNConnected[route].load(std::memory_order_relaxed); }
  void SetChannelConnections(ERoute route, int nConnected);

private:
  std::vector<IOConfig> mIOConfigs;
  int mMaxNInputs = 0;
  int mMaxNOutputs = 0;
  int mLatency = 0;
  std::atomic<int> mNConnected[2] = {0, 0};
  std::atomic<double> mSampleRate{44100.0};
  std::atomic<int> mBlockSize{1024};
  std::atomic<int> mTailSize{0};
  std::atomic<EHost> mHost{kHostUnknown};
};
