/*
 * Tests writing and reading of program files in both forms, an opaque state chunk and a list of
 * normalised floats. It checks the written bytes at fixed offsets and feeds the reader altered or
 * cut copies. ReadProgramFile is given the expected plug-in ID and parameter count, and must
 * refuse any file that disagrees with them or with its own sizes.
 */
#include "framework/core/FourCC.h"
#include "framework/core/ProgramFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr std::int32_t kID = FourCC("pKVs");

std::int32_t BigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
  // The first byte is widened to unsigned before the 24-bit shift, because shifting a byte of 0x80
  // or more into the sign bit of an int would overflow.
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(bytes[offset]) << 24) | (bytes[offset + 1] << 16) |
                                   (bytes[offset + 2] << 8) | bytes[offset + 3]);
}

void SetBigEndianAt(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value)
{
  const auto bits = static_cast<std::uint32_t>(value);
  bytes[offset] = static_cast<std::uint8_t>(bits >> 24);
  bytes[offset + 1] = static_cast<std::uint8_t>(bits >> 16);
  bytes[offset + 2] = static_cast<std::uint8_t>(bits >> 8);
  bytes[offset + 3] = static_cast<std::uint8_t>(bits);
}

// Five chunk bytes keep the expected sizes small: 60 header bytes plus 5.
ProgramFile ChunkFile()
{
  ProgramFile file;
  file.kind = ProgramFile::kOpaqueChunk;
  file.pluginID = kID;
  file.pluginVersion = 10001;
  file.programName = "KERV SLAPPA ROAR DRIVE";
  file.numParams = 24;
  file.chunk = {1, 2, 3, 4, 5};
  return file;
}

ProgramFile ListFile()
{
  ProgramFile file;
  file.kind = ProgramFile::kParameterList;
  file.pluginID = kID;
  file.pluginVersion = 10001;
  file.programName = "list";
  file.normalizedValues = {0.0f, 0.25f, 1.0f};
  return file;
}

TEST(ProgramFileTest, OpaqueChunkFileHasTheProgramLayout)
{
  const std::vector<std::uint8_t> bytes = WriteProgramFile(ChunkFile());
  ASSERT_EQ(bytes.size(), 60u + 5u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "CcnK");
  // The size at offset 4 counts the bytes after its own field, so it is the 65-byte total minus 8.
  EXPECT_EQ(BigEndianAt(bytes, 4), 52 + 5);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "FPCh");
  EXPECT_EQ(BigEndianAt(bytes, 12), 1);
  EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 20), "pKVs");
  EXPECT_EQ(BigEndianAt(bytes, 20), 10001);
  // The name field starts at offset 28 and runs up to the chunk size at offset 56.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 28)), "KERV SLAPPA ROAR DRIVE");
  EXPECT_EQ(BigEndianAt(bytes, 56), 5);
  EXPECT_EQ(bytes[60], 1);
}

TEST(ProgramFileTest, BothKindsRoundTrip)
{
  ProgramFile read;
  ASSERT_TRUE(ReadProgramFile(WriteProgramFile(ChunkFile()), kID, 24, read));
  EXPECT_EQ(read.kind, ProgramFile::kOpaqueChunk);
  EXPECT_EQ(read.programName, "KERV SLAPPA ROAR DRIVE");
  EXPECT_EQ(read.chunk, ChunkFile().chunk);

  const std::vector<std::uint8_t> list = WriteProgramFile(ListFile());
  // The list form has no chunk-size field: 56 header bytes plus three 4-byte floats.
  EXPECT_EQ(list.size(), 56u + 12u);
  EXPECT_EQ(BigEndianAt(list, 4), 48 + 12);
  ASSERT_TRUE(ReadProgramFile(list, kID, 3, read));
  EXPECT_EQ(read.kind, ProgramFile::kParameterList);
  EXPECT_EQ(read.normalizedValues, ListFile().normalizedValues);
}

TEST(ProgramFileTest, LongNamesAreCutAndUnterminatedNamesStayInTheirField)
{
  ProgramFile file = ChunkFile();
  file.programName = "THE PICKUP OF THE DUCK AT THE BRIDGE";
  std::vector<std::uint8_t> bytes = WriteProgramFile(file);
  ProgramFile read;
  ASSERT_TRUE(ReadProgramFile(bytes, kID, 24, read));
  // The 28-byte field keeps 27 characters and a terminator, so the name stops at the 27th
  // character.
  EXPECT_EQ(read.programName, "THE PICKUP OF THE DUCK AT T");

  // Overwriting the terminator at byte 55 leaves a full 28-character name, read without running
  // into the size field that follows.
  bytes[28 + 27] = 'X';
  ASSERT_TRUE(ReadProgramFile(bytes, kID, 24, read));
  EXPECT_EQ(read.programName.size(), 28u);
}

TEST(ProgramFileTest, ByteSizeIsNotTrusted)
{
  std::vector<std::uint8_t> bytes = WriteProgramFile(ChunkFile());
  // The reader does not depend on the size field at offset 4, so a zero there is still accepted.
  SetBigEndianAt(bytes, 4, 0);
  ProgramFile read;
  EXPECT_TRUE(ReadProgramFile(bytes, kID, 24, read));
}

TEST(ProgramFileTest, EveryTruncationIsRejected)
{
  for (const ProgramFile& file : {ChunkFile(), ListFile()})
  {
    const std::vector<std::uint8_t> whole = WriteProgramFile(file);
    const int nParams = file.kind == ProgramFile::kParameterList ? 3 : 24;
    for (std::size_t size = 0; size < whole.size(); ++size)
    {
      const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
      ProgramFile read;
      // Every prefix shorter than the whole file must fail.
      EXPECT_FALSE(ReadProgramFile(cut, kID, nParams, read)) << "size " << size;
    }
  }
}

TEST(ProgramFileTest, MalformedHeadersAreRejected)
{
  struct Case
  {
    const char* what;
    std::size_t offset;
    std::int32_t value;
  } cases[] = {
    {"chunk magic", 0, FourCC("CcnL")},
    {"kind", 8, FourCC("FBCh")},
    {"misspelt kind", 8, FourCC("FpCh")},
    {"another plug-in", 16, FourCC("pKVt")},
    {"chunk size past the end", 56, 6},
    {"huge chunk size", 56, 0x7FFFFFFF},
    {"negative chunk size", 56, -1},
  };
  for (const Case& c : cases)
  {
    std::vector<std::uint8_t> bytes = WriteProgramFile(ChunkFile());
    SetBigEndianAt(bytes, c.offset, c.value);
    ProgramFile read;
    EXPECT_FALSE(ReadProgramFile(bytes, kID, 24, read)) << c.what;
  }

  std::vector<std::uint8_t> list = WriteProgramFile(ListFile());
  ProgramFile read;
  // The file holds three values, so expecting four fails.
  EXPECT_FALSE(ReadProgramFile(list, kID, 4, read)) << "parameter count differs";
  SetBigEndianAt(list, 24, 0x40000000);
  // Even when the caller expects the same count, a count this large cannot fit in the file's
  // bytes.
  EXPECT_FALSE(ReadProgramFile(list, kID, 0x40000000, read)) << "huge parameter count";
  SetBigEndianAt(list, 24, -3);
  EXPECT_FALSE(ReadProgramFile(list, kID, -3, read)) << "negative parameter count";
}
} // namespace
