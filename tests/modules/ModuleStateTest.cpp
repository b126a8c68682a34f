/*
 * Checks that an effect instance's state survives a round trip. Program and bank chunks restore
 * every parameter and save back to identical bytes, and a restored instance renders identical
 * audio. A saved program file has the expected header fields and loads back. Programs carrying
 * another unique ID are refused, and malformed chunks still leave parameters in 0..1 and finite
 * output.
 */
#include "tests/modules/ModuleFixture.h"

#include "tools/vst2host/FileBytes.h"
#include "tools/vst2host/HostProgramFile.h"
#include "tools/vst2host/Renderer.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Reads parameters 0 to NumParams()-1 in order, so two of these vectors are equal only when every
// index holds exactly the same float.
std::vector<float> ParameterValues(EffectInstance& instance)
{
  std::vector<float> values;
  for (int i = 0; i < instance.NumParams(); ++i)
    values.push_back(instance.GetParameter(i));
  return values;
}

// Renders at the input's own sample rate with otherwise default settings; a failed render records
// a non-fatal failure with the error text and still returns output.
AudioBuffer Render(EffectInstance& instance, const AudioBuffer& input)
{
  RenderSettings settings;
  settings.sampleRate = input.sampleRate;
  AudioBuffer output;
  std::string error;
  EXPECT_TRUE(RenderThrough(instance, input, settings, output, error)) << error;
  return output;
}

std::string TempPath(const char* name)
{
  return (std::filesystem::temp_directory_path() / name).string();
}

// Joins the four bytes at pos, most significant first: 00 00 00 01 gives 1. The caller must keep
// pos + 3 inside the vector.
std::uint32_t BigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t pos)
{
  return static_cast<std::uint32_t>(bytes[pos]) << 24 | static_cast<std::uint32_t>(bytes[pos + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[pos + 2]) << 8 | bytes[pos + 3];
}
} // namespace

TEST_F(PluginModuleTest, ChunksRestoreEveryParameterIntoANewInstance)
{
  const std::unique_ptr<EffectInstance> source = NewInstance();
  ASSERT_TRUE(source);
  // A non-default program plus three edited parameters makes this state differ from a fresh
  // instance, so a restore that did nothing fails the comparison.
  source->SelectProgram(4);
  source->SetParameter(13, 0.3f);
  source->SetParameter(1, 1.0f);
  source->SetParameter(22, 1.0f);

  for (EChunkKind kind : {EChunkKind::kProgram, EChunkKind::kBank})
  {
    const std::vector<std::uint8_t> chunk = source->GetChunk(kind);
    ASSERT_FALSE(chunk.empty());
    const std::string text(chunk.begin(), chunk.end());
    EXPECT_NE(text.find("{\"height\":600,\"params\":[{\"name\":\"Input Gain\",\"value\":"), std::string::npos);

    const std::unique_ptr<EffectInstance> copy = NewInstance();
    ASSERT_TRUE(copy);
    // A fresh instance must take every parameter from the chunk, and saving it again must give the
    // same bytes, for both chunk kinds.
    copy->SetChunk(chunk, kind);
    EXPECT_EQ(ParameterValues(*copy), ParameterValues(*source)) << static_cast<int>(kind);
    EXPECT_EQ(copy->GetChunk(kind), chunk) << static_cast<int>(kind);
  }
}

TEST_F(PluginModuleTest, RestoredInstanceSoundsTheSame)
{
  const std::unique_ptr<EffectInstance> source = NewInstance();
  ASSERT_TRUE(source);
  source->SelectProgram(1);
  source->SetParameter(0, 0.6f);
  source->SetParameter(5, 1.0f);
  const std::vector<std::uint8_t> chunk = source->GetChunk(EChunkKind::kProgram);

  const std::unique_ptr<EffectInstance> copy = NewInstance();
  ASSERT_TRUE(copy);
  copy->SetChunk(chunk, EChunkKind::kProgram);

  const AudioBuffer input = MakeBassInput(48000, 2, 0.25);
  // EXPECT_EQ on the channel vectors compares every sample exactly, so the restored program must
  // produce bit-identical audio.
  const AudioBuffer fromSource = Render(*source, input);
  const AudioBuffer fromCopy = Render(*copy, input);
  EXPECT_EQ(fromCopy.channels, fromSource.channels);
}

