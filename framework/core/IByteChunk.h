#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

class WDL_String;

// A growable block of bytes for state and preset data. Numbers are stored little-endian whatever
// the machine. Every read is bounds-checked: a read that does not fit returns -1 and leaves its
// destination untouched, so malformed data from a host or a file can never be read past its end.
class IByteChunk
{
public:
  // Appends nBytes from source; returns the new size.
  int PutBytes(const void* source, int nBytes);
  // Copies nBytes starting at startPos into destination; returns the position after them, or -1.
  int GetBytes(void* destination, int nBytes, int startPos) const;

  template <class T>
  int Put(const T* value)
  {
    static_assert(std::is_arithmetic_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, value, sizeof(T));
    ToLittleEndian(bytes, sizeof(T));
    return PutBytes(bytes, static_cast<int>(sizeof(T)));
  }

  template <class T>
  int Get(T* value, int startPos) const
  {
    static_assert(std::is_arithmetic_v<T>);
    unsigned char bytes[sizeof(T)];
    const int endPos = GetBytes(bytes, static_cast<int>(sizeof(T)), startPos);
    if (endPos < 0)
      return -1;
    ToLittleEndian(bytes, sizeof(T));
    std::memcpy(value, bytes, sizeof(T));
    return endPos;
  }

  // A string as a 32-bit length and its bytes, without terminator.
  int PutStr(const char* text);
  int GetStr(WDL_String& text, int startPos) const;

  int PutChunk(const IByteChunk& other) { return PutBytes(other.GetData(), other.Size()); }

  void Clear() { mBytes.clear(); }
  int Size() const { return static_cast<int>(mBytes.size()); }
  // Grows with zero bytes or shrinks; returns the new size.
  int Resize(int newSize);
  std::uint8_t* GetData() { return mBytes.data(); }
  const std::uint8_t* GetData() const { return mBytes.data(); }
  bool IsEqual(const IByteChunk& other) const { return mBytes == other.mBytes; }

  // The framework's version header that the VST2 chunks and preset files put before a plug-in's
  // state: a 32-bit tag and the 32-bit framework version.
  static constexpr int kVersionHeaderSize = 8;
  static void PutVersionHeader(IByteChunk& chunk);
  // The position after the header when one starts at startPos, else startPos unchanged.
  static int SkipVersionHeader(const IByteChunk& chunk, int startPos);

private:
  static void ToLittleEndian(unsigned char* bytes, std::size_t n)
  {
    if constexpr (std::endian::native == std::endian::big)
    {
      for (std::size_t i = 0; i < n / 2; ++i)
        std::swap(bytes[i], bytes[n - 1 - i]);
    }
  }

  std::vector<std::uint8_t> mBytes;
};
