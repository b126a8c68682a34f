/*
 * Exercises the VST2 wrapper through the same entry points a host uses: the AEffect record's
 * dispatcher, the parameter accessors and the process callbacks. A fixture creates a TestPlugin,
 * which builds its parameters and presets from TestConfig, and hands back its AEffect.
 * TestHostCallback stands in for the host and records every opcode and automation value into the
 * global gHost, which SetUp clears before each test. TearDown closes through effClose, because the
 * tests expect that opcode to delete the instance, which they count through mDestroyed. The
 * processing tests run a second, fresh TestPlugin on the same signal fed another way, so identical
 * outputs show that precision, slicing and buffer aliasing leave the result unchanged.
 */
#include "framework/core/FourCC.h"
#include "framework/formats/vst2/IPlugVST2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Parameter indices in registration order; kNumTestParams (3) becomes nParams, so 3 is the first
// out-of-range index the tests probe.
enum
{
  kBypass,
  kGain,
  kCurve,
  kNumTestParams
};

// Shared by every TestPlugin; each field here shows up in the effect record, a query answer or a
// text test below.
Config TestConfig()
{
  Config config;
  config.nParams = kNumTestParams;
  config.nPresets = 2;
  // Only mono-to-mono and stereo-to-stereo are allowed, so the record reports 2 inputs and 2
  // outputs, and effCanDo says yes to 1in1out and 2in2out but not to 1in2out.
  config.channelIOStr = "1-1 2-2";
  // This name is longer than the effect-name field, so the host sees only its first 31 characters
  // plus a terminator.
  config.pluginName = "A Name Longer Than Thirty-Two Characters";
  config.productName = "Product";
  config.mfrName = "Maker";
  // Expected back as 10001 from both effect->version and effGetVendorVersion.
  config.vendorVersion = 0x00010001;
  config.uniqueID = FourCC("tEsT");
  // These two flags appear as effFlagsProgramChunks and effFlagsHasEditor in the record's flags.
  config.plugDoesChunks = true;
  config.plugHasUI = true;
  // The editor rectangle falls back to 800 by 600 when no editor view is set.
  config.plugWidth = 800;
  config.plugHeight = 600;
  return config;
}

// What the test host answers and what it was asked.
struct HostRecord
{
  // Returned for audioMasterGetProductString; Open overwrites it so a test can pose as a
  // particular host.
  std::string productName = "Test Host";
  // Every opcode the plug-in sent, in order, so a test can check the last few calls.
  std::vector<VstInt32> opcodes;
  // Index and normalised value of each audioMasterAutomate call.
  std::vector<std::pair<VstInt32, float>> automation;
};
// Global because the callback has no other way to reach test state; SetUp resets it so one test
// never sees another's calls.
HostRecord gHost;

// Logs every opcode. It copies the product name into the plug-in's buffer and returns 1 for that
// query, records automation values, and returns 0 for everything else.
VstIntPtr TestHostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  gHost.opcodes.push_back(opcode);
  if (opcode == audioMasterGetProductString && ptr)
  {
    std::strcpy(static_cast<char*>(ptr), gHost.productName.c_str());
    return 1;
  }
  if (opcode == audioMasterAutomate)
    gHost.automation.emplace_back(index, opt);
  return 0;
}

// A stateful effect (a one-pole smoother times a gain) that, like the real plug-in, works in
// place on its inputs and copies them to the outputs, so that slicing and buffer handling show.
class TestPlugin : public IPlugVST2
{
public:
  // When destroyed is given, the destructor increments it, so a test can see that effClose deleted
  // the instance.
  explicit TestPlugin(int* destroyed = nullptr)
    : IPlugVST2(InstanceInfo{&TestHostCallback}, TestConfig())
    , mDestroyed(destroyed)
  {
    GetParam(kBypass)->InitBool("Bypass", false);
    // The range is 0 to 2, so a normalised 0.75 displays as 1.50.
    GetParam(kGain)->InitDouble("Gain Factor", 0.5, 0.0, 2.0, 0.01, "x");
    // With the power-curve shape, normalised values are not linear: 0.5 gives 0.5 squared of the 0
    // to 100 range, which is 25, as the normalisation test expects.
    GetParam(kCurve)->InitDouble("Curve", 50.0, 0.0, 100.0, 0.1, "%", IParam::kFlagsNone, "", IParam::ShapePowCurve(2.0));
    // Values are given as bypass, gain and curve; the program test reads back preset 1's gain of
    // 0.25.
    MakePreset("first", 0, 1.0, 10.0);
    // This 36-character name is longer than the program-name field, so the indexed-name text stops
    // after 23 characters.
    MakePreset("THE PICKUP OF THE DUCK AT THE BRIDGE", 1, 0.25, 90.0);
  }
  ~TestPlugin() override
  {
    if (mDestroyed)
      ++*mDestroyed;
  }

  using IPlugVST2::OnParamChange;
  // Records each notified index, so tests can count the changes caused by setParameter, effOpen
  // and chunk loads.
  void OnParamChange(int paramIdx) override { mChanges.push_back(paramIdx); }
  // Logs the sample rate at each reset, so tests can count resets and see which rate was in force.
  void OnReset() override { mResetRates.push_back(GetSampleRate()); }

