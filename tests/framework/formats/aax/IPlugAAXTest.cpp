/*
 * Tests the AAX wrapper around a plug-in: instance creation through the MakePlug factory,
 * initialisation with sample rate and block size, and choosing a channel configuration from stem
 * formats. It also covers rendering float audio through the double-precision ProcessBlock,
 * parameter access by normalised value, state chunks, component description, host assertion
 * reports and GUI creation. TestPlug multiplies its input by the Gain parameter, initially 2, and
 * records block sizes, reset sample rates and parameter changes. The global gMake makes the
 * factory return a plug, return null or throw.
 */
#include "framework/core/FourCC.h"
#include "framework/formats/aax/AAXHostServices.h"
#include "framework/formats/aax/AAX_CEffectGUI_IPLUG.h"
#include "framework/formats/aax/AAX_CIPlugParameters.h"
#include "framework/formats/aax/IPlugAAX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
Config TestConfig()
{
  Config config;
  config.nParams = 2;
  config.nPresets = 1;
  config.channelIOStr = "1-1 2-2";
  config.pluginName = "Test";
  config.mfrName = "Maker";
  config.uniqueID = FourCC("tEsT");
  config.plugDoesChunks = true;
  return config;
}

// Doubles its input and records what the wrapper did to it.
class TestPlug : public IPlugAAX
{
public:
  explicit TestPlug(const InstanceInfo& info) : IPlugAAX(info, TestConfig())
  {
    GetParam(0)->InitDouble("Gain", 2.0, 0.0, 4.0, 0.01);
    GetParam(1)->InitBool("Switch", false);
  }

  void ProcessBlock(double** inputs, double** outputs, int nFrames) override
  {
    blocks.push_back(nFrames);
    // Only the connected output channels are written, so the loop width follows whichever
    // configuration the stem formats chose.
    const int nChannels = NChannelsConnected(kOutput);
    for (int c = 0; c < nChannels; ++c)
      for (int i = 0; i < nFrames; ++i)
        outputs[c][i] = GetParam(0)->Value() * inputs[c][i];
  }
  void OnReset() override { resets.push_back(GetSampleRate()); }
  void OnParamChange(int paramIdx) override { changes.push_back(paramIdx); }

  std::vector<int> blocks;
  std::vector<double> resets;
  std::vector<int> changes;
};

// What MakePlug does in this test: make a TestPlug, return null, or throw.
enum class EMake
{
  Plug,
  Null,
  Throw,
};
// Read by MakePlug on each call; CreatedPlug sets it back to Plug before creating.
EMake gMake = EMake::Plug;
} // namespace

// IPlugAAX::Create makes its instance through this function, which is why the Null and Throw cases
// below change what Create returns.
IPlugAAX* MakePlug(const InstanceInfo& info)
{
  switch (gMake)
  {
  case EMake::Null:
    return nullptr;
  case EMake::Throw:
    throw std::runtime_error("construction refused");
  default:
    return new TestPlug(info);
  }
}

