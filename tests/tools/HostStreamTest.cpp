// The VST3 host harness's memory stream: plug-ins (and the fuzz target's states) hand it any seek
// offset, so the position must stay within 0 .. INT64_MAX whatever they ask for.
#include "tools/vst3host/HostStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Steinberg;

namespace
{
// One seek request and its outcome. The stream is first placed at start and then sought by offset
// in mode. Expected is the seek's result, and position is where the stream must stand afterwards,
// whether it moved or not.
struct SeekCase
{
  std::int64_t start;
  int64 offset;
  int32 mode;
  tresult expected;
  std::int64_t position; // after the seek
};

TEST(HostStream, SeeksWithinZeroAndTheLargestPositionAndRefusesTheRest)
{
  // The stream holds 10 bytes, so kIBSeekEnd counts from 10: -2 gives 8, 20 gives 30, and -11
  // would land at -1. Every refused seek, including mode 7, which names no mode, must leave the
  // position at 2.
  const SeekCase cases[] = {
    {2, 3, IBStream::kIBSeekSet, kResultOk, 3},
    {2, 3, IBStream::kIBSeekCur, kResultOk, 5},
    {2, -2, IBStream::kIBSeekEnd, kResultOk, 8},
    {2, 20, IBStream::kIBSeekEnd, kResultOk, 30}, // past the end: reads give nothing
    {2, -1, IBStream::kIBSeekSet, kResultFalse, 2},
    {2, -3, IBStream::kIBSeekCur, kResultFalse, 2},
    {2, -11, IBStream::kIBSeekEnd, kResultFalse, 2},
    {2, INT64_MAX, IBStream::kIBSeekSet, kResultOk, INT64_MAX},
    {2, INT64_MAX, IBStream::kIBSeekCur, kResultFalse, 2}, // would overflow
    {2, INT64_MAX, IBStream::kIBSeekEnd, kResultFalse, 2},
    {2, INT64_MIN, IBStream::kIBSeekCur, kResultFalse, 2},
    {2, INT64_MIN, IBStream::kIBSeekEnd, kResultFalse, 2},
    {2, 0, 7, kInvalidArgument, 2},
  };
  for (const SeekCase& c : cases)
  {
    // A fresh stream for each case, so no case depends on where the previous one left the
    // position.
    HostStream stream(std::vector<std::uint8_t>(10, 1));
    ASSERT_EQ(kResultOk, stream.seek(c.start, IBStream::kIBSeekSet, nullptr));
    // Starts at -1, so a successful seek that never writes its result is caught.
    int64 result = -1;
    EXPECT_EQ(c.expected, stream.seek(c.offset, c.mode, &result)) << c.offset << " mode " << c.mode;
    EXPECT_EQ(c.position, stream.Position()) << c.offset << " mode " << c.mode;
    // The reported position is compared only when the seek succeeded.
    if (c.expected == kResultOk)
    {
      EXPECT_EQ(c.position, result);
    }
  }
}

TEST(HostStream, ReadsPastTheEndGiveNothingAndShortReadsGiveAtMostTheirLimit)
{
  HostStream stream(std::vector<std::uint8_t>{1, 2, 3, 4, 5});
  // With at most 2 bytes per read, a request for 8 must give the first two bytes (1 and 2) and
  // report 2.
  stream.SetMaxBytesPerRead(2);
  std::uint8_t buffer[8] = {};
  int32 read = -1;
  EXPECT_EQ(kResultOk, stream.read(buffer, 8, &read));
  EXPECT_EQ(2, read);
  EXPECT_EQ(2, buffer[1]);
  // INT64_MAX is an allowed position, so a read there must succeed and give 0 bytes.
  ASSERT_EQ(kResultOk, stream.seek(INT64_MAX, IBStream::kIBSeekSet, nullptr));
  EXPECT_EQ(kResultOk, stream.read(buffer, 8, &read));
  EXPECT_EQ(0, read);
  // A negative byte count is refused outright.
  EXPECT_EQ(kInvalidArgument, stream.read(buffer, -1, &read));
}
} // namespace
