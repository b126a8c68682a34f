// The built AAX module, loaded as a host loads it and driven through its exports: registration
// into a recording collection, and instances made by the creation functions it registered.

#include "dsp/ChannelStrip.h"
#include "framework/formats/aax/AAXModule.h"
#include "tests/modules/EngineHandOver.h"
#include "tests/modules/ModuleFixture.h"
#include "tests/modules/PresetTable.h"
#include "tests/modules/aax/RecordingCollection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Parameter names in table order: entry i names column i of kProgramValues, and StateOfProgram
// writes it as the name beside each value.
const char* const kParamNames[kParameterCount] = {
  "Input Gain", "Input pad", "Phase Rev.", "Drive Level", "Drive Dry/Wet", "Drive Enable",
  "Bass Boost", "Hi Pass Freq", "Low Pass Freq", "Transient", "EQ Low Freq.", "EQ Low Gain",
  "EQ Mid Freq.", "EQ Mid Gain", "EQ Mid Q", "EQ High Freq.", "EQ High Gain", "EQ Enable",
  "Comp. Thresh.", "Comp. Ratio", "Comp. Out Gain", "Comp. Dry/Wet", "Comp. Enable", "Output Gain",
};

// Resolves an export by name and casts it to the expected function type; SetUp asserts that the
// three it needs are non-null.
template <typename Proc>
Proc Export(ModuleLibrary& module, const char* name)
{
  return reinterpret_cast<Proc>(module.FindSymbol(name));
}

// Each test gets a freshly loaded module started with mServices, so any assertion reports raised
// during the test collect in mServices.mReports.
class AAXModuleTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    mModule = LoadedModule(VQ_AAX_MODULE);
    ASSERT_TRUE(mModule);
    mStartup = Export<ACFStartupProc>(*mModule, "ACFStartup");
    mShutdown = Export<ACFShutdownProc>(*mModule, "ACFShutdown");
    mRegister = Export<ACFRegisterPluginProc>(*mModule, "ACFRegisterPlugin");
    ASSERT_TRUE(mStartup && mShutdown && mRegister);
    // Started before any test registers, so reports from registration reach mServices.
    mStartup(&mServices);
  }
  void TearDown() override
  {
    // Shutdown runs only when the export was found.
    if (mShutdown)
      mShutdown();
  }

  // The effect-parameters object of a new instance, made as the host makes it.
  std::unique_ptr<AAX_IEffectParameters> NewInstance()
  {
    RecordingCollection collection;
    EXPECT_EQ(mRegister(&collection), AAX_SUCCESS);
    // Registration runs afresh for every instance, and the collection is destroyed on return; only
    // the creation function pointer outlives it.
    const AAX_CreateObjectProc create = collection.mRecord.Proc(kAAX_ProcPtrID_Create_EffectParameters);
    EXPECT_TRUE(create);
    // The host knows which kind of object the function under this ID makes.
    return std::unique_ptr<AAX_IEffectParameters>(create ? static_cast<AAX_IEffectParameters*>(create()) : nullptr);
  }

  ModuleLibrary* mModule = nullptr;
  ACFStartupProc mStartup = nullptr;
  ACFShutdownProc mShutdown = nullptr;
  ACFRegisterPluginProc mRegister = nullptr;
  RecordingHostServices mServices;
};

