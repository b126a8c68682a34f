#pragma once

// Our declarations of the VST3 binary interface: scalar types, result codes, interface IDs and the
// base interface every object answers through. Written from the interface's published binary
// facts; every size and offset that hosts rely on is checked by a static assertion.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The calling convention of every interface method: only 32-bit Windows distinguishes it, x64
// compilers use the platform's one convention.
#if defined(_WIN32)
#define PLUGIN_API __stdcall
#else
#define PLUGIN_API
#endif

namespace Steinberg
{
using int8 = char;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using tresult = int32;
using TBool = uint8;
using char8 = char;
// UTF-16, also where wchar_t is four bytes wide.
using char16 = char16_t;
using TChar = char16;
using String128 = char16[128];
using FIDString = const char8*;
using TUID = char[16];

// Windows hosts speak COM, whose result codes the interface takes over there; elsewhere the
// results are small numbers.
#if defined(_WIN32)
inline constexpr tresult kNoInterface = static_cast<tresult>(0x80004002L);
inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultTrue = kResultOk;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kInvalidArgument = static_cast<tresult>(0x80070057L);
inline constexpr tresult kNotImplemented = static_cast<tresult>(0x80004001L);
inline constexpr tresult kInternalError = static_cast<tresult>(0x80004005L);
inline constexpr tresult kNotInitialized = static_cast<tresult>(0x8000FFFFL);
inline constexpr tresult kOutOfMemory = static_cast<tresult>(0x8007000EL);
#else
inline constexpr tresult kNoInterface = -1;
inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultTrue = kResultOk;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kInvalidArgument = 2;
inline constexpr tresult kNotImplemented = 3;
inline constexpr tresult kInternalError = 4;
inline constexpr tresult kNotInitialized = 5;
inline constexpr tresult kOutOfMemory = 6;
#endif

// An interface or class ID: four 32-bit words, laid out in memory as the platform's hosts expect.
// Windows uses the COM GUID layout (first word little-endian, the second as its two 16-bit halves,
// high half first, each little-endian; the last two words big-endian); elsewhere all four words
// are big-endian. Either way the ID's text form, the four words in hex, is the same.
struct Uid
{
  std::array<char, 16> bytes{};

  static constexpr Uid FromWords(uint32 l1, uint32 l2, uint32 l3, uint32 l4, bool comLayout)
  {
    Uid uid;
    const auto put = [&uid](int pos, uint32 word, int shift) { uid.bytes[pos] = static_cast<char>((word >> shift) & 0xFF); };
    if (comLayout)
    {
      put(0, l1, 0), put(1, l1, 8), put(2, l1, 16), put(3, l1, 24);
      put(4, l2, 16), put(5, l2, 24), put(6, l2, 0), put(7, l2, 8);
    }
    else
    {
      put(0, l1, 24), put(1, l1, 16), put(2, l1, 8), put(3, l1, 0);
      put(4, l2, 24), put(5, l2, 16), put(6, l2, 8), put(7, l2, 0);
    }
    put(8, l3, 24), put(9, l3, 16), put(10, l3, 8), put(11, l3, 0);
    put(12, l4, 24), put(13, l4, 16), put(14, l4, 8), put(15, l4, 0);
    return uid;
  }

  const char* data() const { return bytes.data(); }
  // IDs from the host are 16 raw bytes; a null pointer matches nothing.
  bool Matches(const char* other) const { return other && std::memcmp(bytes.data(), other, 16) == 0; }
};

#if defined(_WIN32)
inline constexpr bool kComUidLayout = true;
#else
inline constexpr bool kComUidLayout = false;
#endif

constexpr Uid MakeUid(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
{
  return Uid::FromWords(l1, l2, l3, l4, kComUidLayout);
}

// The base of every interface. Slots: 0 queryInterface, 1 addRef, 2 release. No virtual
// destructor: it would take slots that hosts call as methods.
class FUnknown
{
public:
  // On success *obj is the interface, with one reference added; else *obj is null and the result
  // kNoInterface.
  virtual tresult PLUGIN_API queryInterface(const TUID iid, void** obj) = 0;
  virtual uint32 PLUGIN_API addRef() = 0;
  virtual uint32 PLUGIN_API release() = 0;
};

inline constexpr Uid kFUnknownIid = MakeUid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

// Copies text into a fixed char8 field of size bytes: the text cut to size - 1 bytes, then zero
// bytes to the end of the field.
inline void CopyToField(char8* field, std::size_t size, const char* text)
{
  std::memset(field, 0, size);
  if (!text || size == 0)
    return;
  std::size_t length = 0;
  while (length + 1 < size && text[length] != '\0')
    ++length;
  std::memcpy(field, text, length);
}
} // namespace Steinberg