  // A one-pole smoother per channel. Each sample becomes half the input plus half the state, then
  // is scaled by gain and written back over the input. For example, input 1.0 from a zero state
  // gives a state of 0.5 and, at the default gain of 0.5, an output of 0.25.
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override
  {
    const double gain = GetParam(kGain)->Value();
    // At most two channels, and only as many as are connected, so under a mono arrangement the
    // second output is left to the wrapper.
    const int nChannels = std::min(2, NChannelsConnected(kOutput));
    for (int c = 0; c < nChannels; ++c)
    {
      for (int i = 0; i < nFrames; ++i)
      {
        mState[c] = 0.5 * inputs[c][i] + 0.5 * mState[c];
        inputs[c][i] = gain * mState[c];
      }
      // When the output is the input buffer, the in-place write has already produced it, and the
      // copy is skipped.
      if (outputs[c] != inputs[c])
        std::memcpy(outputs[c], inputs[c], sizeof(double) * static_cast<std::size_t>(nFrames));
    }
  }

  std::vector<int> mChanges;
  std::vector<double> mResetRates;
  // The smoother's memory carries across calls, which is why comparisons always use a second,
  // fresh instance.
  double mState[2] = {0.0, 0.0};
  int* mDestroyed;
};

class IPlugVST2Test : public testing::Test
{
protected:
  // Each test starts with an empty host record and the default product name.
  void SetUp() override { gHost = HostRecord{}; }
  // Closing through the dispatcher lets the plug-in delete itself; tests that send effClose
  // themselves clear mEffect so it is not sent twice.
  void TearDown() override
  {
    if (mEffect)
      Dispatch(effClose);
  }

  // Sets the host name before the plug-in exists, so every later product-name query gets it. The
  // instance is created with new and freed only by effClose.
  AEffect* Open(const std::string& hostName = "Test Host")
  {
    gHost.productName = hostName;
    mPlugin = new TestPlugin(&mDestroyed);
    mEffect = &mPlugin->GetAEffect();
    return mEffect;
  }
  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
  {
    return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
  }
  // Fills a buffer 16 bytes longer than bufferSize with '#', lets the opcode write into it, checks
  // that the guard bytes are untouched, and then reads up to the first terminator within
  // bufferSize.
  std::string Text(VstInt32 opcode, VstInt32 index, std::size_t bufferSize)
  {
    std::vector<char> buffer(bufferSize + 16, '#');
    Dispatch(opcode, index, 0, buffer.data());
    // Nothing past the host's buffer may be written.
    for (std::size_t i = bufferSize; i < buffer.size(); ++i)
      EXPECT_EQ(buffer[i], '#') << "opcode " << opcode << " wrote past " << bufferSize << " bytes";
    return std::string(buffer.data(), strnlen(buffer.data(), bufferSize));
  }

  TestPlugin* mPlugin = nullptr;
  AEffect* mEffect = nullptr;
  int mDestroyed = 0;
};

// The record follows TestConfig: two programs, three parameters, the widest channel pair, and a
// flag for each configured feature.
TEST_F(IPlugVST2Test, EffectRecordComesFromTheConfiguration)
{
  const AEffect* effect = Open();
  EXPECT_EQ(effect->magic, FourCC("VstP"));
  EXPECT_EQ(effect->numPrograms, 2);
  EXPECT_EQ(effect->numParams, 3);
  EXPECT_EQ(effect->numInputs, 2);
  EXPECT_EQ(effect->numOutputs, 2);
  EXPECT_EQ(effect->flags, effFlagsHasEditor | effFlagsCanMono | effFlagsCanReplacing | effFlagsProgramChunks |
                             effFlagsCanDoubleReplacing);
  EXPECT_EQ(effect->initialDelay, 0);
  EXPECT_EQ(effect->ioRatio, 1.0f);
  EXPECT_EQ(effect->uniqueID, FourCC("tEsT"));
  EXPECT_EQ(effect->version, 10001);
  EXPECT_EQ(effect->object, static_cast<void*>(mPlugin));
  // process accumulates while processReplacing overwrites, so the two must be different functions.
  EXPECT_NE(reinterpret_cast<void*>(effect->process), reinterpret_cast<void*>(effect->processReplacing));
  EXPECT_NE(effect->processDoubleReplacing, nullptr);
  EXPECT_EQ(effect->resvd1, 0);
  EXPECT_EQ(effect->user, nullptr);
}

TEST_F(IPlugVST2Test, CloseDeletesTheInstance)
{
  Open();
  EXPECT_EQ(Dispatch(effClose), 0);
  // Cleared so that TearDown does not dispatch to the deleted instance.
  mEffect = nullptr;
  EXPECT_EQ(mDestroyed, 1);
}