namespace
{
// Create hands out the object as AAX_IACFUnknown. Casting to AAX_IEffectParameters first and only
// then down to TestPlug lets each static_cast adjust the pointer along the inheritance path. The
// unique_ptr then owns the instance.
std::unique_ptr<TestPlug> CreatedPlug()
{
  gMake = EMake::Plug;
  AAX_IACFUnknown* object = IPlugAAX::Create();
  return std::unique_ptr<TestPlug>(static_cast<TestPlug*>(static_cast<AAX_IEffectParameters*>(object)));
}

TEST(IPlugAAXTest, CreateHandsOutTheEffectParametersOfANewInstanceOrNull)
{
  const std::unique_ptr<TestPlug> plug = CreatedPlug();
  ASSERT_TRUE(plug);
  std::int32_t count = 0;
  EXPECT_EQ(plug->GetNumberOfParameters(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 2);

  for (EMake make : {EMake::Null, EMake::Throw})
  {
    gMake = make;
    // A null factory result and a thrown exception both come back from Create as nullptr.
    EXPECT_EQ(IPlugAAX::Create(), nullptr);
  }
  gMake = EMake::Plug;
}

TEST(IPlugAAXTest, EffectInitHandsOverTheParametersOnceAndResetsEveryTime)
{
  const std::unique_ptr<TestPlug> plug = CreatedPlug();
  EXPECT_EQ(plug->EffectInit(48000.0, 512), AAX_SUCCESS);
  // The first EffectInit reports each parameter once through OnParamChange, and the second does
  // not repeat them. OnReset runs on both calls with the new rate.
  EXPECT_EQ(plug->changes, (std::vector<int>{0, 1}));
  EXPECT_EQ(plug->GetBlockSize(), 512);
  EXPECT_EQ(plug->EffectInit(96000.0, 64), AAX_SUCCESS);
  EXPECT_EQ(plug->changes, (std::vector<int>{0, 1}));
  EXPECT_EQ(plug->resets, (std::vector<double>{48000.0, 96000.0}));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Zero, negative, below 1, very large, NaN and infinite rates are all refused. No reset or rate
  // change follows, so the rate stays at 96000.
  const double badRates[] = {0.0, -44100.0, 0.5, 2.0e7, nan, std::numeric_limits<double>::infinity()};
  for (double rate : badRates)
    EXPECT_EQ(plug->EffectInit(rate, 512), AAX_ERROR_INVALID_ARGUMENT) << rate;
  // A block size of 0 is refused too.
  EXPECT_EQ(plug->EffectInit(44100.0, 0), AAX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(plug->resets.size(), 2u);
  EXPECT_EQ(plug->GetSampleRate(), 96000.0);
}

TEST(IPlugAAXTest, StemFormatsChooseOneOfTheConfigurations)
{
  const std::unique_ptr<TestPlug> plug = CreatedPlug();
  struct Case
  {
    AAX_EStemFormat input, output;
    AAX_Result result;
    int connected; // output channels connected afterwards
  };
  // Mono to mono and stereo to stereo match the 1-1 and 2-2 configurations. Other pairs are
  // refused and leave the previous connection in place.
  const Case cases[] = {
    {AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_SUCCESS, 1},
    {AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo, AAX_ERROR_INVALID_ARGUMENT, 1},
    {AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo, AAX_SUCCESS, 2},
    {AAX_eStemFormat_5_1, AAX_eStemFormat_5_1, AAX_ERROR_INVALID_ARGUMENT, 2},
    {AAX_eStemFormat_None, AAX_eStemFormat_None, AAX_ERROR_INVALID_ARGUMENT, 2},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(plug->SetStemFormats(c.input, c.output), c.result) << std::hex << c.input << " " << c.output;
    EXPECT_EQ(plug->NChannelsConnected(kOutput), c.connected);
  }
}

TEST(IPlugAAXTest, AudioReachesProcessBlockInSlicesAndComesBackAsFloat)
{
  const std::unique_ptr<TestPlug> plug = CreatedPlug();
  plug->EffectInit(44100.0, 20000);
  plug->SetStemFormats(AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
  // Two full slices and a 100-frame remainder, so ProcessBlock sees kMaxSliceFrames twice and then
  // 100.
  const int frames = 2 * IPlugAAX::kMaxSliceFrames + 100;
  std::vector<float> left(frames), right(frames), outLeft(frames, 9.f), outRight(frames, 9.f);
  for (int i = 0; i < frames; ++i)
  {
    // The small per-sample offset makes left samples differ within a slice, so a slice placed at
    // the wrong position would change the output. Outputs start at 9 so that an unwritten sample
    // shows.
    left[static_cast<std::size_t>(i)] = 0.25f + 1e-7f * static_cast<float>(i % 100);
    right[static_cast<std::size_t>(i)] = -0.5f;
  }
  const float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  plug->RenderAudio(inputs, outputs, frames);

  EXPECT_EQ(plug->blocks, (std::vector<int>{IPlugAAX::kMaxSliceFrames, IPlugAAX::kMaxSliceFrames, 100}));
  for (std::size_t i = 0; i < left.size(); ++i)
  {
    // Each float sample is doubled in double precision and converted back to float, which the
    // expected value repeats exactly.
    ASSERT_EQ(outLeft[i], static_cast<float>(2.0 * left[i])) << i;
    ASSERT_EQ(outRight[i], -1.f) << i;
  }

  // A missing input buffer reads as silence; a missing output buffer is left alone.
  const float* silentRight[] = {left.data(), nullptr};
  float* onlyLeft[] = {outLeft.data(), nullptr};
  // The null right input reads as silence and the null right output is skipped, so only the left
  // output is written: 2 * 0.25 = 0.5.
  plug->RenderAudio(silentRight, onlyLeft, 10);
  EXPECT_EQ(outLeft[0], 0.5f);
  // A null input array reads every channel as silence, so both outputs become 0.
  plug->RenderAudio(nullptr, outputs, 10);
  EXPECT_EQ(outLeft[0], 0.f);
  EXPECT_EQ(outRight[0], 0.f);
  plug->blocks.clear();
  plug->RenderAudio(inputs, outputs, 0);
  // Zero and negative frame counts reach ProcessBlock no times.
  plug->RenderAudio(inputs, outputs, -5);
  EXPECT_TRUE(plug->blocks.empty());
}

TEST(IPlugAAXTest, MonoRendersOneChannel)
{
  const std::unique_ptr<TestPlug> plug = CreatedPlug();
  plug->EffectInit(44100.0, 64);
  ASSERT_EQ(plug->SetStemFormats(AAX_eStemFormat_Mono, AAX_eStemFormat_Mono), AAX_SUCCESS);
  float in[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  float out[4] = {};
  const float* inputs[] = {in};
  float* outputs[] = {out};
  plug->RenderAudio(inputs, outputs, 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(out[i], static_cast<float>(2.0 * in[i]));
}

TEST(IPlugAAXTest, ParametersGoThroughTheFrameworkWithTheHostAsSource)
{
  const std::unique_ptr<TestPlug> plug = CreatedPlug();
  // Normalised 0.75 of the linear range 0..4 is 3.0, and reading it back gives 0.75.
  EXPECT_EQ(plug->SetParameterNormalizedValue(0, 0.75), AAX_SUCCESS);
  EXPECT_EQ(plug->GetParam(0)->Value(), 3.0);
  double value = -1.0;
  EXPECT_EQ(plug->GetParameterNormalizedValue(0, &value), AAX_SUCCESS);
  EXPECT_EQ(value, 0.75);
  EXPECT_EQ(plug->changes, (std::vector<int>{0}));

  // Indices -1 and 2 lie outside the two parameters, and the int32 maximum checks that a large
  // index is refused as well.
  for (std::int32_t bad : {-1, 2, std::numeric_limits<std::int32_t>::max()})
  {
    EXPECT_EQ(plug->SetParameterNormalizedValue(bad, 0.5), AAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(plug->GetParameterNormalizedValue(bad, &value), AAX_ERROR_INVALID_ARGUMENT);
  }
  EXPECT_EQ(plug->GetParameterNormalizedValue(0, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(plug->GetNumberOfParameters(nullptr), AAX_ERROR_NULL_OBJECT);
  // Values outside 0..1 and NaN end within the range.
  plug->SetParameterNormalizedValue(0, 7.0);
  // Normalised 7.0 clamps to the top of the range, 4.0.
  EXPECT_EQ(plug->GetParam(0)->Value(), 4.0);
  plug->SetParameterNormalizedValue(0, std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isfinite(plug->GetParam(0)->Value()));
}

TEST(IPlugAAXTest, TheChunkIsThePlugInsStateWithoutFraming)
{
  const std::unique_ptr<TestPlug> source = CreatedPlug();
  source->SetParameterNormalizedValue(0, 0.25);
  source->SetParameterNormalizedValue(1, 1.0);

  std::uint32_t size = 0;
  ASSERT_EQ(source->GetChunkSize(&size), AAX_SUCCESS);
  IByteChunk expected;
  source->SerializeState(expected);
  // The chunk is exactly what SerializeState writes, with no extra header, so the sizes match.
  ASSERT_EQ(size, static_cast<std::uint32_t>(expected.Size()));
  std::vector<std::uint8_t> chunk(size);
  ASSERT_EQ(source->GetChunk(chunk.data(), size), AAX_SUCCESS);
  EXPECT_EQ(0, std::memcmp(chunk.data(), expected.GetData(), size));
  // A buffer one byte short is refused.
  EXPECT_EQ(source->GetChunk(chunk.data(), size - 1), AAX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(source->GetChunk(nullptr, size), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(source->GetChunkSize(nullptr), AAX_ERROR_NULL_OBJECT);

  const std::unique_ptr<TestPlug> target = CreatedPlug();
  ASSERT_EQ(target->SetChunk(chunk.data(), size), AAX_SUCCESS);
  // Gain at 0.25 normalised of 0..4 is 1.0, and the switch set to 1.0 comes across too.
  EXPECT_EQ(target->GetParam(0)->Value(), 1.0);
  EXPECT_EQ(target->GetParam(1)->Value(), 1.0);

  // Bad chunks are refused, or read as far as they go and never past their end: a value the
  // chunk does not hold reads as 0.
  EXPECT_EQ(target->SetChunk(nullptr, 16), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(target->SetChunk(chunk.data(), 0), AAX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(target->GetParam(0)->Value(), 1.0);
  // Three bytes cannot hold the first double, yet the call succeeds and the gain reads as 0.
  EXPECT_EQ(target->SetChunk(chunk.data(), 3), AAX_SUCCESS);
  EXPECT_EQ(target->GetParam(0)->Value(), 0.0);
}

TEST(IPlugAAXTest, StaticDescribeAddsOneComponentOrReportsTheDescriptorsError)
{
  struct Descriptor : AAX_IEffectDescriptor
  {
    AAX_Result AddName(const char*) override { return AAX_SUCCESS; }
    AAX_Result AddCategory(std::uint32_t) override { return AAX_SUCCESS; }
    AAX_Result AddProcPtr(AAX_CreateObjectProc, AAX_CProcPtrID) override { return AAX_SUCCESS; }
    // Records each setup it receives and returns the stored result, so a test can make the
    // descriptor fail.
    AAX_Result AddComponent(const AAX_SIPlugSetupInfo& setup) override
    {
      components.push_back(setup);
      return result;
    }
    std::vector<AAX_SIPlugSetupInfo> components;
    AAX_Result result = AAX_SUCCESS;
  };

  Descriptor descriptor;
  AAX_SIPlugSetupInfo setup;
  setup.mInputStemFormat = AAX_eStemFormat_Stereo;
  setup.mPluginID = FourCC("EFN2");
  EXPECT_EQ(AAX_CIPlugParameters::StaticDescribe(&descriptor, setup), AAX_SUCCESS);
  ASSERT_EQ(descriptor.components.size(), 1u);
  EXPECT_EQ(descriptor.components[0].mInputStemFormat, AAX_eStemFormat_Stereo);
  EXPECT_EQ(descriptor.components[0].mPluginID, static_cast<AAX_CTypeID>(FourCC("EFN2")));

  // Any non-success code from AddComponent is returned unchanged by StaticDescribe.
  descriptor.result = -20001;
  EXPECT_EQ(AAX_CIPlugParameters::StaticDescribe(&descriptor, setup), -20001);
  EXPECT_EQ(AAX_CIPlugParameters::StaticDescribe(nullptr, setup), AAX_ERROR_NULL_OBJECT);
}

TEST(IPlugAAXTest, TheSetupRecordStartsWithoutAudioMidiMetersOrIDs)
{
  const AAX_SIPlugSetupInfo setup;
  EXPECT_EQ(setup.mInputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(setup.mOutputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(setup.mSideChainStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(setup.mHybridInputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(setup.mHybridOutputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(setup.mNumAuxOutputStems, 0);
  EXPECT_EQ(setup.mNumMeters, 0);
  EXPECT_FALSE(setup.mNeedsInputMIDI);
  EXPECT_FALSE(setup.mNeedsOutputMIDI);
  EXPECT_FALSE(setup.mNeedsGlobalMIDI);
  EXPECT_EQ(setup.mNumAdditionalInputMIDINodes, 0);
  EXPECT_EQ(setup.mPluginID, 0u);
}

TEST(IPlugAAXTest, AssertionReportsReachOnlyAConnectedHost)
{
  struct Services : AAX_IHostServices
  {
    AAX_Result HandleAssertFailure(const char* file, std::int32_t line, const char* note, std::int32_t flags) override
    {
      reports.push_back(std::string(file) + ":" + std::to_string(line) + " " + note + " " + std::to_string(flags));
      return AAX_SUCCESS;
    }
    std::vector<std::string> reports;
  };

  // With no host services set, a report goes nowhere and still returns success.
  EXPECT_EQ(AAX_CHostServices::HandleAssertFailure("a.cpp", 1, "x", 1), AAX_SUCCESS);
  Services services;
  AAX_CHostServices::Set(&services);
  AAX_CHostServices::HandleAssertFailure("b.cpp", 12, "err == AAX_SUCCESS", 1);
  AAX_CHostServices::Set(nullptr);
  // Set(nullptr) disconnects the services, so only the middle report is recorded, formatted as
  // file:line, then the note, then the flags.
  AAX_CHostServices::HandleAssertFailure("c.cpp", 3, "y", 1);
  EXPECT_EQ(services.reports, (std::vector<std::string>{"b.cpp:12 err == AAX_SUCCESS 1"}));
}

TEST(IPlugAAXTest, TheGuiCreationFunctionMakesAGuiObject)
{
  const std::unique_ptr<AAX_IACFUnknown> gui(AAX_CEffectGUI_IPLUG::Create());
  ASSERT_TRUE(gui);
  // Create returns the GUI as AAX_IACFUnknown; the dynamic_cast checks that it is also an
  // AAX_IEffectGUI.
  EXPECT_NE(dynamic_cast<AAX_IEffectGUI*>(gui.get()), nullptr);
}
} // namespace
