// Heap allocations made while the engine processes: there must be none. This executable replaces
// the global operator new and delete (and, with glibc, the malloc family) with counting versions,
// which is why it is a program of its own.

#include "dsp/ChannelStrip.h"
#include "tests/dsp/ChannelStripTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void Count()
{
  if (gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size)
{
  Count();
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
  Count();
  const std::size_t align = static_cast<std::size_t>(alignment);
#if defined(_WIN32)
  if (void* p = _aligned_malloc(size ? size : 1, align))
    return p;
#else
  const std::size_t rounded = ((size ? size : 1) + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded))
    return p;
#endif
  throw std::bad_alloc();
}

void FreeAligned(void* p)
{
#if defined(_WIN32)
  _aligned_free(p);
#else
  std::free(p);
#endif
}

// Counts what the engine allocates between Begin and End.
class AllocationCounter
{
public:
  AllocationCounter()
  {
    gAllocations.store(0);
    gCounting.store(true);
  }
  ~AllocationCounter() { gCounting.store(false); }

  long End()
  {
    gCounting.store(false);
    return gAllocations.load();
  }
};

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
  try
  {
    return AllocateAligned(size, alignment);
  }
  catch (...)
  {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
  try
  {
    return AllocateAligned(size, alignment);
  }
  catch (...)
  {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { FreeAligned(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { FreeAligned(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { FreeAligned(p); }

// With glibc the C allocation functions can be counted too; the sanitizers bring their own.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define VQ_COUNTS_MALLOC 1
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t size)
{
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size)
{
  Count();
  return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size)
{
  Count();
  return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size)
{
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p)
    return 12; // ENOMEM
  *out = p;
  return 0;
}
}
#endif

namespace {

// Moves every setting, from the thread that processes, between blocks.
void ChangeEverySetting(ChannelStrip& strip, int step)
{
  const double t = (step % 17) / 16.0;
  strip.SetInputGain(0.5 + t);
  strip.SetInputPad(step % 3 == 0);
  strip.SetPhaseReverse(step % 2 == 0);
  strip.SetDriveLevel(t);
  strip.SetDriveMix(1.0 - t);
  strip.SetDriveEnabled(true);
  strip.SetBassBoost(true);
  strip.SetHighPassFreq(20.0 + 200.0 * t);
  strip.SetLowPassFreq(7000.0 + 13000.0 * t);
  strip.SetTransientEnabled(true);
  strip.SetEqLowFreq(30.0 + 400.0 * t);
  strip.SetEqLowGain(-17.0 + 34.0 * t);
  strip.SetEqMidFreq(400.0 + 2600.0 * t);
  strip.SetEqMidGain(20.0 - 40.0 * t);
  strip.SetEqMidQ(0.1 + 3.4 * t);
  strip.SetEqHighFreq(1500.0 + 14500.0 * t);
  strip.SetEqHighGain(-17.0 + 34.0 * t);
  strip.SetEqEnabled(true);
  strip.SetCompThreshold(t);
  strip.SetCompRatio(1.0 - t);
  strip.SetCompOutGain(-6.0 + 12.0 * t);
  strip.SetCompMix(t);
  strip.SetCompEnabled(true);
  strip.SetOutputGain(1.5 - t);
}

struct Case
{
  int rate;
  int channels;
  std::vector<int> blockSizes;
};

TEST(ChannelStripRealtime, ProcessingAndSettersAllocateNothing)
{
  const Case cases[] = {
    {44100, 2, {512, 1, 64, 8192, 37}},
    {48000, 1, {256, 1000, 3}},
    {96000, 2, {128, 4096}},
    {11025, 2, {5000, 64}}, // longer than the compressor's buffers hold at factor 8
    {48000, 2, {20000}},    // longer than the interleave buffer
  };
  for (const Case& c : cases)
  {
    auto strip = StripTest::MakeStrip(c.rate, StripTest::EnableEverything);
    std::vector<double> left(20000, 0.0);
    std::vector<double> right(20000, 0.0);
    const StripTest::Stereo source = StripTest::BassSignal(20000, c.rate);
    double* channels[2] = {left.data(), right.data()};

    AllocationCounter counter;
    for (int block = 0; block < 60; ++block)
    {
      const int frames = c.blockSizes[block % c.blockSizes.size()];
      for (int i = 0; i < frames; ++i)
      {
        left[i] = source.left[i];
        right[i] = source.right[i];
      }
      ChangeEverySetting(*strip, block);
      strip->SetNumChannels(c.channels);
      strip->Process(channels, frames);
      volatile double peaks = strip->GetInputPeak() + strip->GetOutputPeak() + strip->GetCompMinGain() +
                              strip->GetCompDetectorLevel();
      (void)peaks;
    }
    const long allocations = counter.End();
    EXPECT_EQ(allocations, 0) << c.rate << " Hz, " << c.channels << " channel(s)";
  }
}

// Nothing is allocated or freed after construction, the drive stage included: Reset neither.
TEST(ChannelStripRealtime, ResetAllocatesNothing)
{
  auto strip = StripTest::MakeStrip(44100, StripTest::EnableEverything);
  AllocationCounter counter;
  for (int rate : {48000, 96000, 22050, 11025, 192000, 44100})
    strip->Reset(rate);
  const long allocations = counter.End();
  EXPECT_EQ(allocations, 0);
}

// The counter itself works: an allocation inside the counted region is seen.
TEST(ChannelStripRealtime, CounterSeesAnAllocation)
{
  AllocationCounter counter;
  auto* p = new std::vector<double>(16);
  const long allocations = counter.End();
  delete p;
  EXPECT_GE(allocations, 2);
#ifdef VQ_COUNTS_MALLOC
  AllocationCounter cCounter;
  void* raw = std::malloc(32);
  const long cAllocations = cCounter.End();
  std::free(raw);
  EXPECT_EQ(cAllocations, 1);
#endif
}

} // namespace
