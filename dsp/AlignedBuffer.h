#pragma once

#include <cstddef>
#include <cstring>
#include <new>

// A zero-filled, 16-byte-aligned block of doubles, allocated once when it is built and freed when
// it goes. Throws std::bad_alloc when the memory cannot be had; never allocates afterwards.
class AlignedBuffer
{
public:
  explicit AlignedBuffer(std::size_t bytes)
    : mData(static_cast<double*>(::operator new[](bytes, std::align_val_t{kAlignment})))
    , mBytes(bytes)
  {
    std::memset(mData, 0, bytes);
  }
  ~AlignedBuffer() { ::operator delete[](mData, std::align_val_t{kAlignment}); }

  AlignedBuffer(const AlignedBuffer&) = delete;
  AlignedBuffer& operator=(const AlignedBuffer&) = delete;

  double* Get() const { return mData; }
  std::size_t GetBytes() const { return mBytes; }

  static constexpr std::size_t kAlignment = 16;

private:
  double* mData;
  std::size_t mBytes;
};