// The calls must come in exact order: one descriptor, then name, package name, category, one
// component per configuration, both creation functions, the effect, and finally the manufacturer
// and package version.
TEST_F(AAXModuleTest, RegistrationDescribesBothConfigurationsAndBothCreationFunctions)
{
  RecordingCollection collection;
  EXPECT_EQ(mRegister(&collection), AAX_SUCCESS);
  const std::vector<std::string> expected = {
    "NewDescriptor",
    "AddName VardelQ5870",
    "AddPackageName VardelQ5870",
    "AddCategory 0",
    "AddComponent 0x00000001 0x00000001 EFN1 EFA1",
    "AddComponent 0x00010002 0x00010002 EFN2 EFA2",
    "AddProcPtr 0",
    "AddProcPtr 1",
    "AddEffect com.vardel.aax.VardelQ5870",
    "SetManufacturerName Vardel",
    "SetPackageVersion 0x00010001",
  };
  // RecordingCollection returns -1 from AddPackageName, SetManufacturerName and SetPackageVersion,
  // so a success result with no reports shows that registration ignores those results.
  EXPECT_EQ(collection.mRecord.calls, expected);
  EXPECT_TRUE(mServices.mReports.empty());
  // The effect is added with the descriptor the collection made.
  EXPECT_NE(collection.mAddedDescriptor, nullptr);

  // Asserted first so the loop covers exactly two components, which must share the same IDs and
  // flags.
  ASSERT_EQ(collection.mRecord.components.size(), 2u);
  for (const AAX_SIPlugSetupInfo& setup : collection.mRecord.components)
  {
    EXPECT_EQ(TypeIDText(setup.mManufacturerID), "VrDl");
    EXPECT_EQ(TypeIDText(setup.mProductID), "pKVs");
    EXPECT_TRUE(setup.mCanBypass);
    EXPECT_TRUE(setup.mNeedsTransport);
    EXPECT_FALSE(setup.mNeedsInputMIDI);
    EXPECT_FALSE(setup.mNeedsOutputMIDI);
    EXPECT_FALSE(setup.mNeedsGlobalMIDI);
    EXPECT_EQ(setup.mNumAuxOutputStems, 0);
    EXPECT_EQ(setup.mSideChainStemFormat, AAX_eStemFormat_None);
    EXPECT_EQ(setup.mLatency, 0);
  }
  // Found by ID rather than position; streaming id names the missing one on failure.
  for (AAX_CProcPtrID id : {kAAX_ProcPtrID_Create_EffectParameters, kAAX_ProcPtrID_Create_EffectGUI})
    EXPECT_NE(collection.mRecord.Proc(id), nullptr) << id;
}

TEST_F(AAXModuleTest, NoDescriptorGivesTheNullObjectErrorAndNoOtherCall)
{
  RecordingCollection collection;
  // With no descriptor, registration stops at once: only the attempt is recorded and no report is
  // made. A null collection yields the same code.
  collection.mMakesDescriptors = false;
  EXPECT_EQ(mRegister(&collection), -20004);
  EXPECT_EQ(collection.mRecord.calls, (std::vector<std::string>{"NewDescriptor"}));
  EXPECT_TRUE(mServices.mReports.empty());
  EXPECT_EQ(mRegister(nullptr), -20004);
}

TEST_F(AAXModuleTest, AFailingNameStillDescribesEverythingButAddsNoEffect)
{
  RecordingCollection collection;
  // Only the name fails. Every later step still runs except adding the effect.
  collection.mAddNameResult = -20001;
  EXPECT_NE(mRegister(&collection), AAX_SUCCESS);
  const std::vector<std::string> expected = {
    "NewDescriptor",
    "AddName VardelQ5870",
    "AddPackageName VardelQ5870",
    "AddCategory 0",
    "AddComponent 0x00000001 0x00000001 EFN1 EFA1",
    "AddComponent 0x00010002 0x00010002 EFN2 EFA2",
    "AddProcPtr 0",
    "AddProcPtr 1",
    "SetManufacturerName Vardel",
    "SetPackageVersion 0x00010001",
  };
  EXPECT_EQ(collection.mRecord.calls, expected);
  // After each configuration and before the effect would be added.
  EXPECT_EQ(mServices.mReports, std::vector<std::string>(3, "err == AAX_SUCCESS 1"));
}

TEST_F(AAXModuleTest, AFailingAddEffectIsReportedAndReturned)
{
  RecordingCollection collection;
  // The AddEffect failure code is returned unchanged and reported once. The package-level calls
  // after AddEffect still run, so SetPackageVersion remains the last call.
  collection.mAddEffectResult = -20010;
  EXPECT_EQ(mRegister(&collection), -20010);
  EXPECT_EQ(mServices.mReports, (std::vector<std::string>{"err == AAX_SUCCESS 1"}));
  EXPECT_EQ(collection.mRecord.calls.back(), "SetPackageVersion 0x00010001");
}

