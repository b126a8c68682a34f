// Resident memory per effect instance, measured through a built module as a host uses it: many
// instances are created, prepared for the rate and block size, switched to every stage on and
// run for a few blocks; the growth of the process's resident set divided by their number is the
// cost of one instance.
//
// usage: module_memory <module> [instances = 64] [rate Hz = 48000] [block frames = 512]

#include "model/PluginTags.h"
#include "tools/vst2host/app/HostSession.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

long ResidentKiB()
{
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0)
      return std::atol(line.c_str() + 6);
  return -1;
}

void EnableEveryStage(EffectInstance& effect)
{
  for (int param : {kInputPad, kPhaseReverse, kDriveEnable, kBassBoost, kTransient, kEQEnable, kCompEnable})
    effect.SetParameter(param, 1.0f);
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 2 || argc > 5)
  {
    std::fputs("usage: module_memory <module> [instances = 64] [rate Hz = 48000] [block frames = 512]\n", stderr);
    return 2;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 64;
  const int rate = argc > 3 ? std::atoi(argv[3]) : 48000;
  const int block = argc > 4 ? std::atoi(argv[4]) : 512;
  if (count < 1 || count > 10000 || rate < 1000 || rate > 1000000 || block < 1 || block > 8192)
  {
    std::fputs("module_memory: 1 to 10000 instances, 1000 to 1000000 Hz, blocks of 1 to 8192\n", stderr);
    return 2;
  }

  std::string error;
  HostSession session;
  if (!session.Open(argv[1], error))
  {
    std::fprintf(stderr, "module_memory: %s\n", error.c_str());
    return 1;
  }
  std::vector<double> left(block, 0.25);
  std::vector<double> right(block, -0.25);
  std::vector<double> outLeft(block);
  std::vector<double> outRight(block);

  // One instance first, so that what every process pays once (code pages, the module's static
  // data, the editor's resources) is not counted per instance.
  std::vector<std::unique_ptr<EffectInstance>> instances;
  ProcessSetup setup;
  setup.sampleRate = rate;
  setup.maxBlockFrames = block;
  setup.doublePrecision = true;
  auto runOne = [&]() -> bool {
    auto effect = session.NewInstance(error);
    if (!effect || !effect->Prepare(setup, error))
      return false;
    EnableEveryStage(*effect);
    effect->Resume();
    for (int i = 0; i < 8; ++i)
    {
      double* inputs[2] = {left.data(), right.data()};
      double* outputs[2] = {outLeft.data(), outRight.data()};
      effect->Process(inputs, outputs, block);
    }
    instances.push_back(std::move(effect));
    return true;
  };
  if (!runOne())
  {
    std::fprintf(stderr, "module_memory: %s\n", error.c_str());
    return 1;
  }
  const long before = ResidentKiB();
  for (int i = 0; i < count; ++i)
    if (!runOne())
    {
      std::fprintf(stderr, "module_memory: %s\n", error.c_str());
      return 1;
    }
  const long after = ResidentKiB();
  std::printf("%d instances at %d Hz, blocks of %d, every stage on: %ld KiB resident, %.1f KiB per instance\n",
              count, rate, block, after - before, static_cast<double>(after - before) / count);
  return 0;
}
