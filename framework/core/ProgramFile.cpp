/*
 * Converts between program-file bytes and a ProgramFile. The header is seven big-endian 32-bit
 * words: magic, byte size, kind, version, plug-in ID, plug-in version and parameter count. A
 * 28-byte name follows at offset 28. A parameter list then stores one float bit pattern per value
 * from offset 56, and an opaque chunk stores its size at 56 and its data from 60. Reading ignores
 * the byte-size and version words, and writing always emits version 1.
 */
#include "framework/core/ProgramFile.h"

#include "framework/core/FourCC.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
constexpr std::int32_t kChunkMagic = FourCC("CcnK");
constexpr std::int32_t kParameterListMagic = FourCC("FxCk");
constexpr std::int32_t kOpaqueChunkMagic = FourCC("FPCh");

// The name follows the seven 4-byte header words.
constexpr std::size_t kNameOffset = 28;
constexpr std::size_t kValuesOffset = kNameOffset + kProgramFileNameBytes; // 56
constexpr std::size_t kChunkSizeOffset = kValuesOffset;                    // 56
constexpr std::size_t kChunkDataOffset = kChunkSizeOffset + 4;             // 60

std::int32_t ReadBigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
  const std::uint32_t value = (static_cast<std::uint32_t>(bytes[offset]) << 24) |
                              (static_cast<std::uint32_t>(bytes[offset + 1]) << 16) |
                              (static_cast<std::uint32_t>(bytes[offset + 2]) << 8) |
                              static_cast<std::uint32_t>(bytes[offset + 3]);
  return static_cast<std::int32_t>(value);
}

void AppendBigEndian32(std::vector<std::uint8_t>& bytes, std::int32_t value)
{
  const auto bits = static_cast<std::uint32_t>(value);
  bytes.push_back(static_cast<std::uint8_t>(bits >> 24));
  bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
  bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
  bytes.push_back(static_cast<std::uint8_t>(bits));
}
} // namespace

bool ReadProgramFile(const std::vector<std::uint8_t>& bytes, std::int32_t expectedPluginID, int expectedNParams,
                     ProgramFile& file)
{
  // Every header read before the kind-specific checks lies below offset 56, so this one check
  // bounds them all.
  if (bytes.size() < kValuesOffset)
    return false;
  if (ReadBigEndian32(bytes, 0) != kChunkMagic)
    return false;
  // The byte size at offset 4 is not trusted: some hosts write 0 there.
  const std::int32_t fxMagic = ReadBigEndian32(bytes, 8);
  if (ReadBigEndian32(bytes, 16) != expectedPluginID)
    return false;

  file.pluginID = expectedPluginID;
  file.pluginVersion = ReadBigEndian32(bytes, 20);
  const char* name = reinterpret_cast<const char*>(bytes.data() + kNameOffset);
  // The name need not be NUL-terminated; a full 28 bytes without a NUL is taken whole.
  const char* nameEnd = static_cast<const char*>(std::memchr(name, '\0', kProgramFileNameBytes));
  file.programName.assign(name, nameEnd ? nameEnd : name + kProgramFileNameBytes);
  file.normalizedValues.clear();
  file.chunk.clear();

  if (fxMagic == kParameterListMagic)
  {
    const std::int32_t nParams = ReadBigEndian32(bytes, 24);
    // Rejecting negatives keeps the size computation below from wrapping.
    if (nParams != expectedNParams || nParams < 0)
      return false;
    // For example, 3 parameters need 56 + 12 = 68 bytes.
    const std::size_t needed = kValuesOffset + 4 * static_cast<std::size_t>(nParams);
    if (bytes.size() < needed)
      return false;
    file.kind = ProgramFile::kParameterList;
    file.numParams = nParams;
    for (int i = 0; i < nParams; ++i)
      file.normalizedValues.push_back(
        std::bit_cast<float>(static_cast<std::uint32_t>(ReadBigEndian32(bytes, kValuesOffset + 4 * static_cast<std::size_t>(i)))));
    return true;
  }

  if (fxMagic == kOpaqueChunkMagic)
  {
    // The size word at 56 needs 60 bytes, but the earlier check only guaranteed 56.
    if (bytes.size() < kChunkDataOffset)
      return false;
    const std::int32_t chunkSize = ReadBigEndian32(bytes, kChunkSizeOffset);
    // Comparing against the bytes remaining, rather than adding the size to the offset, keeps a
    // huge size from overflowing. Bytes past the chunk are ignored.
    if (chunkSize < 0 || static_cast<std::size_t>(chunkSize) > bytes.size() - kChunkDataOffset)
      return false;
    file.kind = ProgramFile::kOpaqueChunk;
    file.chunk.assign(bytes.begin() + kChunkDataOffset, bytes.begin() + kChunkDataOffset + chunkSize);
    return true;
  }

  return false;
}

std::vector<std::uint8_t> WriteProgramFile(const ProgramFile& file)
{
  const bool isList = file.kind == ProgramFile::kParameterList;
  // The payload is 4 bytes per value, or the size word plus the chunk bytes.
  const std::size_t payload = isList ? 4 * file.normalizedValues.size() : 4 + file.chunk.size();

  std::vector<std::uint8_t> bytes;
  bytes.reserve(kValuesOffset + payload);
  AppendBigEndian32(bytes, kChunkMagic);
  // The size counts everything after the first two words; a 2-value list gives 56 - 8 + 8 = 56.
  AppendBigEndian32(bytes, static_cast<std::int32_t>(kValuesOffset - 8 + payload));
  AppendBigEndian32(bytes, isList ? kParameterListMagic : kOpaqueChunkMagic);
  AppendBigEndian32(bytes, 1);
  AppendBigEndian32(bytes, file.pluginID);
  AppendBigEndian32(bytes, file.pluginVersion);
  // A list writes its actual value count, so ReadProgramFile's count check matches what follows.
  AppendBigEndian32(bytes, isList ? static_cast<std::int32_t>(file.normalizedValues.size()) : file.numParams);

  char name[kProgramFileNameBytes] = {};
  // The zero-filled buffer keeps a trailing NUL, so longer names are cut to 27 bytes.
  std::memcpy(name, file.programName.data(), std::min<std::size_t>(file.programName.size(), kProgramFileNameBytes - 1));
  bytes.insert(bytes.end(), name, name + kProgramFileNameBytes);

  if (isList)
  {
    for (float value : file.normalizedValues)
      AppendBigEndian32(bytes, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
  }
  else
  {
    AppendBigEndian32(bytes, static_cast<std::int32_t>(file.chunk.size()));
    bytes.insert(bytes.end(), file.chunk.begin(), file.chunk.end());
  }
  return bytes;
}