TEST_F(AAXModuleTest, TheOtherExportsAnswerSafely)
{
  // Every name in kAAXModuleExports must resolve, not only the three that SetUp uses.
  for (const char* name : kAAXModuleExports)
    EXPECT_NE(mModule->FindSymbol(name), nullptr) << name;

  const auto version = Export<ACFGetSDKVersionProc>(*mModule, "ACFGetSDKVersion");
  std::uint64_t sdkVersion = 0;
  EXPECT_EQ(version(&sdkVersion), AAX_SUCCESS);
  EXPECT_EQ(sdkVersion, kAAXStandInSDKVersion);
  // A null output pointer is refused.
  EXPECT_EQ(version(nullptr), AAX_ERROR_NULL_OBJECT);

  // Starts non-null so the test sees the export clear it.
  void* object = &sdkVersion;
  EXPECT_EQ(Export<ACFGetClassFactoryProc>(*mModule, "ACFGetClassFactory")(nullptr, nullptr, &object),
            AAX_ERROR_UNIMPLEMENTED);
  EXPECT_EQ(object, nullptr);
  object = &sdkVersion;
  EXPECT_EQ(Export<ACFRegisterComponentProc>(*mModule, "ACFRegisterComponent")(nullptr, 0, &object),
            AAX_ERROR_UNIMPLEMENTED);
  EXPECT_EQ(object, nullptr);
  // The module never claims that it may be unloaded while instances might live.
  EXPECT_NE(Export<ACFCanUnloadNowProc>(*mModule, "ACFCanUnloadNow")(), AAX_SUCCESS);
}

TEST_F(AAXModuleTest, TheGuiCreationFunctionMakesAnObject)
{
  RecordingCollection collection;
  ASSERT_EQ(mRegister(&collection), AAX_SUCCESS);
  const AAX_CreateObjectProc create = collection.mRecord.Proc(kAAX_ProcPtrID_Create_EffectGUI);
  ASSERT_TRUE(create);
  // Owned as AAX_IACFUnknown, the type the creation function returns, and released when the test
  // ends.
  const std::unique_ptr<AAX_IACFUnknown> gui(create());
  EXPECT_TRUE(gui);
}