// Fixed answers to the simple queries. Unknown opcode 9999 gives 0, and effEditGetRect with no
// pointer to fill also gives 0.
TEST_F(IPlugVST2Test, AnswersTheHostsQueries)
{
  Open();
  struct Case
  {
    VstInt32 opcode;
    VstIntPtr expected;
  } cases[] = {
    {effGetPlugCategory, kPlugCategEffect},
    {effGetVstVersion, 2400},
    {effGetVendorVersion, 10001},
    {effGetTailSize, 0},
    {effGetNumMidiInputChannels, 0},
    {effGetNumMidiOutputChannels, 0},
    {effGetProgram, 0},
    {effSetProcessPrecision, 1},
    {effStartProcess, 0},
    {effStopProcess, 0},
    {effEditOpen, 0},
    {effEditGetRect, 0},
    {9999, 0},
  };
  // effSetProcessPrecision is sent with the 64-bit value and accepted; the last check below shows
  // that another value, 7, is refused.
  for (const Case& c : cases)
    EXPECT_EQ(Dispatch(c.opcode, 0, c.opcode == effSetProcessPrecision ? kVstProcessPrecision64 : 0), c.expected)
      << "opcode " << c.opcode;

  // Each text is cut to one byte less than its field, so the terminator fits.
  EXPECT_EQ(Text(effGetEffectName, 0, kVstMaxEffectNameLen), "A Name Longer Than Thirty-Two C");
  EXPECT_EQ(Text(effGetVendorString, 0, kVstMaxVendorStrLen), "Maker");
  EXPECT_EQ(Text(effGetProductString, 0, kVstMaxProductStrLen), "Product");
  EXPECT_EQ(Dispatch(effSetProcessPrecision, 0, 7), 0);
}

// Answers follow the VST convention: 1 for yes, -1 for no and 0 for do not know. A null string
// also gets 0.
TEST_F(IPlugVST2Test, CanDoAnswers)
{
  Open();
  struct Case
  {
    const char* what;
    VstIntPtr answer;
  } cases[] = {
    {"plugAsChannelInsert", 1}, {"plugAsSend", 1},         {"1in1out", 1},     {"2in2out", 1},
    {"1in2out", 0},             {"receiveVstMidiEvent", -1}, {"sendVstEvents", -1}, {"bypass", 0},
    {"hasCockosExtensions", 0},
  };
  for (const Case& c : cases)
  {
    // Copied into a writable buffer because the dispatcher takes a non-const pointer.
    std::vector<char> text(c.what, c.what + std::strlen(c.what) + 1);
    EXPECT_EQ(Dispatch(effCanDo, 0, 0, text.data()), c.answer) << c.what;
  }
  EXPECT_EQ(Dispatch(effCanDo, 0, 0, nullptr), 0);
}

TEST_F(IPlugVST2Test, ParameterTextsStayWithinTheirBuffers)
{
  Open();
  // 0.75 over the range 0 to 2 is 1.50. The name "Gain Factor" is cut to 7 characters so that it
  // fits the 8-byte parameter field with its terminator.
  mEffect->setParameter(mEffect, kGain, 0.75f);
  EXPECT_EQ(Text(effGetParamName, kGain, kVstMaxParamStrLen), "Gain Fa");
  EXPECT_EQ(Text(effGetParamLabel, kGain, kVstMaxParamStrLen), "x");
  EXPECT_EQ(Text(effGetParamDisplay, kGain, kVstMaxParamStrLen), "1.50");
  EXPECT_EQ(Text(effGetParamDisplay, kBypass, kVstMaxParamStrLen), "off");
  // An unknown index still leaves an empty string, not the untouched '#' fill.
  EXPECT_EQ(Text(effGetParamName, 99, kVstMaxParamStrLen), "");

  VstParameterProperties properties{};
  // A boolean parameter gets its name as the label and only the switch flag.
  EXPECT_EQ(Dispatch(effGetParameterProperties, kBypass, 0, &properties), 1);
  EXPECT_STREQ(properties.label, "Bypass");
  EXPECT_EQ(properties.flags, kVstParameterIsSwitch);
  EXPECT_EQ(Dispatch(effGetParameterProperties, 3, 0, &properties), 0);
  // Any valid index is automatable; -1 is not.
  EXPECT_EQ(Dispatch(effCanBeAutomated, kCurve), 1);
  EXPECT_EQ(Dispatch(effCanBeAutomated, -1), 0);
}

TEST_F(IPlugVST2Test, ParametersAreNormalisedAtTheHostSide)
{
  Open();
  // One setParameter call gives exactly one OnParamChange, and getParameter returns the same
  // normalised value.
  mEffect->setParameter(mEffect, kCurve, 0.5f);
  EXPECT_EQ(mPlugin->GetParam(kCurve)->Value(), 25.0);
  EXPECT_FLOAT_EQ(mEffect->getParameter(mEffect, kCurve), 0.5f);
  EXPECT_EQ(mPlugin->mChanges, std::vector<int>{kCurve});

  // Out-of-range indices 3 and -1 are ignored, with no notification, and reading index 3 gives 0.
  mEffect->setParameter(mEffect, 3, 0.5f);
  mEffect->setParameter(mEffect, -1, 0.5f);
  EXPECT_EQ(mEffect->getParameter(mEffect, 3), 0.0f);
  EXPECT_EQ(mPlugin->mChanges.size(), 1u);

  // effString2Parameter parses text in the parameter's own units; "on" sets the boolean.
  // Unparsable text or an unknown index returns 0.
  char text[] = "1.25";
  EXPECT_EQ(Dispatch(effString2Parameter, kGain, 0, text), 1);
  EXPECT_EQ(mPlugin->GetParam(kGain)->Value(), 1.25);
  char on[] = "on";
  EXPECT_EQ(Dispatch(effString2Parameter, kBypass, 0, on), 1);
  EXPECT_EQ(mPlugin->GetParam(kBypass)->Value(), 1.0);
  char junk[] = "loud";
  EXPECT_EQ(Dispatch(effString2Parameter, kGain, 0, junk), 0);
  EXPECT_EQ(Dispatch(effString2Parameter, 42, 0, text), 0);
}

