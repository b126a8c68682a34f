/*
 * Checks how the plug-in saves its state as a length-prefixed JSON document and reads it back,
 * both through UnserializeState and through the VST2 chunk calls. A chunk whose length prefix does
 * not fit is read as a plain list of 24 doubles instead. A document of the wrong shape recalls
 * slot 0 and scale 1. Every restore, valid or not, notifies each parameter once in index order,
 * which the tests check after clearing mChanges.
 */
#include "PluginFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace
{
// The values RestorePreset(2) sets, in index order; the tests compare against them exactly.
const std::vector<double> kSlot2 = {-5, 0, 0, 100, 25.31206, 1, 1, 30.253368, 7500, 0, 55.019698, 5.985268,
                                    706, -3.989732, 1.693584, 16000, -17, 1, -19, 2.081859, 0, 70.360526, 1,
                                    -2.450657};

// Values no preset holds, with full-length mantissas, to prove bit-exact round trips.
std::vector<double> OddValues()
{
  // Switches are 0 or 1 and every value lies inside its parameter's range, so none of them is
  // clamped when restored.
  return {63.123456789012345, 1, 1, 0.1, 99.9, 1, 0, 249.99999999999997, 7000.000000000001, 1,
          30.000000000000004, -16.5, 2999.9, 19.75, 0.1, 1500.0000001, 16.9999, 1, -59.999,
          19.999999999999996, -14.25, 0.5, 1, -0.001};
}

// Each double is written raw after leadingBytes bytes; 24 values make 192 bytes.
IByteChunk PlainList(const std::vector<double>& values, int leadingBytes = 0)
{
  IByteChunk chunk;
  chunk.Resize(leadingBytes);
  for (double value : values)
    chunk.Put(&value);
  return chunk;
}

TEST(StateDocumentTest, DefaultDocumentText)
{
  ObservedPlugin plugin;
  IByteChunk chunk;
  EXPECT_TRUE(plugin.SerializeState(chunk));
  EXPECT_EQ(TextOf(chunk), kDefaultDocument);
  // The saved chunk is exactly the length prefix plus the text, with nothing after it.
  EXPECT_EQ(chunk.Size(), 4 + static_cast<int>(std::strlen(kDefaultDocument)));
}

TEST(StateDocumentTest, SaveAndRestoreAreBitExactAtAnyStartPosition)
{
  // Start position 13 puts the document at an odd offset. The 8-byte trailer after it must stay
  // unread, so the call returns the document's end, Size() - 8.
  for (int startPos : {0, 13})
  {
    ObservedPlugin saver;
    RestoreStateScale(saver, 1.75f);
    saver.SetValues(OddValues());
    IByteChunk chunk;
    chunk.Resize(startPos);
    saver.SerializeState(chunk);
    const double trailer = 123.0;
    chunk.Put(&trailer);

    ObservedPlugin loader;
    loader.mChanges.clear();
    EXPECT_EQ(loader.UnserializeState(chunk, startPos), chunk.Size() - 8) << startPos;
    const std::vector<double> restored = loader.Values();
    const std::vector<double> expected = saver.Values();
    // Values are compared as bit patterns, so the last bit of every mantissa must survive the text
    // form.
    for (int i = 0; i < kNumParams; ++i)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(restored[static_cast<std::size_t>(i)]),
                std::bit_cast<std::uint64_t>(expected[static_cast<std::size_t>(i)]))
        << "parameter " << i << " at " << startPos;
    EXPECT_EQ(loader.GetStateScale(), 1.75f);
    // Every parameter is notified once, in index order.
    EXPECT_EQ(loader.mChanges, AllParams());
  }
}

TEST(StateDocumentTest, ChunksWithoutADocumentAreReadAsAPlainList)
{
  // The first value's low four bytes, read as a length: 0, negative, or past the chunk.
  std::vector<double> zeroLength = kSlot2;      // -5.0
  std::vector<double> negativeLength = kSlot2;  // 17.015593
  negativeLength[kInputGain] = 17.015593;
  std::vector<double> pastTheEnd = kSlot2;      // -0.971523
  pastTheEnd[kInputGain] = -0.971523;

  // Each case gives a length the document reader cannot use, so the chunk is read as 24 doubles
  // and the call returns startPos + 192.
  for (const std::vector<double>& values : {zeroLength, negativeLength, pastTheEnd})
  {
    for (int startPos : {0, 5})
    {
      const IByteChunk chunk = PlainList(values, startPos);
      ObservedPlugin plugin;
      plugin.mChanges.clear();
      EXPECT_EQ(plugin.UnserializeState(chunk, startPos), startPos + 192);
      EXPECT_EQ(plugin.Values(), values);
      EXPECT_EQ(plugin.mChanges, AllParams());
    }
  }
}

