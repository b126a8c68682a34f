/*
 * Checks IByteChunk's binary format and bounds: numbers are written lowest byte first, reads that
 * would run past the data fail without writing, strings round-trip while bogus length prefixes
 * fail, and the version header is skipped only when it is really there.
 */
#include "framework/core/IByteChunk.h"
#include "framework/core/WDL_String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace
{
TEST(IByteChunkTest, NumbersAreLittleEndian)
{
  IByteChunk chunk;
  const std::int32_t length = 0x01020304;
  const double one = 1.0;
  // The int's four bytes are expected lowest first, followed by the double's eight.
  chunk.Put(&length);
  chunk.Put(&one);
  ASSERT_EQ(chunk.Size(), 12);
  const std::uint8_t expected[] = {0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(chunk.GetData()[i], expected[i]) << "byte " << i;

  double readBack = 0.0;
  // Reading from position 4 returns 12, the position just past the double.
  EXPECT_EQ(chunk.Get(&readBack, 4), 12);
  EXPECT_EQ(readBack, 1.0);
}

TEST(IByteChunkTest, ReadsThatDoNotFitFailAndLeaveTheDestination)
{
  IByteChunk chunk;
  chunk.Resize(10);
  struct Case
  {
    int startPos;
    int bytes;
  } cases[] = {{-1, 4}, {7, 4}, {10, 1}, {11, 0}, {INT_MAX, 4}, {INT_MIN, 4}, {0, -1}, {2, INT_MAX}};
  for (const Case& c : cases)
  {
    std::uint8_t destination[4] = {9, 9, 9, 9};
    EXPECT_EQ(chunk.GetBytes(destination, c.bytes, c.startPos), -1) << c.startPos << " " << c.bytes;
    EXPECT_EQ(destination[0], 9);
  }
  std::uint8_t destination[4] = {};
  EXPECT_EQ(chunk.GetBytes(destination, 4, 6), 10);
  // Reading zero bytes exactly at the end is allowed and returns that end position.
  EXPECT_EQ(chunk.GetBytes(destination, 0, 10), 10);
}

TEST(IByteChunkTest, StringsRoundTripAndBogusLengthsFail)
{
  IByteChunk chunk;
  chunk.PutStr("KERV");
  WDL_String text;
  EXPECT_EQ(chunk.GetStr(text, 0), 8);
  EXPECT_STREQ(text.Get(), "KERV");

  IByteChunk bogus;
  const std::int32_t hugeLength = 0x7FFFFFF0;
  bogus.Put(&hugeLength);
  // A length prefix far larger than the data must fail rather than read past the end.
  EXPECT_EQ(bogus.GetStr(text, 0), -1);
  const std::int32_t negativeLength = -4;
  IByteChunk negative;
  negative.Put(&negativeLength);
  EXPECT_EQ(negative.GetStr(text, 0), -1);
}

TEST(IByteChunkTest, VersionHeaderIsSkippedOnlyWhenPresent)
{
  IByteChunk withHeader;
  IByteChunk::PutVersionHeader(withHeader);
  const std::int32_t state = 5;
  withHeader.Put(&state);
  EXPECT_EQ(IByteChunk::SkipVersionHeader(withHeader, 0), IByteChunk::kVersionHeaderSize);

  IByteChunk withoutHeader;
  withoutHeader.Put(&state);
  withoutHeader.Put(&state);
  withoutHeader.Put(&state);
  // Bytes that are not a header leave the start position unchanged.
  EXPECT_EQ(IByteChunk::SkipVersionHeader(withoutHeader, 0), 0);

  IByteChunk truncatedHeader;
  truncatedHeader.PutBytes(withHeader.GetData(), 6);
  EXPECT_EQ(IByteChunk::SkipVersionHeader(truncatedHeader, 0), 0);
  // A negative start is returned as it was, without reading.
  EXPECT_EQ(IByteChunk::SkipVersionHeader(withHeader, -5), -5);
}
} // namespace
