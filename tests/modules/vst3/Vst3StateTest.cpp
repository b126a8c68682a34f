/*
 * Checks how the VST3 instance saves and restores its state, using plug-in instances from the
 * module fixture. A saved state is a 32-bit length, the JSON document and a trailing 4-byte bypass
 * flag. The tests cover a round trip into a fresh instance, the host stream's position and short
 * reads, a program chunk from the VST2 module, the factory program lists, refusal of unreadable
 * states and a fuzz pass. In the fuzz pass every parameter must stay inside 0 to 1.
 */
#include "tests/modules/PresetTable.h"
#include "tests/modules/vst3/Vst3Fixture.h"

#include "tools/vst3host/HostStream.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
// Treats parameter IDs as the indices 0 to ParamCount()-1 and returns their normalized values in
// that order, so two instances can be compared with one vector equality.
std::vector<double> NormalizedValues(PluginInstance& plugin)
{
  std::vector<double> values;
  for (int i = 0; i < plugin.ParamCount(); ++i)
    values.push_back(plugin.Controller().getParamNormalized(static_cast<Vst::ParamID>(i)));
  return values;
}

// A state whose document text is text (after its 32-bit length).
std::vector<std::uint8_t> DocumentState(const std::string& text)
{
  // The 4 bytes are reserved first and filled with the length in the machine's byte order, so the
  // text starts at offset 4 just as in a saved state.
  std::vector<std::uint8_t> bytes(4);
  const auto length = static_cast<std::uint32_t>(text.size());
  std::memcpy(bytes.data(), &length, 4);
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

// Moves four parameters away from their defaults, two of them to the top of their range, so a
// state that restored only defaults would fail the comparisons.
void ChangeSomeParameters(PluginInstance& plugin)
{
  plugin.Controller().setParamNormalized(0, 0.61);
  plugin.Controller().setParamNormalized(1, 1.0);
  plugin.Controller().setParamNormalized(13, 0.3);
  plugin.Controller().setParamNormalized(22, 1.0);
}
} // namespace

TEST_F(Vst3ModuleTest, StateRoundTripsIntoANewInstance)
{
  const std::unique_ptr<PluginInstance> source = NewInstance();
  ASSERT_TRUE(source);
  ChangeSomeParameters(*source);
  const std::vector<std::uint8_t> state = source->GetState();
  // More than 8 bytes guarantees the slice below, which drops the 4-byte length and the 4-byte
  // bypass flag, is not empty.
  ASSERT_GT(state.size(), 8u);
  const std::string text(state.begin() + 4, state.end() - 4);
  // rfind with a start position of 0 only matches at the beginning, so this checks that the
  // document starts with this prefix.
  EXPECT_EQ(text.rfind("{\"height\":600,\"params\":[{\"name\":\"Input Gain\",\"value\":", 0), 0u);
  // The bypass flag after the document.
  EXPECT_EQ(std::vector<std::uint8_t>(state.end() - 4, state.end()), std::vector<std::uint8_t>(4, 0));

  const std::unique_ptr<PluginInstance> copy = NewInstance();
  ASSERT_TRUE(copy);
  // Clears the calls recorded during construction so the last call checked below comes from
  // SetState.
  copy->Handler().ClearCalls();
  EXPECT_EQ(copy->SetState(state), kResultOk);
  EXPECT_EQ(NormalizedValues(*copy), NormalizedValues(*source));
  // The state read back must be byte for byte the state that was loaded, so nothing is lost or
  // reordered in the round trip.
  EXPECT_EQ(copy->GetState(), state);
  // The host hears that every value may have changed.
  ASSERT_FALSE(copy->Handler().Calls().empty());
  // In the VST3 SDK the restart flag 4 is kParamValuesChanged.
  EXPECT_EQ(copy->Handler().Calls().back(), "restart 4");
}