TEST(StateDocumentTest, VST2ChunksPutTheVersionHeaderBeforeTheState)
{
  ObservedPlugin saver;
  saver.SetValues(OddValues());
  AEffect* effect = &saver.GetAEffect();
  void* data = nullptr;
  const VstIntPtr size = effect->dispatcher(effect, effGetChunk, 1, 0, &data, 0.0f);
  // The chunk must be larger than the version header, so some state follows it.
  ASSERT_GT(size, IByteChunk::kVersionHeaderSize);
  std::vector<std::uint8_t> saved(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);

  ObservedPlugin loader;
  AEffect* loaderEffect = &loader.GetAEffect();
  // effSetChunk reports 1 when it has taken the state.
  EXPECT_EQ(loaderEffect->dispatcher(loaderEffect, effSetChunk, 1, size, saved.data(), 0.0f), 1);
  EXPECT_EQ(loader.Values(), saver.Values());

  // A plain list behind the header is read from the position after the header.
  IByteChunk list;
  IByteChunk::PutVersionHeader(list);
  list.PutChunk(PlainList(kSlot2));
  ObservedPlugin listLoader;
  AEffect* listEffect = &listLoader.GetAEffect();
  EXPECT_EQ(listEffect->dispatcher(listEffect, effSetChunk, 0, list.Size(), list.GetData(), 0.0f), 1);
  EXPECT_EQ(listLoader.Values(), kSlot2);
}

TEST(StateDocumentTest, DocumentsApplyTheirEntriesByExactName)
{
  // changed lists the only entries that differ from kSlot2 after the restore. Values are clamped
  // to the range (a ratio of 50 becomes 20), a switch at 0.7 reads as 1, names match only with
  // exact case, unknown names are skipped whatever their value, and a later duplicate replaces an
  // earlier one.
  struct Case
  {
    const char* what;
    std::string text;
    std::vector<std::pair<int, double>> changed;
  } cases[] = {
    {"only the ratio, clamped", R"({"params":[{"name":"Comp. Ratio","value":50}],"width":800,"height":600,"scale":1})",
     {{kCompRatio, 20.0}}},
    {"a switch at 0.7", R"({"params":[{"name":"Input pad","value":0.7}],"width":1,"height":1,"scale":1})",
     {{kInputPad, 1.0}}},
    {"other letter case", R"({"params":[{"name":"input pad","value":1},{"name":"COMP. RATIO","value":9}],"width":1,"height":1,"scale":1})",
     {}},
    {"unknown names and their values", R"({"params":[{"name":"Volume","value":"loud"}],"width":1,"height":1,"scale":1})",
     {}},
    {"the later duplicate wins", R"({"params":[{"name":"EQ Mid Q","value":2},{"name":"EQ Mid Q","value":3}],"width":1,"height":1,"scale":1})",
     {{kEQMidQ, 3.0}}},
    {"no params member", R"({"width":800,"height":600,"scale":1})", {}},
    {"null params", R"({"params":null,"width":800,"height":600,"scale":1})", {}},
    {"empty object as params", R"({"params":{},"width":800,"height":600,"scale":1})", {}},
  };

  // Loading preset 2 first makes any change show against kSlot2, and every parameter the document
  // does not name keeps its kSlot2 value.
  for (const Case& c : cases)
  {
    ObservedPlugin plugin;
    ASSERT_TRUE(plugin.RestorePreset(2));
    plugin.mChanges.clear();
    const IByteChunk chunk = DocumentChunk(c.text);
    // A valid document is consumed to the end of its length, and the preset index stays at 2.
    EXPECT_EQ(plugin.UnserializeState(chunk, 0), chunk.Size()) << c.what;
    std::vector<double> expected = kSlot2;
    for (const auto& [idx, value] : c.changed)
      expected[static_cast<std::size_t>(idx)] = value;
    EXPECT_EQ(plugin.Values(), expected) << c.what;
    EXPECT_EQ(plugin.mChanges, AllParams()) << c.what;
    EXPECT_EQ(plugin.GetCurrentPresetIdx(), 2) << c.what;
  }
}