TEST_F(PluginModuleTest, ProgramFileSavedThenLoadedRestoresTheProgram)
{
  const std::string path = TempPath("vq_module_test_program.fxp");
  const std::unique_ptr<EffectInstance> source = NewInstance();
  ASSERT_TRUE(source);
  source->SelectProgram(6);
  source->SetParameter(11, 0.8f);
  std::string error;
  ASSERT_TRUE(SaveProgramFile(*source, path, error)) << error;

  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes, kMaxFxProgramBytes, error)) << error;
  // More than 60 bytes means at least one byte of chunk data follows the 60-byte header.
  ASSERT_GT(bytes.size(), 60u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "CcnK");
  // The size at offset 4 counts everything after the first eight bytes; the one at offset 56
  // counts the chunk data after the header.
  EXPECT_EQ(BigEndianAt(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "FPCh");
  EXPECT_EQ(BigEndianAt(bytes, 12), 1u);
  EXPECT_EQ(BigEndianAt(bytes, 16), 0x704B5673u);
  EXPECT_EQ(BigEndianAt(bytes, 20), 10001u);
  // Read as a null-terminated string from offset 28: 23 characters including the trailing space,
  // the most a program name holds.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 28)), "THE PICKUP OF THE DUCK ");
  EXPECT_EQ(BigEndianAt(bytes, 56), bytes.size() - 60);

  const std::unique_ptr<EffectInstance> loaded = NewInstance();
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(LoadProgramFile(*loaded, path, error)) << error;
  EXPECT_EQ(ParameterValues(*loaded), ParameterValues(*source));
  EXPECT_EQ(loaded->CurrentProgramName(), "THE PICKUP OF THE DUCK ");
  // A fatal ASSERT above returns early, so on failure the file stays in the temporary directory.
  std::filesystem::remove(path);
}

TEST_F(PluginModuleTest, ProgramsOfAnotherPluginAreDeclined)
{
  const std::unique_ptr<EffectInstance> instance = NewInstance();
  ASSERT_TRUE(instance);
  VstPatchChunkInfo ours{};
  ours.version = 1;
  ours.pluginUniqueID = 0x704B5673;
  ours.pluginVersion = 10001;
  VstPatchChunkInfo theirs = ours;
  theirs.pluginUniqueID = 0x41424344;
  // Identical patch info is accepted with 1; changing only the unique ID gets -1.
  EXPECT_EQ(instance->Dispatch(effBeginLoadProgram, 0, 0, &ours), 1);
  EXPECT_EQ(instance->Dispatch(effBeginLoadProgram, 0, 0, &theirs), -1);

  // A program captured from this very instance, relabelled with the foreign ID, must be refused
  // and leave every parameter untouched.
  FxProgram program = CaptureProgram(*instance);
  program.fxID = theirs.pluginUniqueID;
  const std::vector<float> before = ParameterValues(*instance);
  std::string error;
  EXPECT_FALSE(ApplyProgram(*instance, program, error));
  EXPECT_EQ(ParameterValues(*instance), before);
}

TEST_F(PluginModuleTest, MalformedChunksLeaveAWorkingInstance)
{
  const std::unique_ptr<EffectInstance> reference = NewInstance();
  ASSERT_TRUE(reference);
  const std::vector<std::uint8_t> valid = reference->GetChunk(EChunkKind::kProgram);
  // Each step advances a 32-bit linear congruential generator from seed 99 and keeps its top eight
  // bits, so the noise is the same on every run.
  std::vector<std::uint8_t> noise(700);
  std::uint32_t seed = 99;
  for (std::uint8_t& byte : noise)
  {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  // The truncated copy and the 12-byte prefix below both need the valid chunk to be at least 20
  // bytes long.
  std::vector<std::uint8_t> unterminatedJson = valid;
  unterminatedJson.resize(valid.size() - 20);
  std::vector<std::uint8_t> hugeLength = valid;
  for (std::size_t i = 0; i < 4 && i < hugeLength.size(); ++i)
    hugeLength[hugeLength.size() / 2 + i] = 0x7F;

  const std::vector<std::vector<std::uint8_t>> chunks = {
    {}, {1, 2, 3}, std::vector<std::uint8_t>(valid.begin(), valid.begin() + 12), unterminatedJson, hugeLength, noise,
  };
  const AudioBuffer input = MakeBassInput(48000, 2, 0.05);
  for (std::size_t i = 0; i < chunks.size(); ++i)
  {
    // Each case gets a fresh instance; whatever SetChunk makes of the bytes, parameters must stay
    // in 0..1 and rendering must give only finite samples.
    const std::unique_ptr<EffectInstance> instance = NewInstance();
    ASSERT_TRUE(instance);
    instance->SetChunk(chunks[i], EChunkKind::kProgram);
    for (float value : ParameterValues(*instance))
      EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << "chunk " << i;
    const AudioBuffer output = Render(*instance, input);
    for (const std::vector<double>& channel : output.channels)
      for (double sample : channel)
        ASSERT_TRUE(std::isfinite(sample)) << "chunk " << i;
  }
}