TEST_F(IPlugVST2Test, OpeningRunsEveryParameterChange)
{
  Open();
  // effOpen notifies each parameter once, in index order.
  Dispatch(effOpen);
  EXPECT_EQ(mPlugin->mChanges, (std::vector<int>{kBypass, kGain, kCurve}));
}

TEST_F(IPlugVST2Test, EditorChangesAreReportedAsAutomation)
{
  Open();
  // An editor gesture reaches the host as begin-edit, automate and end-edit, with the value
  // already on the host's 0-to-1 scale.
  mPlugin->BeginInformHostOfParamChangeFromUI(kCurve);
  mPlugin->SendParameterValueFromUI(kCurve, 0.5);
  mPlugin->EndInformHostOfParamChangeFromUI(kCurve);
  ASSERT_EQ(gHost.automation.size(), 1u);
  EXPECT_EQ(gHost.automation[0].first, kCurve);
  EXPECT_FLOAT_EQ(gHost.automation[0].second, 0.5f);
  // Only the last three opcodes are compared, since earlier calls to the host also land in the
  // log.
  const std::vector<VstInt32> tail(gHost.opcodes.end() - 3, gHost.opcodes.end());
  EXPECT_EQ(tail, (std::vector<VstInt32>{audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}));
}

TEST_F(IPlugVST2Test, HostIsIdentifiedByItsProductName)
{
  // The host kind comes from the product string that the callback returns.
  Open("Logic Pro X");
  EXPECT_EQ(mPlugin->GetHost(), kHostLogic);
}

TEST_F(IPlugVST2Test, ProgramsAndTheirNames)
{
  Open();
  EXPECT_EQ(Text(effGetProgramNameIndexed, 1, kVstMaxProgNameLen), "THE PICKUP OF THE DUCK ");
  // Indices outside the two programs return 0.
  EXPECT_EQ(Dispatch(effGetProgramNameIndexed, 2, 0, nullptr), 0);
  EXPECT_EQ(Dispatch(effGetProgramNameIndexed, -1, 0, nullptr), 0);

  // Program 1 loads its preset values, so the gain becomes 0.25.
  Dispatch(effSetProgram, 0, 1);
  EXPECT_EQ(Dispatch(effGetProgram), 1);
  EXPECT_EQ(mPlugin->GetParam(kGain)->Value(), 0.25);
  // A program of 2, or a value beyond 32 bits, is ignored and program 1 stays selected.
  Dispatch(effSetProgram, 0, 2);
  Dispatch(effSetProgram, 0, static_cast<VstIntPtr>(1) << 40);
  EXPECT_EQ(Dispatch(effGetProgram), 1);

  // The host's name may arrive without a terminator; only its 24 bytes are read.
  char name[32];
  std::memset(name, 'N', sizeof(name));
  // The name goes to the current program, 1. It is stored as 24 bytes but read back as 23, which
  // leaves room for a terminator in the 24-byte field.
  Dispatch(effSetProgramName, 0, 0, name);
  EXPECT_EQ(std::string(mPlugin->GetPresetName(1)), std::string(24, 'N'));
  EXPECT_EQ(Text(effGetProgramName, 0, kVstMaxProgNameLen), std::string(23, 'N'));
}

TEST_F(IPlugVST2Test, ResetsOnRateAndBlockChangesAndSuspend)
{
  Open();
  // The sample rate, the block size and a resume each cause one reset; the suspend that follows
  // does not. 48000.7 is kept as the float the host passed, widened to double.
  Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.7f);
  Dispatch(effSetBlockSize, 0, 512);
  Dispatch(effMainsChanged, 0, 1);
  Dispatch(effMainsChanged, 0, 0);
  ASSERT_EQ(mPlugin->mResetRates.size(), 3u);
  EXPECT_EQ(mPlugin->mResetRates[0], static_cast<double>(48000.7f));
  EXPECT_EQ(mPlugin->GetBlockSize(), 512);

  // Zero, negative, NaN, infinite and tiny rates, and block sizes of zero or less, are ignored:
  // there is no reset and the last good rate stays.
  for (float badRate : {0.0f, -44100.0f, NAN, INFINITY, 0.5f})
    Dispatch(effSetSampleRate, 0, 0, nullptr, badRate);
  Dispatch(effSetBlockSize, 0, 0);
  Dispatch(effSetBlockSize, 0, -5);
  EXPECT_EQ(mPlugin->mResetRates.size(), 3u);
  EXPECT_EQ(mPlugin->GetSampleRate(), static_cast<double>(48000.7f));
}

TEST_F(IPlugVST2Test, ResumeBeforeAnyResetResets)
{
  Open();
  // A resume resets even when no rate or block size was set before, using the default rate of
  // 44100.
  Dispatch(effMainsChanged, 0, 1);
  EXPECT_EQ(mPlugin->mResetRates, std::vector<double>{44100.0});
}