TEST_F(Vst3ModuleTest, StateIsWrittenAndReadAtTheStreamsPosition)
{
  const std::unique_ptr<PluginInstance> source = NewInstance();
  ASSERT_TRUE(source);
  ChangeSomeParameters(*source);
  const std::vector<std::uint8_t> state = source->GetState();

  // A host's container header before the state stays, and the state follows it.
  HostStream container(std::vector<std::uint8_t>(10, 0xEE));
  // Seeking to the end makes getState append after the 10 header bytes instead of overwriting
  // them.
  container.seek(0, IBStream::kIBSeekEnd, nullptr);
  ASSERT_EQ(source->Component().getState(&container), kResultOk);
  // The size must be exactly 10 plus the state, so getState writes the same bytes as GetState and
  // nothing before its own position.
  ASSERT_EQ(container.Bytes().size(), 10 + state.size());
  EXPECT_EQ(std::vector<std::uint8_t>(container.Bytes().begin(), container.Bytes().begin() + 10),
            std::vector<std::uint8_t>(10, 0xEE));

  // Reading from there, a few bytes per read as some hosts give them.
  const std::unique_ptr<PluginInstance> copy = NewInstance();
  ASSERT_TRUE(copy);
  container.seek(10, IBStream::kIBSeekSet, nullptr);
  // With at most 7 bytes per read, setState has to keep reading until it has the whole state, not
  // trust one read.
  container.SetMaxBytesPerRead(7);
  EXPECT_EQ(copy->Component().setState(&container), kResultOk);
  EXPECT_EQ(NormalizedValues(*copy), NormalizedValues(*source));
}

TEST_F(Vst3ModuleTest, AVst2ChunkLoadsToTheSameParameters)
{
  // The VST2 module's program chunk: the framework's version header, then the same document.
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  // The same binary is also opened through its VST2 entry, so both formats come from one build.
  ModuleLibrary* vst2 = LoadedModule(PluginModulePath());
  ASSERT_TRUE(vst2);
  VstHost host;
  std::string error;
  const std::unique_ptr<EffectInstance> effect = EffectInstance::Create(vst2->FindEntry(), host, error);
  ASSERT_TRUE(effect) << error;
  // Program 5 plus two changed values makes the chunk differ from both the defaults and the bare
  // factory program.
  effect->SelectProgram(5);
  effect->SetParameter(0, 0.42f);
  effect->SetParameter(17, 1.0f);
  const std::vector<std::uint8_t> chunk = effect->GetChunk(EChunkKind::kProgram);
  ASSERT_FALSE(chunk.empty());

  EXPECT_EQ(plugin->SetState(chunk), kResultOk);
  // The comparison is done in float because VST2 parameters are floats, and the double VST3 value
  // narrowed to float must match exactly.
  for (int i = 0; i < kParameterCount; ++i)
    EXPECT_EQ(static_cast<float>(plugin->Controller().getParamNormalized(static_cast<Vst::ParamID>(i))),
              effect->GetParameter(i))
      << "parameter " << i;
}

TEST_F(Vst3ModuleTest, FactoryProgramListsLoadAsStates)
{
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  for (int program = 0; program < kProgramCount; ++program)
  {
    // Each factory program is given as a plain list of its values, and the values read back are
    // compared after mapping from normalized to plain, within 1e-9 to allow for that conversion.
    ASSERT_EQ(plugin->SetState(PlainListState(kProgramValues[program], kParameterCount)), kResultOk);
    for (int i = 0; i < kParameterCount; ++i)
      EXPECT_NEAR(plugin->Controller().normalizedParamToPlain(
                    static_cast<Vst::ParamID>(i), plugin->Controller().getParamNormalized(static_cast<Vst::ParamID>(i))),
                  kProgramValues[program][i], 1e-9)
        << "program " << program << ", parameter " << i;
  }
}