TEST(StateDocumentTest, MalformedDocumentsRecallSlot0)
{
  // Width, height and scale must be present as finite numbers (1e400 is out of range for a
  // double), and the root must be an object with nothing after it. params may be missing, null or
  // an empty object, but not a string, an object with members, or an array holding something other
  // than objects with a string name and, for a known name, a number value.
  const char* const texts[] = {
    "{}",
    "{not json",
    R"({"width":800,"height":600,"scale":1} trailing)",
    R"([1,2,3])",
    R"("a string")",
    "null",
    R"({"params":"Input Gain","width":800,"height":600,"scale":1})",
    R"({"params":{"name":"Input Gain"},"width":800,"height":600,"scale":1})",
    R"({"params":[5],"width":800,"height":600,"scale":1})",
    R"({"params":[{"value":3}],"width":800,"height":600,"scale":1})",
    R"({"params":[{"name":7,"value":3}],"width":800,"height":600,"scale":1})",
    R"({"params":[{"name":"Input Gain","value":"3"}],"width":800,"height":600,"scale":1})",
    R"({"params":[{"name":"Input Gain"}],"width":800,"height":600,"scale":1})",
    R"({"height":600,"scale":1})",
    R"({"width":"800","height":600,"scale":1})",
    R"({"width":800,"height":600,"scale":"big"})",
    R"({"width":800,"height":600})",
    R"({"width":800,"height":600,"scale":1e400})",
    R"({"params":[{"name":"Input Gain","value":12}],"width":800,"height":600})",
  };

  for (const char* text : texts)
  {
    ObservedPlugin plugin;
    ASSERT_TRUE(plugin.RestorePreset(2));
    // Scale 3 and preset 2 are set first, so the reset to slot 0 and scale 1 is visible.
    RestoreStateScale(plugin, 3.0f);
    ASSERT_EQ(plugin.GetStateScale(), 3.0f);
    // Three leading bytes check that the document is read from the given start position.
    const IByteChunk chunk = DocumentChunk(text, 3);
    EXPECT_EQ(plugin.UnserializeState(chunk, 3), chunk.Size()) << text;
    EXPECT_EQ(plugin.Values(), kDefaults) << text;
    EXPECT_EQ(plugin.GetCurrentPresetIdx(), 0) << text;
    EXPECT_EQ(plugin.GetStateScale(), 1.0f) << text;
  }
}

TEST(StateDocumentTest, ScaleIsKeptAndEditorSizeIsAlwaysTheEditorsOwn)
{
  ObservedPlugin plugin;
  // The document's width and height are dropped, while its scale is kept.
  const IByteChunk chunk = DocumentChunk(R"({"params":[],"width":1234,"height":99,"scale":2.5})");
  plugin.UnserializeState(chunk, 0);
  EXPECT_EQ(plugin.GetStateScale(), 2.5f);

  IByteChunk saved;
  plugin.SerializeState(saved);
  const std::string text = TextOf(saved);
  EXPECT_NE(text.find("\"scale\":2.5,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"width\":800}"), std::string::npos) << text;
  // height sits at index 1, the first key after the opening brace, as in kDefaultDocument's
  // alphabetical order.
  EXPECT_EQ(text.find("\"height\":600,"), 1u) << text;

  const IByteChunk one = DocumentChunk(R"({"width":800,"height":600,"scale":1})");
  plugin.mChanges.clear();
  plugin.UnserializeState(one, 0);
  EXPECT_EQ(plugin.GetStateScale(), 1.0f);
  EXPECT_EQ(plugin.mChanges, AllParams());
}

TEST(StateDocumentTest, TextEndsAtTheFirstNulWithinItsLength)
{
  std::string text = R"({"params":[{"name":"EQ Mid Q","value":2.5}],"width":800,"height":600,"scale":1})";
  // The length also covers the NUL and "garbage", 8 more bytes. The whole length is consumed, but
  // parsing stops at the NUL.
  text += std::string("\0garbage", 8);
  ObservedPlugin plugin;
  const IByteChunk chunk = DocumentChunk(text);
  EXPECT_EQ(plugin.UnserializeState(chunk, 0), chunk.Size());
  EXPECT_EQ(plugin.GetParam(kEQMidQ)->Value(), 2.5);
}

TEST(StateDocumentTest, ShortAndHostileChunksNeverReadOutOfBounds)
{
  struct Case
  {
    const char* what;
    IByteChunk chunk;
    int startPos;
  };
  // A length of 0x7FFFFFFF with only two bytes of text behind it.
  IByteChunk hugeLength;
  const std::int32_t huge = 0x7FFFFFFF;
  hugeLength.Put(&huge);
  hugeLength.PutBytes("{}", 2);
  IByteChunk minLength;
  const std::int32_t smallest = INT32_MIN;
  minLength.Put(&smallest);
  IByteChunk threeBytes;
  threeBytes.Resize(3);
  // A valid length with a text made only of NUL bytes.
  IByteChunk nulText = DocumentChunk(std::string(16, '\0'));

  // Start 500 lies beyond the 192-byte list, -4 lies before its start, and INT32_MAX - 2 lies so
  // close to the limit that adding the 4-byte length would overflow an int.
  Case cases[] = {
    {"empty chunk", IByteChunk(), 0},
    {"three bytes", threeBytes, 0},
    {"huge length", hugeLength, 0},
    {"smallest length", minLength, 0},
    {"start past the end", PlainList(kSlot2), 500},
    {"start before the beginning", PlainList(kSlot2), -4},
    {"start near the largest int", PlainList(kSlot2), INT32_MAX - 2},
    {"text of NULs", nulText, 0},
  };

  for (const Case& c : cases)
  {
    ObservedPlugin plugin;
    plugin.mChanges.clear();
    // Read as a list, which is cut short at once: the position is negative.
    EXPECT_LT(plugin.UnserializeState(c.chunk, c.startPos), 0) << c.what;
    // Even a rejected chunk leaves every parameter notified in index order.
    EXPECT_EQ(plugin.mChanges, AllParams()) << c.what;
  }
}
} // namespace
