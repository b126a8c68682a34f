/*
 * Tests the reading and writing of single-program files: FormatFxProgram turns an FxProgram into
 * bytes, and ParseFxProgram reads them back, reporting failure through its bool result and an
 * error text. One test pins down the exact big-endian layout of a chunk program, and one
 * round-trips both kinds, chunk and parameter list. One feeds damaged files that must be refused
 * with a message, and one shows that the byte-size field is not relied on.
 */
#include "tools/vst2host/HostProgramFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
FxProgram ChunkProgram()
{
  FxProgram program;
  program.opaqueChunk = true;
  program.fxID = 0x704B5673;
  program.fxVersion = 10001;
  program.numParams = 24;
  program.name = "A name longer than the twenty-seven bytes a file holds";
  program.chunk = {1, 2, 3, 0, 255, 7};
  return program;
}
} // namespace

TEST(HostProgramFileTest, ChunkProgramLayout)
{
  const std::vector<std::uint8_t> bytes = FormatFxProgram(ChunkProgram());
  // The 28 header bytes, the 28-byte name field and the 4-byte chunk size make 60, followed by the
  // 6 chunk bytes.
  ASSERT_EQ(bytes.size(), 60u + 6u);
  // The size at bytes 4..7 is 58, the 66 bytes minus the 8 before it. Version 10001 appears as
  // 0x27 0x11, and the 24 parameters sit in the last field, all big-endian.
  const std::vector<std::uint8_t> header = {'C', 'c', 'n', 'K', 0, 0, 0, 58, 'F', 'P', 'C', 'h', 0, 0, 0, 1,
                                            0x70, 0x4B, 0x56, 0x73, 0, 0, 0x27, 0x11, 0, 0, 0, 24};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 28), header);
  // 27 characters of the name, then NULs to the end of its 28-byte field.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 28)), "A name longer than the twen");
  EXPECT_EQ(bytes[55], 0);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 56, bytes.end()),
            (std::vector<std::uint8_t>{0, 0, 0, 6, 1, 2, 3, 0, 255, 7}));
}

TEST(HostProgramFileTest, BothKindsReadBackAsWritten)
{
  FxProgram params;
  params.opaqueChunk = false;
  params.fxID = 0x41424344;
  params.fxVersion = 3;
  params.name = "Values";
  params.params = {0.0f, 0.25f, 1.0f, 0.123456f};

  for (const FxProgram& original : {ChunkProgram(), params})
  {
    FxProgram back;
    std::string error;
    ASSERT_TRUE(ParseFxProgram(FormatFxProgram(original), back, error)) << error;
    EXPECT_EQ(back.opaqueChunk, original.opaqueChunk);
    EXPECT_EQ(back.fxID, original.fxID);
    EXPECT_EQ(back.fxVersion, original.fxVersion);
    // Names come back cut to the 27 characters the field keeps.
    EXPECT_EQ(back.name, original.name.substr(0, 27));
    EXPECT_EQ(back.chunk, original.chunk);
    EXPECT_EQ(back.params, original.params);
  }
}

TEST(HostProgramFileTest, MalformedFilesAreRefused)
{
  const std::vector<std::uint8_t> valid = FormatFxProgram(ChunkProgram());
  std::vector<std::vector<std::uint8_t>> cases;
  cases.push_back({});
  // The file is cut after the name field, before the chunk size.
  cases.push_back(std::vector<std::uint8_t>(valid.begin(), valid.begin() + 56));
  std::vector<std::uint8_t> wrongMagic = valid;
  wrongMagic[0] = 'X';
  cases.push_back(wrongMagic);
  std::vector<std::uint8_t> bank = valid;
  // This turns the tag FPCh at bytes 8..11 into FBCh, which must be refused.
  bank[10] = 'B';
  cases.push_back(bank);
  std::vector<std::uint8_t> chunkTooLong = valid;
  // Bytes 56..59 hold the chunk size; a low byte of 7 claims one byte more than follows.
  chunkTooLong[59] = 7;
  cases.push_back(chunkTooLong);
  std::vector<std::uint8_t> hugeChunk = valid;
  // A top byte of 0xFF makes the chunk size far larger than the file.
  hugeChunk[56] = 0xFF;
  cases.push_back(hugeChunk);
  FxProgram params;
  params.opaqueChunk = false;
  params.params = {0.5f, 0.5f};
  std::vector<std::uint8_t> moreValuesThanBytes = FormatFxProgram(params);
  // Byte 27 ends the value-count field: 3 values are claimed where only two follow.
  moreValuesThanBytes[27] = 3;
  cases.push_back(moreValuesThanBytes);

  for (std::size_t i = 0; i < cases.size(); ++i)
  {
    FxProgram program;
    std::string error;
    EXPECT_FALSE(ParseFxProgram(cases[i], program, error)) << "case " << i;
    EXPECT_FALSE(error.empty()) << "case " << i;
  }
}

TEST(HostProgramFileTest, ByteSizeIsNotReliedOn)
{
  std::vector<std::uint8_t> bytes = FormatFxProgram(ChunkProgram());
  // Some hosts write 0 there.
  bytes[4] = bytes[5] = bytes[6] = bytes[7] = 0;
  FxProgram program;
  std::string error;
  ASSERT_TRUE(ParseFxProgram(bytes, program, error)) << error;
  EXPECT_EQ(program.chunk, ChunkProgram().chunk);
}