TEST_F(IPlugVST2Test, ChunksCarryTheVersionHeaderBeforeTheState)
{
  Open();
  mPlugin->GetParam(kGain)->Set(1.75);
  void* data = nullptr;
  // The chunk is a version header followed by one 8-byte double per parameter: 3 parameters add 24
  // bytes, and the gain, as the second parameter, starts 8 bytes past the header.
  const VstIntPtr size = Dispatch(effGetChunk, 1, 0, &data);
  ASSERT_EQ(size, IByteChunk::kVersionHeaderSize + 3 * 8);
  IByteChunk chunk;
  chunk.PutBytes(data, static_cast<int>(size));
  double gain = 0.0;
  chunk.Get(&gain, IByteChunk::kVersionHeaderSize + 8);
  EXPECT_EQ(gain, 1.75);

  // Copied out, so the restore reads bytes the test owns.
  const std::vector<std::uint8_t> saved(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  mPlugin->GetParam(kGain)->Set(0.0);
  mPlugin->mChanges.clear();
  EXPECT_EQ(Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(saved.size()), const_cast<std::uint8_t*>(saved.data())), 1);
  EXPECT_EQ(mPlugin->GetParam(kGain)->Value(), 1.75);
  // A restore notifies each of the three parameters.
  EXPECT_EQ(mPlugin->mChanges.size(), 3u);

  // A bank request gets the same state; without a header the state is read from the start.
  EXPECT_EQ(Dispatch(effGetChunk, 0, 0, &data), size);
  // Three raw doubles with no header: bypass 1.0, gain 0.125 and curve 64.
  std::vector<double> bare = {1.0, 0.125, 64.0};
  EXPECT_EQ(Dispatch(effSetChunk, 1, 24, bare.data()), 1);
  EXPECT_EQ(mPlugin->GetParam(kGain)->Value(), 0.125);

  // A null destination, a size of zero or less, or null data are each refused with 0.
  EXPECT_EQ(Dispatch(effGetChunk, 1, 0, nullptr), 0);
  EXPECT_EQ(Dispatch(effSetChunk, 1, 0, bare.data()), 0);
  EXPECT_EQ(Dispatch(effSetChunk, 1, -8, bare.data()), 0);
  EXPECT_EQ(Dispatch(effSetChunk, 1, 24, nullptr), 0);
}

TEST_F(IPlugVST2Test, PresetLoadsAreAcceptedOnlyForThisPlugin)
{
  Open();
  VstPatchChunkInfo info{};
  info.pluginUniqueID = FourCC("tEsT");
  // A load is accepted with 1 only for a matching unique ID; a different ID or missing info gives
  // -1.
  EXPECT_EQ(Dispatch(effBeginLoadProgram, 0, 0, &info), 1);
  info.pluginUniqueID = FourCC("oThR");
  EXPECT_EQ(Dispatch(effBeginLoadBank, 0, 0, &info), -1);
  EXPECT_EQ(Dispatch(effBeginLoadProgram, 0, 0, nullptr), -1);
}

TEST_F(IPlugVST2Test, SpeakerArrangementSetsTheConnectedChannels)
{
  Open();
  VstSpeakerArrangement mono{};
  mono.numChannels = 1;
  VstSpeakerArrangement stereo{};
  stereo.numChannels = 2;

  // Only equal input and output counts are accepted. Mono in with stereo out returns 0 and leaves
  // two outputs connected; mono on both sides returns 1 and connects one channel each way.
  EXPECT_EQ(Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&mono), &stereo), 0);
  EXPECT_EQ(mPlugin->NChannelsConnected(kOutput), 2);
  EXPECT_EQ(Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&mono), &mono), 1);
  EXPECT_EQ(mPlugin->NChannelsConnected(kInput), 1);
  EXPECT_EQ(mPlugin->NChannelsConnected(kOutput), 1);
  EXPECT_EQ(Dispatch(effSetSpeakerArrangement, 0, 0, &mono), 0);

  VstSpeakerArrangement* inputs = nullptr;
  VstSpeakerArrangement* outputs = nullptr;
  // The plug-in hands back pointers to arrangements it keeps, which now describe the accepted mono
  // layout.
  EXPECT_EQ(Dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&inputs), &outputs), 1);
  ASSERT_NE(outputs, nullptr);
  EXPECT_EQ(outputs->numChannels, 1);
  EXPECT_EQ(outputs->type, kSpeakerArrMono);

  VstPinProperties pin{};
  // Pin labels count from 1, and input index 2 is past both pins.
  EXPECT_EQ(Dispatch(effGetOutputProperties, 1, 0, &pin), 1);
  EXPECT_STREQ(pin.label, "Output 2");
  EXPECT_EQ(Dispatch(effGetInputProperties, 2, 0, &pin), 0);
}

// Two channels of a test signal in the host's buffers.
struct HostBuffers
{
  // Each channel gets a sine at its own rate, with the doubles made from the same float values so
  // both precisions start from identical input. Outputs are filled with 99 so that untouched
  // samples stand out.
  explicit HostBuffers(int nFrames)
  {
    for (int c = 0; c < 2; ++c)
    {
      floatIn[c].resize(static_cast<std::size_t>(nFrames));
      floatOut[c].assign(static_cast<std::size_t>(nFrames), 99.0f);
      doubleOut[c].assign(static_cast<std::size_t>(nFrames), 99.0);
      for (int i = 0; i < nFrames; ++i)
        floatIn[c][static_cast<std::size_t>(i)] = static_cast<float>(std::sin(0.01 * i * (c + 1)));
      doubleIn[c].assign(floatIn[c].begin(), floatIn[c].end());
    }
  }
  float* FloatIn(int c) { return floatIn[c].data(); }

