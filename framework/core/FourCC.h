#pragma once

#include <cstdint>

// A four-character code as hosts and program files use it: the first character in the top byte,
// so 'pKVs' is 0x704B5673 and reads "pKVs" when written big-endian.
constexpr std::int32_t FourCC(const char (&code)[5])
{
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                                   (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                                   (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                                   static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])));
}
