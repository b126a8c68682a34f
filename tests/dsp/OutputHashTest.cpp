// The engine's output, pinned to the bit: every scenario renders a fixed programme and compares a
// hash of the output bytes with the value recorded for it. Changes meant to leave the sound alone
// (memory layout, speed) must keep every hash. The input is built from additions and products of
// literal constants only, and the engine's math is our own, so the hashes are the same on every
// platform and compiler.
//
// Set VQ_PRINT_OUTPUT_HASHES=1 to print the hashes this build produces.

#include "dsp/ChannelStrip.h"
#include "plugin/EngineParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Programme
{
  std::vector<double> left;
  std::vector<double> right;
};

// Decaying plucks from a two-pole oscillator (2 cos w recurrence) with a little noise; the right
// channel is a different mix, so the two channels of every stage differ.
Programme MakeProgramme(int nFrames)
{
  Programme p;
  p.left.resize(nFrames);
  p.right.resize(nFrames);
  constexpr double kTwoCos = 1.9997; // about 67 Hz at 48 kHz
  constexpr int kNoteFrames = 9000;
  double y1 = 0.0;
  double y2 = 0.0;
  double envelope = 0.0;
  std::uint32_t state = 987654321u;
  for (int i = 0; i < nFrames; ++i)
  {
    if (i % kNoteFrames == 0)
    {
      y1 = 0.05;
      y2 = 0.0;
      envelope = 0.95;
    }
    const double y = kTwoCos * y1 - y2;
    y2 = y1;
    y1 = y;
    envelope *= 0.99985;
    state = state * 1664525u + 1013904223u;
    const double noise = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    p.left[i] = envelope * y * 12.0 + 0.01 * noise;
    p.right[i] = envelope * y * 9.0 - 0.02 * noise;
  }
  return p;
}

void EverythingOn(ChannelStrip& s)
{
  s.SetInputPad(true);
  s.SetPhaseReverse(true);
  s.SetInputGain(6.0);
  s.SetDriveEnabled(true);
  s.SetDriveLevel(0.4);
  s.SetDriveMix(0.7);
  s.SetBassBoost(true);
  s.SetTransientEnabled(true);
  s.SetEqEnabled(true);
  s.SetEqLowGain(4.0);
  s.SetEqMidGain(-3.0);
  s.SetEqHighGain(2.5);
  s.SetCompEnabled(true);
  s.SetCompThreshold(0.6);
  s.SetCompRatio(0.5);
  s.SetCompOutGain(3.0);
}

// Moves every gliding setting, so that redesigns run frame by frame for a while.
void MoveSettings(ChannelStrip& s)
{
  s.SetDriveLevel(0.8);
  s.SetDriveMix(0.3);
  s.SetHighPassFreq(45.0);
  s.SetLowPassFreq(9000.0);
  s.SetEqLowFreq(140.0);
  s.SetEqLowGain(-6.0);
  s.SetEqMidFreq(700.0);
  s.SetEqMidGain(5.0);
  s.SetEqMidQ(2.5);
  s.SetEqHighFreq(5000.0);
  s.SetEqHighGain(-4.0);
  s.SetCompThreshold(0.8);
  s.SetCompRatio(0.9);
  s.SetCompMix(0.6);
  s.SetCompOutGain(-2.0);
}

struct Scenario
{
  const char* name;
  int rate;
  void (*configure)(ChannelStrip&);
  std::vector<int> blocks; // block sizes, cycled
  int channels;
  bool moveHalfway;
  std::uint64_t expected;
};

std::uint64_t Fnv1a(std::uint64_t hash, const void* data, std::size_t bytes)
{
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i)
    hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

std::uint64_t Render(const Scenario& scenario)
{
  constexpr int kFrames = 40000;
  auto strip = std::make_unique<ChannelStrip>();
  ApplyParameterDefaultsToEngine(*strip);
  if (scenario.configure)
    scenario.configure(*strip);
  strip->Reset(scenario.rate);
  strip->SetNumChannels(scenario.channels);
  Programme p = MakeProgramme(kFrames);
  std::size_t next = 0;
  bool moved = !scenario.moveHalfway;
  for (int offset = 0; offset < kFrames;)
  {
    if (!moved && offset >= kFrames / 2)
    {
      MoveSettings(*strip);
      moved = true;
    }
    const int frames = std::min(scenario.blocks[next++ % scenario.blocks.size()], kFrames - offset);
    double* channels[2] = {p.left.data() + offset, p.right.data() + offset};
    strip->Process(channels, frames);
    offset += frames;
  }
  std::uint64_t hash = 14695981039346656037ull;
  hash = Fnv1a(hash, p.left.data(), sizeof(double) * p.left.size());
  if (scenario.channels >= 2)
    hash = Fnv1a(hash, p.right.data(), sizeof(double) * p.right.size());
  const double meters[4] = {strip->GetInputPeak(), strip->GetOutputPeak(), strip->GetCompMinGain(),
                            strip->GetCompDetectorLevel()};
  return Fnv1a(hash, meters, sizeof(meters));
}

