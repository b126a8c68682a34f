#pragma once

#include "plugin/VardelQ5870.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The VST2 host the tests stand in for: it names itself through the product-name request.
struct TestHost
{
  // Static, so the plain function pointer handed to the plug-in can reach it. A test that changes
  // it puts "Test Host" back afterwards.
  static inline std::string sProductName = "Test Host";

  static VstIntPtr Callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
  {
    if (opcode == audioMasterGetProductString && ptr)
    {
      // At most 63 characters are copied and a terminator is written after them, so ptr must hold
      // 64 bytes and a longer name is cut. Every other request, and a null ptr, is answered with
      // 0.
      sProductName.copy(static_cast<char*>(ptr), 63);
      static_cast<char*>(ptr)[std::min<std::size_t>(sProductName.size(), 63)] = '\0';
      return 1;
    }
    return 0;
  }
};

// The plug-in with every parameter change it hears recorded.
class ObservedPlugin : public VardelQ5870
{
public:
  // Constructing the plug-in with TestHost::Callback routes every host query it makes to TestHost.
  ObservedPlugin() : VardelQ5870(InstanceInfo{&TestHost::Callback}) {}

  using VardelQ5870::OnParamChange;
  // The using-declaration above keeps the base's other OnParamChange overloads visible despite
  // this override. The index is recorded before it is passed on, so mChanges also holds the
  // notifications made during construction; tests clear it before the call they observe.
  void OnParamChange(int paramIdx) override
  {
    mChanges.push_back(paramIdx);
    VardelQ5870::OnParamChange(paramIdx);
  }

  // Current values in index order, so a whole state can be compared with one EXPECT_EQ.
  std::vector<double> Values() const
  {
    std::vector<double> values;
    for (int i = 0; i < NParams(); ++i)
      values.push_back(GetParam(i)->Value());
    return values;
  }

  // Sets parameters by index; values must hold at least NParams entries.
  void SetValues(const std::vector<double>& values)
  {
    for (int i = 0; i < NParams(); ++i)
      GetParam(i)->Set(values[static_cast<std::size_t>(i)]);
  }

  // Every index passed to OnParamChange, in arrival order, duplicates included.
  std::vector<int> mChanges;
};

// 0 to kNumParams - 1 in order: the notification list that a full state restore must produce.
inline std::vector<int> AllParams()
{
  std::vector<int> all;
  for (int i = 0; i < kNumParams; ++i)
    all.push_back(i);
  return all;
}

// The default value of every parameter, in EParams order.
inline const std::vector<double> kDefaults = {0, 0, 0, 100, 50, 0, 0, 20, 20000, 0, 100, 0,
                                              1200, 0, 1, 7500, 0, 0, 0, 4, 0, 100, 0, 0};

// The state document of the defaults.
inline const char* const kDefaultDocument =
  "{\"height\":600,\"params\":["
  "{\"name\":\"Input Gain\",\"value\":0.0},{\"name\":\"Input pad\",\"value\":0.0},"
  "{\"name\":\"Phase Rev.\",\"value\":0.0},{\"name\":\"Drive Level\",\"value\":100.0},"
  "{\"name\":\"Drive Dry/Wet\",\"value\":50.0},{\"name\":\"Drive Enable\",\"value\":0.0},"
  "{\"name\":\"Bass Boost\",\"value\":0.0},{\"name\":\"Hi Pass Freq\",\"value\":20.0},"
  "{\"name\":\"Low Pass Freq\",\"value\":20000.0},{\"name\":\"Transient\",\"value\":0.0},"
  "{\"name\":\"EQ Low Freq.\",\"value\":100.0},{\"name\":\"EQ Low Gain\",\"value\":0.0},"
  "{\"name\":\"EQ Mid Freq.\",\"value\":1200.0},{\"name\":\"EQ Mid Gain\",\"value\":0.0},"
  "{\"name\":\"EQ Mid Q\",\"value\":1.0},{\"name\":\"EQ High Freq.\",\"value\":7500.0},"
  "{\"name\":\"EQ High Gain\",\"value\":0.0},{\"name\":\"EQ Enable\",\"value\":0.0},"
  "{\"name\":\"Comp. Thresh.\",\"value\":0.0},{\"name\":\"Comp. Ratio\",\"value\":4.0},"
  "{\"name\":\"Comp. Out Gain\",\"value\":0.0},{\"name\":\"Comp. Dry/Wet\",\"value\":100.0},"
  "{\"name\":\"Comp. Enable\",\"value\":0.0},{\"name\":\"Output Gain\",\"value\":0.0}],"
  "\"scale\":1.0,\"version\":\"1.0.1\",\"width\":800}";

// A state chunk: optional leading bytes, then a 32-bit length and the text.
inline IByteChunk DocumentChunk(const std::string& text, int leadingBytes = 0)
{
  // Leading bytes let a test read from a non-zero start position. With leadingBytes 3, the length
  // sits in bytes 3 to 6 and the text starts at byte 7.
  IByteChunk chunk;
  chunk.Resize(leadingBytes);
  // The length is the byte count of the text, written as a raw int32. The text follows it with no
  // terminator.
  const auto length = static_cast<std::int32_t>(text.size());
  chunk.Put(&length);
  chunk.PutBytes(text.data(), static_cast<int>(text.size()));
  return chunk;
}

// Gives the plug-in an editor scale the only way a host can: through a state document.
inline void RestoreStateScale(VardelQ5870& plugin, float scale)
{
  // Width and height are the editor's defaults. std::to_string prints the float with six decimals,
  // so 1.75 becomes 1.750000.
  plugin.UnserializeState(DocumentChunk(R"({"width":800,"height":600,"scale":)" + std::to_string(scale) + "}"), 0);
}

inline std::string TextOf(const IByteChunk& chunk, int startPos = 0)
{
  // The caller must pass a chunk that holds startPos + 4 + length bytes; the returned string holds
  // exactly length bytes.
  std::int32_t length = 0;
  chunk.Get(&length, startPos);
  return std::string(reinterpret_cast<const char*>(chunk.GetData()) + startPos + 4, static_cast<std::size_t>(length));
}
