#include "tests/modules/vst3/probe/Vst3ProbePlugin.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#if defined(_WIN32)
#define VQ_PROBE_EXPORT extern "C" __declspec(dllexport)
#else
#define VQ_PROBE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace
{
std::atomic<int> gThrowNext{0};
std::atomic<int> gConstructing{0};
std::atomic<int> gMostAtOnce{0};

Config ProbeConfig()
{
  Config config;
  config.nParams = 1;
  config.channelIOStr = "1-1 2-2";
  config.pluginName = "Probe";
  config.productName = "Probe";
  config.mfrName = "Vardel";
  config.vendorVersion = 0x00010000;
  config.plugDoesChunks = true;
  return config;
}
} // namespace

Vst3ProbePlugin::Vst3ProbePlugin(const InstanceInfo& info)
  : IPlugVST3(info, ProbeConfig())
{
  const int now = ++gConstructing;
  gMostAtOnce.store(std::max(gMostAtOnce.load(), now));
  // Long enough for a second thread to arrive while this construction runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  --gConstructing;
  if (gThrowNext.exchange(0))
    throw std::runtime_error("probe construction refused");
  GetParam(0)->InitDouble("Level", 0.5, 0.0, 1.0, 0.01);
}

// The next construction throws.
VQ_PROBE_EXPORT void VQProbeThrowNext()
{
  gThrowNext.store(1);
}

// The most constructions that ran at the same time, since the last call.
VQ_PROBE_EXPORT int VQProbeMostAtOnce()
{
  return gMostAtOnce.exchange(0);
}