void Nothing(ChannelStrip&) {}
void DriveOnly(ChannelStrip& s)
{
  s.SetDriveEnabled(true);
  s.SetDriveLevel(0.9);
  s.SetDriveMix(1.0);
}
void BassBoostOnly(ChannelStrip& s) { s.SetBassBoost(true); }
void TransientOnly(ChannelStrip& s) { s.SetTransientEnabled(true); }
void EqualiserOnly(ChannelStrip& s)
{
  s.SetEqEnabled(true);
  s.SetEqLowGain(12.0);
  s.SetEqMidGain(-12.0);
  s.SetEqMidQ(0.3);
  s.SetEqHighGain(9.0);
}
void CompressorOnly(ChannelStrip& s)
{
  s.SetCompEnabled(true);
  s.SetCompThreshold(0.9);
  s.SetCompRatio(1.0);
}
void FiltersNarrow(ChannelStrip& s)
{
  s.SetHighPassFreq(300.0);
  s.SetLowPassFreq(600.0);
}

const Scenario kScenarios[] = {
  {"defaults", 48000, Nothing, {512}, 2, false, 0x707dca7549d41171ull},
  {"defaults moved", 48000, Nothing, {512}, 2, true, 0xf5440857cc6e05b0ull},
  {"everything 48k", 48000, EverythingOn, {512}, 2, false, 0xdc9c4272dd575aafull},
  {"everything 48k moved", 48000, EverythingOn, {512}, 2, true, 0x989e47bbcfad9ac9ull},
  {"everything 44.1k uneven", 44100, EverythingOn, {1, 37, 300, 4096}, 2, true, 0xf92f2de8655f51e3ull},
  {"everything 22.05k", 22050, EverythingOn, {256}, 2, true, 0xf11269bbb4fe6928ull},
  {"everything 96k", 96000, EverythingOn, {1024}, 2, true, 0x0c7324e76baa30f6ull},
  {"everything 192k", 192000, EverythingOn, {480}, 2, false, 0x195e86e8096402daull},
  {"everything 48k one channel", 48000, EverythingOn, {128}, 1, true, 0x26a74570c6474652ull},
  {"everything 48k long blocks", 48000, EverythingOn, {20000}, 2, true, 0xc7d14fa5373e469aull},
  {"drive", 48000, DriveOnly, {512}, 2, true, 0x8cc542e9f86ecdb3ull},
  {"bass boost", 48000, BassBoostOnly, {512}, 2, false, 0x3f2ba284e28a9b4dull},
  {"filters", 48000, FiltersNarrow, {64}, 2, true, 0xe9867f39f9a0fd49ull},
  {"transient", 48000, TransientOnly, {512}, 2, false, 0x223a3b930b3937b8ull},
  {"equaliser", 44100, EqualiserOnly, {512}, 2, true, 0x49b80b1bb7e8392eull},
  {"compressor", 48000, CompressorOnly, {512}, 2, true, 0x277671d2860aad1cull},
};

class OutputHash : public testing::TestWithParam<Scenario>
{
};

TEST_P(OutputHash, MatchesRecordedValue)
{
  const Scenario& scenario = GetParam();
  const std::uint64_t hash = Render(scenario);
  if (const char* print = std::getenv("VQ_PRINT_OUTPUT_HASHES"); print && std::strcmp(print, "1") == 0)
    std::printf("  {\"%s\", 0x%016" PRIx64 "ull},\n", scenario.name, hash);
  EXPECT_EQ(hash, scenario.expected) << scenario.name;
}

// The engine's work buffers are not cleared when it is built. Heap blocks of their size are filled
// with NaN and freed first (a small block allocated after them keeps the heap from giving their
// pages back), so that the engine's buffers are likely to be made from them: nothing of what they
// held may reach the output.
TEST(OutputHashStale, OutputIgnoresWhatTheHeapHeldBefore)
{
  constexpr std::size_t kBlockBytes = 0x80000 + 64;
  std::free(std::malloc(kBlockBytes));
  std::vector<void*> blocks;
  for (int i = 0; i < 12; ++i)
  {
    void* block = std::malloc(kBlockBytes);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xFF, kBlockBytes);
    blocks.push_back(block);
  }
  void* fence = std::malloc(64);
  for (void* block : blocks)
    std::free(block);
  const Scenario& scenario = kScenarios[3];
  const std::uint64_t hash = Render(scenario);
  std::free(fence);
  EXPECT_EQ(hash, scenario.expected) << scenario.name;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, OutputHash, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

} // namespace
