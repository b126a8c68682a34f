#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// A 16-byte-aligned block of doubles, allocated once when it is built and freed when it goes.
// Throws std::bad_alloc when the memory cannot be had; never allocates afterwards.
//
// The block is not written when it is built: a large block comes as fresh pages from the system,
// and a page costs resident memory only once something touches it. Its contents are therefore
// undefined until written; every user writes a region before it reads it. Touch writes zeros over
// the first bytes the audio thread is going to use, so that it meets no page fault there.
class AlignedBuffer
{
public:
  explicit AlignedBuffer(std::size_t bytes)
    : mAllocation(std::malloc(bytes + kAlignment))
    , mBytes(bytes)
  {
    if (!mAllocation)
      throw std::bad_alloc();
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(mAllocation);
    mData = reinterpret_cast<double*>((address + kAlignment - 1) / kAlignment * kAlignment);
  }
  ~AlignedBuffer() { std::free(mAllocation); }

  AlignedBuffer(const AlignedBuffer&) = delete;
  AlignedBuffer& operator=(const AlignedBuffer&) = delete;

  double* Get() const { return mData; }
  std::size_t GetBytes() const { return mBytes; }

  // Writes zeros over the first bytes (at most the whole buffer).
  void Touch(std::size_t bytes) { std::memset(mData, 0, std::min(bytes, mBytes)); }

  static constexpr std::size_t kAlignment = 16;

private:
  void* mAllocation;
  double* mData = nullptr;
  std::size_t mBytes;
};