  std::vector<float> floatIn[2];
  std::vector<float> floatOut[2];
  std::vector<double> doubleIn[2];
  std::vector<double> doubleOut[2];
};

TEST_F(IPlugVST2Test, SingleAndDoublePrecisionGiveTheSameResult)
{
  constexpr int kFrames = 3000;
  HostBuffers host(kFrames);
  Open();
  float* in[2] = {host.floatIn[0].data(), host.floatIn[1].data()};
  float* out[2] = {host.floatOut[0].data(), host.floatOut[1].data()};
  // Each float output must equal the matching double output cast to float exactly, and the host's
  // double inputs must stay as they were given.
  mEffect->processReplacing(mEffect, in, out, kFrames);

  TestPlugin other;
  AEffect* second = &other.GetAEffect();
  double* dIn[2] = {host.doubleIn[0].data(), host.doubleIn[1].data()};
  double* dOut[2] = {host.doubleOut[0].data(), host.doubleOut[1].data()};
  second->processDoubleReplacing(second, dIn, dOut, kFrames);

  for (int c = 0; c < 2; ++c)
  {
    for (int i = 0; i < kFrames; ++i)
      ASSERT_EQ(host.floatOut[c][static_cast<std::size_t>(i)], static_cast<float>(host.doubleOut[c][static_cast<std::size_t>(i)]))
        << "channel " << c << " frame " << i;
    // The host's inputs are the plug-in's to read only.
    EXPECT_EQ(host.doubleIn[c], std::vector<double>(host.floatIn[c].begin(), host.floatIn[c].end()));
  }
  // Checks that processing ran at all: frame 100 of the sine is not zero.
  EXPECT_NE(host.floatOut[0][100], 99.0f);
}

TEST_F(IPlugVST2Test, LongBlocksInSlicesEqualShortBlocks)
{
  // More than twice kMaxSliceFrames, so whatever slicing the wrapper does must give exactly what
  // 64-frame calls give a fresh instance.
  const int kFrames = IPlugVST2::kMaxSliceFrames * 2 + 123;
  HostBuffers whole(kFrames);
  HostBuffers pieces(kFrames);
  Open();
  double* in[2] = {whole.doubleIn[0].data(), whole.doubleIn[1].data()};
  double* out[2] = {whole.doubleOut[0].data(), whole.doubleOut[1].data()};
  mEffect->processDoubleReplacing(mEffect, in, out, kFrames);

  TestPlugin other;
  AEffect* second = &other.GetAEffect();
  for (int offset = 0; offset < kFrames; offset += 64)
  {
    // The last call gets the remainder, which is fewer than 64 frames here.
    const int n = std::min(64, kFrames - offset);
    double* pIn[2] = {pieces.doubleIn[0].data() + offset, pieces.doubleIn[1].data() + offset};
    double* pOut[2] = {pieces.doubleOut[0].data() + offset, pieces.doubleOut[1].data() + offset};
    second->processDoubleReplacing(second, pIn, pOut, n);
  }
  EXPECT_EQ(whole.doubleOut[0], pieces.doubleOut[0]);
  EXPECT_EQ(whole.doubleOut[1], pieces.doubleOut[1]);
}

TEST_F(IPlugVST2Test, InPlaceHostBuffersWork)
{
  constexpr int kFrames = 256;
  HostBuffers reference(kFrames);
  Open();
  float* in[2] = {reference.floatIn[0].data(), reference.floatIn[1].data()};
  float* out[2] = {reference.floatOut[0].data(), reference.floatOut[1].data()};
  mEffect->processReplacing(mEffect, in, out, kFrames);

  TestPlugin other;
  AEffect* second = &other.GetAEffect();
  HostBuffers shared(kFrames);
  float* io[2] = {shared.floatIn[0].data(), shared.floatIn[1].data()};
  // Passing the same pointers as inputs and outputs must give the same result as separate buffers.
  second->processReplacing(second, io, io, kFrames);
  EXPECT_EQ(shared.floatIn[0], reference.floatOut[0]);
  EXPECT_EQ(shared.floatIn[1], reference.floatOut[1]);
}

// Where a host's four channel buffers lie in one pool, in frames: inputs left and right, outputs
// left and right.
struct BufferLayout
{
  // Offsets into the shared pool, in frames, rather than separate allocations.
  const char* name;
  int in[2];
  int out[2];
};

