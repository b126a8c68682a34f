/*
 * Checks low-level VST3 building blocks: the byte layout of interface IDs on each platform,
 * matching of raw 16-byte IDs, the platform's result code values, and conversion between UTF-8 and
 * the fixed-size UTF-16 text fields that hosts exchange.
 */
#include "framework/formats/vst3/Vst3Component.h"
#include "framework/formats/vst3/Vst3Text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

using namespace Steinberg;

namespace
{
// Copies the sixteen ID bytes into an array so gtest can compare and print them.
std::array<unsigned char, 16> Bytes(const Uid& uid)
{
  std::array<unsigned char, 16> bytes{};
  std::memcpy(bytes.data(), uid.data(), 16);
  return bytes;
}
} // namespace

TEST(Vst3Uid, LaysOutTheWordsAsEachPlatformsHostsExpect)
{
  // IComponent's ID E831FF31 F2D54301 928EBBEE 25697802.
  const Uid com = Uid::FromWords(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802, true);
  const Uid plain = Uid::FromWords(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802, false);
  // With the COM layout, the first 32-bit word and the two 16-bit halves of the second word are
  // each stored low byte first; the last eight bytes keep their written order in both layouts, and
  // the plain layout writes every word high byte first.
  EXPECT_EQ(Bytes(com), (std::array<unsigned char, 16>{0x31, 0xFF, 0x31, 0xE8, 0xD5, 0xF2, 0x01, 0x43, 0x92, 0x8E, 0xBB,
                                                        0xEE, 0x25, 0x69, 0x78, 0x02}));
  EXPECT_EQ(Bytes(plain), (std::array<unsigned char, 16>{0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01, 0x92, 0x8E, 0xBB,
                                                          0xEE, 0x25, 0x69, 0x78, 0x02}));
  // The interface ID constants use whichever layout kComUidLayout selects, and it is set on
  // Windows only.
  EXPECT_EQ(Bytes(Vst::kIComponentIid), kComUidLayout ? Bytes(com) : Bytes(plain));
#if defined(_WIN32)
  EXPECT_TRUE(kComUidLayout);
#else
  EXPECT_FALSE(kComUidLayout);
#endif
}

TEST(Vst3Uid, MatchesSixteenRawBytesOnly)
{
  const Uid uid = MakeUid(1, 2, 3, 4);
  std::array<char, 16> copy = uid.bytes;
  EXPECT_TRUE(uid.Matches(copy.data()));
  // Flipping one bit in the last byte breaks the match; a null pointer never matches.
  copy[15] ^= 1;
  EXPECT_FALSE(uid.Matches(copy.data()));
  EXPECT_FALSE(uid.Matches(nullptr));
}

TEST(Vst3ResultCodes, FollowThePlatform)
{
  EXPECT_EQ(kResultOk, 0);
  EXPECT_EQ(kResultTrue, 0);
  EXPECT_EQ(kResultFalse, 1);
#if defined(_WIN32)
  EXPECT_EQ(static_cast<std::uint32_t>(kNoInterface), 0x80004002u);
  EXPECT_EQ(static_cast<std::uint32_t>(kInvalidArgument), 0x80070057u);
  EXPECT_EQ(static_cast<std::uint32_t>(kNotImplemented), 0x80004001u);
#else
  EXPECT_EQ(kNoInterface, -1);
  EXPECT_EQ(kInvalidArgument, 2);
  EXPECT_EQ(kNotImplemented, 3);
#endif
}

TEST(Vst3Text, FieldsHoldTheTextCutAtAWholeCharacterAndZerosAfter)
{
  struct Case
  {
    const char* text;
    std::size_t capacity;
    std::u16string expected;
  };
  // Capacity includes the terminator: "abcdef" in 4 units keeps "abc", and the two-unit character
  // needs capacity 4 to fit after "a" with its zero, so with 3 only "a" remains.
  const Case cases[] = {
    {"Input Gain", 16, u"Input Gain"},
    {"abcdef", 4, u"abc"},
    {"", 8, u""},
    {"\xC3\xA9t\xC3\xA9", 8, u"\u00E9t\u00E9"},
    // A character outside the basic plane takes two units and is not split.
    {"a\xF0\x9F\x8E\xB8", 3, u"a"},
    {"a\xF0\x9F\x8E\xB8", 4, u"a\U0001F3B8"},
    // Malformed bytes become U+FFFD.
    {"x\xFFy", 8, u"x\uFFFDy"},
    {"\xE2\x82", 8, u"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases)
  {
    char16 field[16];
    // Filled with 0x55 so the loop below can check that every unit after the text is set to zero,
    // not just the one right after it.
    std::memset(field, 0x55, sizeof(field));
    // Capacity is limited to the 16 units of the field.
    const std::size_t capacity = std::min<std::size_t>(c.capacity, 16);
    Utf8ToField(c.text, field, capacity);
    EXPECT_EQ(std::u16string(field), c.expected) << c.text;
    for (std::size_t i = c.expected.size(); i < capacity; ++i)
      EXPECT_EQ(field[i], 0) << c.text << " at " << i;
  }
}

TEST(Vst3Text, HostTextsReadUpToTheirTerminatorOrLimit)
{
  // Reading stops at the first zero even within the limit, so the trailing 'x' is ignored; the
  // unterminated text stops at its limit of 2.
  const char16 text[] = {u'd', u'B', 0, u'x'};
  EXPECT_EQ(Utf16ToUtf8(text, 4), "dB");
  const char16 unterminated[] = {u'a', u'b', u'c'};
  EXPECT_EQ(Utf16ToUtf8(unterminated, 2), "ab");
  // A surrogate pair becomes one four-byte UTF-8 sequence, a lone low surrogate becomes the three
  // bytes of U+FFFD, and null input yields an empty string.
  const char16 pair[] = {0xD83C, 0xDFB8, 0};
  EXPECT_EQ(Utf16ToUtf8(pair, 3), "\xF0\x9F\x8E\xB8");
  const char16 lone[] = {0xDC00, u'a', 0};
  EXPECT_EQ(Utf16ToUtf8(lone, 3), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(Utf16ToUtf8(nullptr, 3), "");
}