TEST_F(Vst3ModuleTest, UnreadableStatesAreRefusedAndThePreviousOneStays)
{
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  ChangeSomeParameters(*plugin);
  const std::vector<double> before = NormalizedValues(*plugin);
  const std::vector<std::uint8_t> good = plugin->GetState();

  struct Case
  {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The cases are an empty state, 17 bytes that cannot hold a full list, and a length that points
  // past the end in front of a 2-byte document.
  const Case cases[] = {
    {"empty", {}},
    {"a short list", std::vector<std::uint8_t>(17, 0x3F)},
    {"a length past the end and too few values", {0xFF, 0xFF, 0xFF, 0x7F, '{', '}'}},
  };
  for (const Case& c : cases)
  {
    // Each refusal must leave every normalized value exactly as it was before.
    EXPECT_NE(plugin->SetState(c.bytes), kResultOk) << c.what;
    EXPECT_EQ(NormalizedValues(*plugin), before) << c.what;
  }
  HostStream none;
  EXPECT_NE(plugin->Component().setState(nullptr), kResultOk);
  // After all the refusals the saved bytes still equal the state taken before them.
  EXPECT_EQ(plugin->GetState(), good);
}

// Nothing a host hands setState may crash the plug-in or leave a parameter outside its range.
TEST_F(Vst3ModuleTest, HostileStatesNeverHarm)
{
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  ChangeSomeParameters(*plugin);
  const std::vector<std::uint8_t> good = plugin->GetState();

  std::vector<std::vector<std::uint8_t>> states;
  // Adds every proper prefix of a valid state, from 0 bytes to size-1 bytes, so each possible
  // cut-off point is tried.
  for (std::size_t length = 0; length < good.size(); ++length)
    states.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
  // The fixed seed makes the 200 random states the same on every run, so a failure can be
  // reproduced.
  std::mt19937 random(5870);
  for (int i = 0; i < 200; ++i)
  {
    // Random lengths run from 0 to 599 bytes.
    std::vector<std::uint8_t> bytes(random() % 600);
    for (auto& byte : bytes)
      byte = static_cast<std::uint8_t>(random());
    states.push_back(bytes);
  }
  // The documents test overflowing and denormal numbers, null and nested wrong-shaped values, a
  // non-object top level, a lone quote and an integer past 64 bits.
  for (const char* text :
       {"{\"height\":1e999,\"params\":[{\"name\":\"Input Gain\",\"value\":1e308}],\"scale\":1e300,\"width\":-1e308}",
        "{\"height\":600,\"params\":[{\"name\":\"Output Gain\",\"value\":-1e308},{\"name\":\"EQ Mid Q\",\"value\":"
        "1e-320}],\"scale\":-1e300,\"width\":800}",
        "{\"height\":600,\"params\":[{\"name\":\"Comp. Ratio\",\"value\":null}],\"scale\":1,\"width\":800}",
        "{\"params\":{\"name\":7}}", "[1,2,3]", "{\"height\":600,\"params\":[[]],\"scale\":1,\"width\":800}", "\"",
        "{\"height\":600,\"params\":[{\"name\":\"Input pad\",\"value\":18446744073709551616}],\"scale\":1,\"width\":800}"})
    states.push_back(DocumentState(text));
  states.push_back({0x00, 0x00, 0x00, 0x80});
  states.push_back(std::vector<std::uint8_t>(24 * 8, 0xFF)); // 24 NaNs

  for (const auto& state : states)
  {
    // The result is not checked, because some of these states may be accepted; only the resulting
    // parameter range matters here.
    plugin->SetState(state);
    for (int i = 0; i < plugin->ParamCount(); ++i)
    {
      const double value = plugin->Controller().getParamNormalized(static_cast<Vst::ParamID>(i));
      // Written as a range test so that a NaN, which fails both comparisons, is also reported.
      ASSERT_TRUE(value >= 0.0 && value <= 1.0) << "parameter " << i << " after a state of " << state.size() << " bytes";
    }
  }
  // And it still works.
  EXPECT_EQ(plugin->SetState(good), kResultOk);
  EXPECT_EQ(plugin->GetState(), good);
}