// Every layout a host may hand gives the outputs of separate buffers: in place, crossed, an output
// on the other channel's input, outputs overlapping their own inputs by a few frames, one input
// read for both channels.
template <typename Sample>
void ExpectEveryLayoutGivesTheSameOutputs(void (*process)(AEffect*, Sample**, Sample**, VstInt32))
{
  // For each layout: fill the pool at the input offsets, run one fresh plug-in on separate copies
  // as the reference, run another on the pool, and compare outputs.
  constexpr int kFrames = 300;
  const BufferLayout layouts[] = {
    {"separate", {0, kFrames}, {2 * kFrames, 3 * kFrames}},
    {"in place", {0, kFrames}, {0, kFrames}},
    {"crossed", {0, kFrames}, {kFrames, 0}},
    {"left output on the right input", {0, kFrames}, {kFrames, 2 * kFrames}},
    {"outputs shifted over their inputs", {0, 2 * kFrames}, {3, 2 * kFrames + 7}},
    {"one input for both channels", {0, 0}, {kFrames, 2 * kFrames}},
  };
  auto inputSample = [](const BufferLayout& layout, int c, int i)
  {
    // When both inputs share one buffer, both channels read channel 0's signal, because that is
    // what the pool holds there.
    const int channel = layout.in[0] == layout.in[1] ? 0 : c;
    return static_cast<Sample>(std::sin(0.05 * i + channel) * (channel == 0 ? 0.5 : -0.75));
  };
  for (const BufferLayout& layout : layouts)
  {
    // Filled with 99, so any output sample left unwritten shows up.
    std::vector<Sample> pool(4 * kFrames + 16, Sample(99));
    std::vector<Sample> expected[2];
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < kFrames; ++i)
        pool[static_cast<std::size_t>(layout.in[c] + i)] = inputSample(layout, c, i);

    TestPlugin reference;
    std::vector<Sample> refIn[2];
    std::vector<Sample> refOut[2];
    for (int c = 0; c < 2; ++c)
    {
      for (int i = 0; i < kFrames; ++i)
        refIn[c].push_back(inputSample(layout, c, i));
      refOut[c].assign(kFrames, Sample(0));
    }
    Sample* refIns[2] = {refIn[0].data(), refIn[1].data()};
    Sample* refOuts[2] = {refOut[0].data(), refOut[1].data()};
    process(&reference.GetAEffect(), refIns, refOuts, kFrames);

    TestPlugin plugin;
    Sample* ins[2] = {pool.data() + layout.in[0], pool.data() + layout.in[1]};
    Sample* outs[2] = {pool.data() + layout.out[0], pool.data() + layout.out[1]};
    process(&plugin.GetAEffect(), ins, outs, kFrames);
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(std::vector<Sample>(outs[c], outs[c] + kFrames), refOut[c]) << layout.name << ", channel " << c;
  }
}

TEST_F(IPlugVST2Test, EveryHostBufferLayoutGivesTheSameOutputs)
{
  // The same layouts are checked in both precisions, through each replacing entry point.
  ExpectEveryLayoutGivesTheSameOutputs<double>(
    [](AEffect* effect, double** in, double** out, VstInt32 n) { effect->processDoubleReplacing(effect, in, out, n); });
  ExpectEveryLayoutGivesTheSameOutputs<float>(
    [](AEffect* effect, float** in, float** out, VstInt32 n) { effect->processReplacing(effect, in, out, n); });
}

// Outputs the host has not connected are silenced and inputs it has not connected read as
// silence, also when the block is processed in the host's own 64-bit outputs.
TEST_F(IPlugVST2Test, UnconnectedChannelsInTheHostsOutputs)
{
  constexpr int kFrames = 64;
  Open();
  VstSpeakerArrangement mono{};
  mono.numChannels = 1;
  ASSERT_EQ(Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&mono), &mono), 1);
  std::vector<double> left(kFrames, 1.0);
  std::vector<double> right(kFrames, 1.0);
  double* io[2] = {left.data(), right.data()};
  // With one channel connected, the right buffer, which is also the right input, must come back
  // silent.
  mEffect->processDoubleReplacing(mEffect, io, io, kFrames);
  EXPECT_EQ(right, std::vector<double>(kFrames, 0.0));
  EXPECT_NE(left[50], 0.0);

  TestPlugin other;
  AEffect* second = &other.GetAEffect();
  std::vector<double> outLeft(kFrames, 99.0);
  std::vector<double> outRight(kFrames, 99.0);
  // Null input pointers are read as silence, so the smoother stays at zero and both outputs become
  // zeros.
  double* noInputs[2] = {nullptr, nullptr};
  double* outs[2] = {outLeft.data(), outRight.data()};
  second->processDoubleReplacing(second, noInputs, outs, kFrames);
  EXPECT_EQ(outLeft, std::vector<double>(kFrames, 0.0));
  EXPECT_EQ(outRight, std::vector<double>(kFrames, 0.0));
}

TEST_F(IPlugVST2Test, MonoConnectionSilencesTheSecondOutput)
{
  constexpr int kFrames = 128;
  HostBuffers host(kFrames);
  Open();
  VstSpeakerArrangement mono{};
  mono.numChannels = 1;
  ASSERT_EQ(Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&mono), &mono), 1);
  float* in[2] = {host.floatIn[0].data(), host.floatIn[1].data()};
  float* out[2] = {host.floatOut[0].data(), host.floatOut[1].data()};
  // Under mono, the second output is filled with zeros while the first still carries the signal.
  mEffect->processReplacing(mEffect, in, out, kFrames);
  EXPECT_EQ(host.floatOut[1], std::vector<float>(kFrames, 0.0f));
  EXPECT_NE(host.floatOut[0][50], 0.0f);
}

