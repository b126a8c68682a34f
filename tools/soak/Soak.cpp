// Soak: drives a built VST2 module for a given number of minutes of audio (as fast as it renders)
// with random automation of every parameter, random block sizes from 1 to the maximum, rate
// changes with suspend and resume, program changes and state save and restore in between. Checks
// that every output sample is finite and that resident memory does not grow after the first
// minute of audio; prints a hash of every output byte, which a repeat with the same seed must
// reproduce (--twice runs it again and compares).
// Usage: soak <module> <minutes of audio> [seed] [--twice]

#include "tools/vst2host/EffectInstance.h"
#include "tools/vst2host/ModuleLibrary.h"
#include "tools/vst2host/VstHost.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>
#include <numbers>

namespace {

constexpr int kMaxBlock = 4096;
// Rate changes pick uniformly among these; every run starts at 48000.
constexpr double kRates[] = {22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0};

// Reads the second field of /proc/self/statm, the resident page count, and multiplies it by 4.
long ResidentKilobytes()
{
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

struct SoakResult
{
  bool ok = true;
  // The hash starts from a fixed value and is folded with every output byte; the same seed must
  // reproduce it.
  std::uint64_t hash = 1469598103934665603ull;
  long residentAfterFirstMinute = 0;
  long residentAtEnd = 0;
  double seconds = 0.0;
  long long blocks = 0;
};

SoakResult Soak(ModuleLibrary& module, double minutes, std::uint64_t seed)
{
  SoakResult result;
  VstHost host;
  std::string error;
  // One instance per call, prepared at 48 kHz for blocks of up to kMaxBlock in double precision,
  // then resumed before the first block.
  auto effect = EffectInstance::Create(module.FindEntry(), host, error);
  ProcessSetup setup;
  setup.sampleRate = 48000.0;
  setup.maxBlockFrames = kMaxBlock;
  setup.doublePrecision = true;
  if (!effect || !effect->Prepare(setup, error))
  {
    std::fprintf(stderr, "soak: %s\n", error.c_str());
    result.ok = false;
    return result;
  }
  effect->Resume();

  std::mt19937_64 random(seed);
  // Each draw builds a distribution over the one seeded engine. The whole run, parameters and
  // signal alike, follows from the seed and the order of these calls.
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  auto chance = [&](double p) { return uniform(0.0, 1.0) < p; };
  std::vector<double> buffers[4] = {std::vector<double>(kMaxBlock), std::vector<double>(kMaxBlock),
                                    std::vector<double>(kMaxBlock), std::vector<double>(kMaxBlock)};
  double rate = setup.sampleRate;
  double phase = 0.0;
  double audioSeconds = 0.0;
  const double totalSeconds = minutes * 60.0;
  const auto start = std::chrono::steady_clock::now();

  while (audioSeconds < totalSeconds && result.ok)
  {
    // Each block has a 30 % chance to set one random parameter to a random normalised value. Rate
    // changes, program changes and chunk round trips each have a 0.2 % chance.
    if (chance(0.3))
      effect->SetParameter(static_cast<int>(random() % static_cast<unsigned>(effect->NumParams())),
                           static_cast<float>(uniform(0.0, 1.0)));
    if (chance(0.002))
    {
      // A rate change goes suspend, Prepare at the new rate, resume. phase carries on, and its
      // step below is recomputed from the new rate.
      effect->Suspend();
      rate = kRates[random() % std::size(kRates)];
      setup.sampleRate = rate;
      effect->Prepare(setup, error);
      effect->Resume();
    }
    if (chance(0.002))
      effect->SelectProgram(static_cast<int>(random() % static_cast<unsigned>(effect->NumPrograms())));
    if (chance(0.002))
    {
      const EChunkKind kind = chance(0.5) ? EChunkKind::kBank : EChunkKind::kProgram;
      // Restores the chunk just saved, bank or program with equal odds, so the save and restore
      // path runs mid-stream.
      effect->SetChunk(effect->GetChunk(kind), kind);
    }

    // random() % kMaxBlock is 0 to 4095, so blocks run from 1 to 4096 frames.
    const int frames = 1 + static_cast<int>(random() % kMaxBlock);
    const double level = uniform(0.0, 1.0);
    for (int i = 0; i < frames; ++i)
    {
      // A 55 Hz sine at a per-block random level. Its envelope restarts every half second: exp(-3
      // * 0.49) is about 0.23 just before each restart. Right gets 0.8 of the tone, and both
      // channels get independent noise of at most 0.01.
      phase += 2.0 * std::numbers::pi * 55.0 / rate;
      const double tone = level * std::sin(phase) * std::exp(-3.0 * std::fmod(audioSeconds + i / rate, 0.5));
      buffers[0][i] = tone + 0.01 * uniform(-1.0, 1.0);
      buffers[1][i] = 0.8 * tone + 0.01 * uniform(-1.0, 1.0);
    }
    double* inputs[2] = {buffers[0].data(), buffers[1].data()};
    double* outputs[2] = {buffers[2].data(), buffers[3].data()};
    effect->Process(inputs, outputs, frames);
    ++result.blocks;

    // Buffers 2 and 3 are the outputs. A non-finite sample fails the run, but the rest of the
    // block is still hashed, and the loop stops after this block.
    for (int c = 2; c < 4; ++c)
      for (int i = 0; i < frames; ++i)
      {
        const double sample = buffers[c][i];
        if (!std::isfinite(sample))
        {
          std::fprintf(stderr, "soak: output not finite at %.3f s of audio, block %lld\n", audioSeconds, result.blocks);
          result.ok = false;
        }
        std::uint64_t bits = 0;
        std::memcpy(&bits, &sample, sizeof(bits));
        // For each of the sample's 8 bytes, low byte first, xor into the hash and then multiply by
        // the fixed multiplier, wrapping modulo 2^64.
        for (int b = 0; b < 8; ++b)
          result.hash = (result.hash ^ ((bits >> (8 * b)) & 0xff)) * 1099511628211ull;
      }
    const double before = audioSeconds;
    audioSeconds += frames / rate;
    // Sampled once, at the block that crosses 60 s of audio.
    if (before < 60.0 && audioSeconds >= 60.0)
      result.residentAfterFirstMinute = ResidentKilobytes();
  }
  result.residentAtEnd = ResidentKilobytes();
  // For runs shorter than a minute both values are the end reading, so the growth check cannot
  // fail.
  if (result.residentAfterFirstMinute == 0)
    result.residentAfterFirstMinute = result.residentAtEnd;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

void Print(const char* what, const SoakResult& r, double minutes)
{
  std::printf("%s: %.1f min of audio in %.1f s (%lld blocks), output hash %016llx, resident %ld kB after "
              "the first minute, %ld kB at the end\n",
              what, minutes, r.seconds, r.blocks, static_cast<unsigned long long>(r.hash), r.residentAfterFirstMinute,
              r.residentAtEnd);
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 3)
  {
    std::fprintf(stderr, "usage: soak <module> <minutes of audio> [seed] [--twice]\n");
    return 2;
  }
  const double minutes = std::atof(argv[2]);
  // The seed is the third argument unless it starts with '-', so "soak m 5 --twice" uses seed 1.
  // --twice counts only as the last argument.
  const std::uint64_t seed = argc > 3 && argv[3][0] != '-' ? std::strtoull(argv[3], nullptr, 10) : 1;
  const bool twice = std::string(argv[argc - 1]) == "--twice";
  std::string error;
  auto module = ModuleLibrary::Load(argv[1], error);
  if (!module)
  {
    std::fprintf(stderr, "soak: %s\n", error.c_str());
    return 1;
  }
  // Both runs share the loaded module, but each creates its own host and instance.
  const SoakResult first = Soak(*module, minutes, seed);
  Print("run", first, minutes);
  // From here ok also needs resident growth of at most 2048 kB past the first minute and, with
  // --twice, a matching hash.
  bool ok = first.ok;
  // Allocator pages may settle a little; a leak grows with every minute.
  if (first.residentAtEnd > first.residentAfterFirstMinute + 2048)
  {
    std::fprintf(stderr, "soak: resident memory grew after the first minute\n");
    ok = false;
  }
  if (twice)
  {
    const SoakResult second = Soak(*module, minutes, seed);
    Print("repeat", second, minutes);
    if (second.hash != first.hash)
    {
      std::fprintf(stderr, "soak: the same seed gave different output\n");
      ok = false;
    }
    ok = ok && second.ok;
  }
  std::printf(ok ? "soak passed\n" : "soak FAILED\n");
  return ok ? 0 : 1;
}
