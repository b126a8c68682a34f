#pragma once

// Reading the fuzzer's bytes as typed values, and stopping a run on a failed check.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz {

// Stops the run with a message: libFuzzer keeps the input as a finding.
[[noreturn]] inline void Fail(const char* what, int index = -1, double value = 0.0)
{
  std::fprintf(stderr, "fuzz check failed: %s (index %d, value %.17g)\n", what, index, value);
  std::abort();
}

// The fuzzer's bytes read front to back; past the end every value reads as zero.
class ByteReader
{
public:
  ByteReader(const std::uint8_t* data, std::size_t size) : mData(data), mSize(size) {}

  std::size_t Remaining() const { return mSize - mPosition; }
  bool AtEnd() const { return mPosition >= mSize; }

  template <typename T>
  T Take()
  {
    T value{};
    const std::size_t n = std::min(sizeof(T), Remaining());
    if (n > 0)
      std::memcpy(&value, mData + mPosition, n);
    mPosition += n;
    return value;
  }

  // Up to n bytes, fewer at the end.
  std::vector<std::uint8_t> TakeBytes(std::size_t n)
  {
    n = std::min(n, Remaining());
    std::vector<std::uint8_t> bytes(mData + mPosition, mData + mPosition + n);
    mPosition += n;
    return bytes;
  }

  std::vector<std::uint8_t> TakeRest() { return TakeBytes(Remaining()); }

private:
  const std::uint8_t* mData;
  std::size_t mSize;
  std::size_t mPosition = 0;
};

} // namespace Fuzz