// The plug-in's state document holding a program's values.
std::vector<std::uint8_t> StateOfProgram(int program)
{
  // The document is built by hand with params first and width, height and scale after it.
  std::string text = "{\"params\":[";
  for (int i = 0; i < kParameterCount; ++i)
  {
    char value[64];
    // %.17g prints enough digits for every double to read back unchanged, so the instance gets the
    // program's values exactly.
    std::snprintf(value, sizeof(value), "%.17g", kProgramValues[program][i]);
    text += std::string(i ? "," : "") + "{\"name\":\"" + kParamNames[i] + "\",\"value\":" + value + "}";
  }
  text += "],\"width\":800,\"height\":600,\"scale\":1.0}";
  const auto length = static_cast<std::uint32_t>(text.size());
  // A four-byte length, least significant byte first, then the text with no terminator: a 300-byte
  // text gives the prefix 2C 01 00 00.
  std::vector<std::uint8_t> chunk(4 + text.size());
  for (int i = 0; i < 4; ++i)
    chunk[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  std::memcpy(chunk.data() + 4, text.data(), text.size());
  return chunk;
}

// Queries the size first, then fills a buffer of that size; failures are recorded, but the buffer
// is returned anyway.
std::vector<std::uint8_t> ChunkOf(AAX_IEffectParameters& instance)
{
  std::uint32_t size = 0;
  EXPECT_EQ(instance.GetChunkSize(&size), AAX_SUCCESS);
  std::vector<std::uint8_t> chunk(size);
  EXPECT_EQ(instance.GetChunk(chunk.data(), size), AAX_SUCCESS);
  return chunk;
}

struct RenderCase
{
  int program;
  int channels;
  int blockFrames;
  int sampleRate;
};

// Appended to failure messages so a failing case names its settings.
std::string Describe(const RenderCase& c)
{
  return "program " + std::to_string(c.program) + ", " + std::to_string(c.channels) + " channel(s), blocks of " +
         std::to_string(c.blockFrames) + " at " + std::to_string(c.sampleRate) + " Hz";
}

// The input as the host hands it over: 32-bit samples.
std::vector<std::vector<float>> FloatChannels(const AudioBuffer& input)
{
  std::vector<std::vector<float>> channels;
  for (const std::vector<double>& channel : input.channels)
    channels.emplace_back(channel.begin(), channel.end());
  return channels;
}

// Passes the input to RenderAudio in blocks of blockFrames, pointing into the full buffers at each
// offset so the instance writes straight into output. The last block is shorter when frames is not
// a multiple: 1000 frames in blocks of 300 go as 300, 300, 300 and 100. input needs at least one
// channel, each as long as the first.
std::vector<std::vector<float>> RenderThroughInstance(AAX_IEffectParameters& instance,
                                                      const std::vector<std::vector<float>>& input, int blockFrames)
{
  std::vector<std::vector<float>> output(input.size(), std::vector<float>(input[0].size()));
  const std::size_t frames = input[0].size();
  for (std::size_t offset = 0; offset < frames; offset += static_cast<std::size_t>(blockFrames))
  {
    const auto n = static_cast<std::int32_t>(std::min(static_cast<std::size_t>(blockFrames), frames - offset));
    std::vector<const float*> in;
    std::vector<float*> out;
    for (std::size_t c = 0; c < input.size(); ++c)
    {
      in.push_back(input[c].data() + offset);
      out.push_back(output[c].data() + offset);
    }
    instance.RenderAudio(in.data(), out.data(), n);
  }
  return output;
}

// What the instance must put out: the engine alone, through the same history. The first effect
// initialisation hands over the defaults and then resets at the host's rate; the state hands over
// the program's values; then every host block goes to the engine in one call, in 32-bit samples
// on the way in and out.
std::vector<std::vector<float>> RenderWithEngine(const std::vector<std::vector<float>>& input, const RenderCase& c)
{
  // Follows the instance's history: defaults, then Reset at the host rate (as EffectInit does),
  // then the program's values (as SetChunk does). The block size never reaches the engine.
  auto engine = std::make_unique<ChannelStrip>();
  HandOverToEngine(*engine, kProgramValues[0]);
  engine->Reset(c.sampleRate);
  HandOverToEngine(*engine, kProgramValues[c.program]);

  std::vector<std::vector<float>> output(input.size(), std::vector<float>(input[0].size()));
  const std::size_t frames = input[0].size();
  const auto block = static_cast<std::size_t>(c.blockFrames);
  // Double buffers hold one block. Samples widen from float here and narrow back to float below.
  std::vector<double> left(block), right(block);
  for (std::size_t offset = 0; offset < frames; offset += block)
  {
    const std::size_t n = std::min(block, frames - offset);
    for (std::size_t i = 0; i < n; ++i)
    {
      left[i] = input[0][offset + i];
      // In mono the second buffer is zero-filled so it holds no stale data.
      right[i] = c.channels == 2 ? input[1][offset + i] : 0.0;
    }
    // In one-channel mode the engine reads only the first channel.
    double* channels[2] = {left.data(), c.channels == 2 ? right.data() : left.data()};
    // Set on every block, since each host block is one engine call.
    engine->SetNumChannels(c.channels);
    engine->Process(channels, static_cast<int>(n));
    for (int ch = 0; ch < c.channels; ++ch)
      for (std::size_t i = 0; i < n; ++i)
        output[static_cast<std::size_t>(ch)][offset + i] = static_cast<float>(channels[ch][i]);
  }
  return output;
}

TEST_F(AAXModuleTest, InstancesProcessLikeTheEngineBitForBit)
{
  // The cases mix programs, mono and stereo, block sizes that do and do not divide the input
  // evenly, and several sample rates.
  const RenderCase cases[] = {
    {0, 2, 512, 44100},
    {3, 2, 300, 48000},
    {5, 1, 1024, 44100},
    {7, 2, 10000, 96000},
    {2, 1, 64, 22050},
  };
  for (const RenderCase& c : cases)
  {
    // A fresh instance for each case, so no state carries over between cases.
    const std::unique_ptr<AAX_IEffectParameters> instance = NewInstance();
    ASSERT_TRUE(instance) << Describe(c);
    // Order matters: initialisation, then stem formats, then state, matching RenderWithEngine's
    // defaults, Reset and program hand-over.
    ASSERT_EQ(instance->EffectInit(c.sampleRate, c.blockFrames), AAX_SUCCESS) << Describe(c);
    const AAX_EStemFormat stem = c.channels == 2 ? AAX_eStemFormat_Stereo : AAX_eStemFormat_Mono;
    ASSERT_EQ(instance->SetStemFormats(stem, stem), AAX_SUCCESS) << Describe(c);
    const std::vector<std::uint8_t> state = StateOfProgram(c.program);
    ASSERT_EQ(instance->SetChunk(state.data(), static_cast<std::uint32_t>(state.size())), AAX_SUCCESS);

    // One float input feeds both paths, so any difference comes from processing alone.
    const std::vector<std::vector<float>> input = FloatChannels(MakeBassInput(c.sampleRate, c.channels));
    const auto expected = RenderWithEngine(input, c);
    const auto actual = RenderThroughInstance(*instance, input, c.blockFrames);
    for (int ch = 0; ch < c.channels; ++ch)
    {
      const auto& e = expected[static_cast<std::size_t>(ch)];
      const auto& a = actual[static_cast<std::size_t>(ch)];
      // Counts samples whose bit patterns differ; unlike ==, memcmp tells 0.0 from -0.0 and treats
      // identical NaNs as equal.
      std::size_t differing = 0;
      for (std::size_t i = 0; i < e.size(); ++i)
        differing += std::memcmp(&e[i], &a[i], sizeof(float)) != 0 ? 1 : 0;
      EXPECT_EQ(differing, 0u) << Describe(c) << ", channel " << ch;
    }
  }
}

TEST_F(AAXModuleTest, StateRoundTripsThroughANewInstance)
{
  const std::unique_ptr<AAX_IEffectParameters> source = NewInstance();
  ASSERT_TRUE(source);
  const std::vector<std::uint8_t> program = StateOfProgram(4);
  ASSERT_EQ(source->SetChunk(program.data(), static_cast<std::uint32_t>(program.size())), AAX_SUCCESS);
  // Changed after loading program 4, so the chunk must carry the current values, not only what
  // SetChunk was given.
  source->SetParameterNormalizedValue(13, 0.3);
  source->SetParameterNormalizedValue(1, 1.0);
  const std::vector<std::uint8_t> chunk = ChunkOf(*source);
  ASSERT_GT(chunk.size(), 4u);
  // Nothing around the plug-in's state: its length, then the document.
  const std::string text(chunk.begin() + 4, chunk.end());
  // rfind at position 0 checks only the prefix. The expected document puts height before params,
  // unlike the one StateOfProgram builds, so the instance writes its own document rather than
  // echoing its input.
  EXPECT_EQ(text.rfind("{\"height\":600,\"params\":[{\"name\":\"Input Gain\",\"value\":", 0), 0u) << text;
  std::uint32_t length = 0;
  std::memcpy(&length, chunk.data(), 4);
  // The prefix counts exactly the bytes that follow it.
  EXPECT_EQ(length, chunk.size() - 4);

  const std::unique_ptr<AAX_IEffectParameters> target = NewInstance();
  ASSERT_TRUE(target);
  ASSERT_EQ(target->SetChunk(chunk.data(), static_cast<std::uint32_t>(chunk.size())), AAX_SUCCESS);
  // Byte-for-byte equal, so loading and then saving again changes nothing.
  EXPECT_EQ(ChunkOf(*target), chunk);
  for (std::int32_t i = 0; i < kParameterCount; ++i)
  {
    // Different starting values, so a call that writes nothing cannot pass as equal.
    double a = -1.0, b = -2.0;
    source->GetParameterNormalizedValue(i, &a);
    target->GetParameterNormalizedValue(i, &b);
    EXPECT_EQ(a, b) << kParamNames[i];
  }

  // Both now sound the same.
  const std::vector<std::vector<float>> input = FloatChannels(MakeBassInput(48000, 2));
  for (AAX_IEffectParameters* instance : {source.get(), target.get()})
  {
    // Both instances get the same initialisation and then the chunk again, so they render after
    // the same sequence of calls; these results are not checked.
    instance->EffectInit(48000.0, 256);
    instance->SetStemFormats(AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo);
    instance->SetChunk(chunk.data(), static_cast<std::uint32_t>(chunk.size()));
  }
  // Compared exactly, sample for sample.
  EXPECT_EQ(RenderThroughInstance(*source, input, 256), RenderThroughInstance(*target, input, 256));
}
} // namespace