TEST_F(IPlugVST2Test, AccumulatingProcessAddsToTheOutputs)
{
  constexpr int kFrames = 64;
  HostBuffers replaced(kFrames);
  HostBuffers accumulated(kFrames);
  Open();
  float* in[2] = {replaced.floatIn[0].data(), replaced.floatIn[1].data()};
  float* out[2] = {replaced.floatOut[0].data(), replaced.floatOut[1].data()};
  mEffect->processReplacing(mEffect, in, out, kFrames);

  TestPlugin other;
  AEffect* second = &other.GetAEffect();
  float* aIn[2] = {accumulated.floatIn[0].data(), accumulated.floatIn[1].data()};
  float* aOut[2] = {accumulated.floatOut[0].data(), accumulated.floatOut[1].data()};
  // process adds to what is already in the outputs. They start at 99, so each sample must be 99
  // plus the replacing result.
  second->process(second, aIn, aOut, kFrames);
  for (int i = 0; i < kFrames; ++i)
    EXPECT_EQ(accumulated.floatOut[0][static_cast<std::size_t>(i)], 99.0f + replaced.floatOut[0][static_cast<std::size_t>(i)]);
}

TEST_F(IPlugVST2Test, EmptyAndNegativeBlocksDoNothing)
{
  HostBuffers host(16);
  Open();
  float* in[2] = {host.floatIn[0].data(), host.floatIn[1].data()};
  float* out[2] = {host.floatOut[0].data(), host.floatOut[1].data()};
  // A zero or negative frame count returns without touching the outputs.
  mEffect->processReplacing(mEffect, in, out, 0);
  mEffect->processReplacing(mEffect, in, out, -16);
  EXPECT_EQ(host.floatOut[0], std::vector<float>(16, 99.0f));
}
} // namespace

namespace
{
// An open editor as the core sees it, counting the host's idle calls.
struct FakeEditorView : IEditorView
{
  explicit FakeEditorView(int& idles) : mIdles(idles) {}
  IGraphics* GetGraphics() override { return nullptr; }
  void SetParameterValueFromDelegate(int, double, bool) override {}
  void SetControlValueFromDelegate(int, double) override {}
  // Counts idle calls, so the test can see effEditIdle reach the view.
  void OnHostIdle() override { ++mIdles; }
  int WindowWidth() const override { return 1200; }
  // Taller than the rectangle's 16-bit fields can hold, so the rectangle is capped at INT16_MAX.
  int WindowHeight() const override { return 40000; }
  void ResizeFromHost(int, int) override {}
  void ReleaseMouseCapture() override {}
  int& mIdles;
};
} // namespace

TEST_F(IPlugVST2Test, EditorOpcodesGoThroughTheCoresEditorHooks)
{
  Open();
  std::vector<void*> parents;
  bool opens = true;
  int closes = 0;
  // effEditOpen returns what this hook returns and passes the host's parent pointer through, even
  // a null one.
  mPlugin->mOpenEditorFunc = [&](void* pParent) {
    parents.push_back(pParent);
    return opens;
  };
  mPlugin->mCloseEditorFunc = [&] { ++closes; };

  int window = 0;
  EXPECT_EQ(1, Dispatch(effEditOpen, 0, 0, &window));
  opens = false;
  EXPECT_EQ(0, Dispatch(effEditOpen, 0, 0, nullptr));
  EXPECT_EQ((std::vector<void*>{&window, nullptr}), parents);
  // Close calls the close hook and returns 1.
  EXPECT_EQ(1, Dispatch(effEditClose));
  EXPECT_EQ(1, closes);

  // Without an open editor the rectangle is the configured size, and idle has nothing to do.
  ERect* rect = nullptr;
  // Idle returns 1 even when no view is set.
  EXPECT_EQ(1, Dispatch(effEditIdle));
  ASSERT_EQ(1, Dispatch(effEditGetRect, 0, 0, &rect));
  ASSERT_NE(nullptr, rect);
  EXPECT_EQ(0, rect->left);
  EXPECT_EQ(0, rect->top);
  EXPECT_EQ(800, rect->right);
  EXPECT_EQ(600, rect->bottom);

  // With one: its window's size (limited to what the rectangle holds) and its idle.
  int idles = 0;
  // With a view set, the rectangle takes the view's size instead of the configured 800 by 600, and
  // idle goes to the view.
  mPlugin->SetEditorView(std::make_unique<FakeEditorView>(idles));
  EXPECT_EQ(1, Dispatch(effEditIdle));
  EXPECT_EQ(1, idles);
  ASSERT_EQ(1, Dispatch(effEditGetRect, 0, 0, &rect));
  EXPECT_EQ(1200, rect->right);
  EXPECT_EQ(INT16_MAX, rect->bottom);
  // The view is cleared first, so the checks without hooks run with no editor present.
  mPlugin->SetEditorView(nullptr);

  // Without hooks the editor does not open and closing is harmless.
  mPlugin->mOpenEditorFunc = nullptr;
  mPlugin->mCloseEditorFunc = nullptr;
  EXPECT_EQ(0, Dispatch(effEditOpen, 0, 0, &window));
  EXPECT_EQ(1, Dispatch(effEditClose));
}
