/*
 * Implements the byte storage behind the Put and Get templates. Each Get returns the next read
 * position, or -1. A -1 passed on as the next startPos fails the bounds check, so a chain of reads
 * fails as a whole after its first failure.
 */
#include "framework/core/IByteChunk.h"

#include "framework/core/FourCC.h"
#include "framework/core/WDL_String.h"

#include <cstring>
#include <string>

namespace
{
constexpr std::int32_t kVersionHeaderTag = FourCC("VQfw");
constexpr std::int32_t kFrameworkVersion = 0x00010000;
} // namespace

int IByteChunk::PutBytes(const void* source, int nBytes)
{
  // A null source or a count of zero or less appends nothing and still returns the size.
  if (nBytes > 0 && source)
  {
    const auto* bytes = static_cast<const std::uint8_t*>(source);
    mBytes.insert(mBytes.end(), bytes, bytes + nBytes);
  }
  return Size();
}

int IByteChunk::GetBytes(void* destination, int nBytes, int startPos) const
{
  // Written so that no sum can overflow: startPos + nBytes <= Size() as a difference.
  if (nBytes < 0 || startPos < 0 || startPos > Size() || nBytes > Size() - startPos)
    return -1;
  // A zero-byte read at startPos == Size() succeeds and returns Size(). For example, with Size()
  // 10, startPos 8 and nBytes 4, the check fails because 4 > 2.
  if (nBytes > 0)
    std::memcpy(destination, mBytes.data() + startPos, static_cast<std::size_t>(nBytes));
  return startPos + nBytes;
}

int IByteChunk::PutStr(const char* text)
{
  // Null text is stored as length 0 with no bytes, so it reads back as an empty string.
  const std::int32_t length = text ? static_cast<std::int32_t>(std::strlen(text)) : 0;
  Put(&length);
  return PutBytes(text, length);
}

int IByteChunk::GetStr(WDL_String& text, int startPos) const
{
  std::int32_t length = 0;
  const int textPos = Get(&length, startPos);
  // A negative stored length, or one longer than the bytes left, fails the read.
  if (textPos < 0 || length < 0 || length > Size() - textPos)
    return -1;
  const std::string value(reinterpret_cast<const char*>(mBytes.data()) + textPos, static_cast<std::size_t>(length));
  text.Set(value.c_str());
  return textPos + length;
}

int IByteChunk::Resize(int newSize)
{
  // A negative size empties the chunk.
  mBytes.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0);
  return Size();
}

void IByteChunk::PutVersionHeader(IByteChunk& chunk)
{
  chunk.Put(&kVersionHeaderTag);
  chunk.Put(&kFrameworkVersion);
}

int IByteChunk::SkipVersionHeader(const IByteChunk& chunk, int startPos)
{
  std::int32_t tag = 0;
  std::int32_t version = 0;
  const int versionPos = chunk.Get(&tag, startPos);
  // Data that does not start with the tag is read from startPos as it is, so state without a
  // header still loads.
  if (versionPos < 0 || tag != kVersionHeaderTag)
    return startPos;
  const int endPos = chunk.Get(&version, versionPos);
  // The version is read only to step past it. A tag followed by fewer than 4 bytes leaves startPos
  // unchanged.
  return endPos < 0 ? startPos : endPos;
}
