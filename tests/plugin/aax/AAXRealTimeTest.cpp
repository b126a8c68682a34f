// Counts heap allocations made while the AAX wrapper renders blocks through the plug-in: the audio
// path must make none.

#include "framework/formats/aax/IPlugAAX.h"
#include "plugin/VardelQ5870.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};

void* CountedAllocation(std::size_t size)
{
  if (gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size))
    return memory;
  throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

// The module's entry is not part of this program; instances are made here.
IPlugAAX* MakePlug(const InstanceInfo& info)
{
  return new VardelQ5870(info);
}

namespace
{
TEST(AAXRealTimeTest, RenderingAllocatesNothing)
{
  constexpr int kFrames = 3 * IPlugAAX::kMaxSliceFrames + 17;
  std::vector<float> buffers[4];
  for (std::vector<float>& buffer : buffers)
    buffer.assign(kFrames, 0.25f);
  const float* inputs[2] = {buffers[0].data(), buffers[1].data()};
  float* outputs[2] = {buffers[2].data(), buffers[3].data()};

  std::unique_ptr<AAX_IEffectParameters> instance(static_cast<AAX_IEffectParameters*>(IPlugAAX::Create()));
  ASSERT_TRUE(instance);
  ASSERT_EQ(instance->EffectInit(11025.0, kFrames), AAX_SUCCESS);
  static_cast<VardelQ5870*>(instance.get())->RestorePreset(5);
  instance->SetParameterNormalizedValue(kDriveEnable, 1.0);
  instance->SetParameterNormalizedValue(kTransient, 1.0);

  for (AAX_EStemFormat stem : {AAX_eStemFormat_Stereo, AAX_eStemFormat_Mono})
  {
    ASSERT_EQ(instance->SetStemFormats(stem, stem), AAX_SUCCESS);
    gAllocations = 0;
    gCounting = true;
    instance->RenderAudio(inputs, outputs, kFrames);
    instance->RenderAudio(inputs, outputs, 1);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0) << std::hex << stem;
  }
  EXPECT_NE(buffers[2][kFrames / 2], 0.25f);
}
} // namespace
