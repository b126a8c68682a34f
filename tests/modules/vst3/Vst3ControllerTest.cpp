/*
 * Tests the VST3 instance from a Vst3ModuleTest fixture. The parameter list must match the shared
 * table. Plain, normalised and text values must convert both ways. One object must answer for
 * every offered interface. Only matching mono or stereo bus pairs are accepted. Initialise and
 * terminate can be repeated on either side before processing still works.
 */
#include "tests/modules/PresetTable.h"
#include "tests/modules/vst3/Vst3Fixture.h"

#include "framework/formats/vst3/Vst3Text.h"

#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST_F(Vst3ModuleTest, ControllerListsTheParameterTable)
{
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  struct Expected
  {
    const char* title;
    const char* units;
    int stepCount;
    double defaultNormalized;
  };
  // Default normalised values through each parameter's shape, e.g. Input Gain sqrt(5 / 70).
  const Expected expected[kParameterCount] = {
    {"Input Gain", "dB", 0, 0.2672612419124244}, {"Input pad", "", 1, 0.0},         {"Phase Rev.", "", 1, 0.0},
    {"Drive Level", "%", 0, 1.0},                {"Drive Dry/Wet", "%", 0, 0.5},   {"Drive Enable", "", 1, 0.0},
    {"Bass Boost", "", 1, 0.0},                  {"Hi Pass Freq", "Hz", 0, 0.0},   {"Low Pass Freq", "Hz", 0, 1.0},
    {"Transient", "", 1, 0.0},                   {"EQ Low Freq.", "Hz", 0, -1.0},  {"EQ Low Gain", "dB", 0, 0.5},
    {"EQ Mid Freq.", "Hz", 0, -1.0},             {"EQ Mid Gain", "dB", 0, 0.5},    {"EQ Mid Q", "", 0, 0.9 / 3.4},
    {"EQ High Freq.", "Hz", 0, -1.0},            {"EQ High Gain", "dB", 0, 0.5},   {"EQ Enable", "", 1, 0.0},
    {"Comp. Thresh.", "dB", 0, 1.0},             {"Comp. Ratio", "", 0, 3.0 / 19}, {"Comp. Out Gain", "dB", 0, 0.5},
    {"Comp. Dry/Wet", "%", 0, 1.0},              {"Comp. Enable", "", 1, 0.0},     {"Output Gain", "dB", 0, 1.0},
  };
  ASSERT_EQ(plugin->ParamCount(), kParameterCount);
  for (int i = 0; i < kParameterCount; ++i)
  {
    ParameterInfo info{};
    ASSERT_TRUE(plugin->ParamInfo(i, info));
    // Each parameter's ID is its index in the table.
    EXPECT_EQ(info.id, static_cast<ParamID>(i));
    EXPECT_EQ(Utf16ToUtf8(info.title, 128), expected[i].title);
    // The short title is expected to equal the full title.
    EXPECT_EQ(Utf16ToUtf8(info.shortTitle, 128), expected[i].title);
    EXPECT_EQ(Utf16ToUtf8(info.units, 128), expected[i].units) << expected[i].title;
    EXPECT_EQ(info.stepCount, expected[i].stepCount) << expected[i].title;
    // A negative expected value marks the frequency parameters whose normalised default is not
    // pinned here; their default is still checked as a plain value below.
    if (expected[i].defaultNormalized >= 0.0)
    {
      EXPECT_NEAR(info.defaultNormalizedValue, expected[i].defaultNormalized, 1e-12) << expected[i].title;
    }
    // The default as plain value is the table's default.
    EXPECT_NEAR(plugin->Controller().normalizedParamToPlain(info.id, info.defaultNormalizedValue),
                kProgramValues[0][i], 1e-9)
      << expected[i].title;
    EXPECT_EQ(info.unitId, 0);
    // Exactly kCanAutomate, with no other flag bits set.
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);
  }
  ParameterInfo info{};
  // Indexes just past each end of the table are refused.
  EXPECT_FALSE(plugin->ParamInfo(kParameterCount, info));
  EXPECT_FALSE(plugin->ParamInfo(-1, info));
}

TEST_F(Vst3ModuleTest, TextsAndConversionsFollowTheParameters)
{
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  IEditController& controller = plugin->Controller();
  struct Case
  {
    ParamID id;
    double plain;
    const char* text;
  };
  const Case cases[] = {
    {0, 0.0, "0.0"},         {0, 65.0, "65.0"},     {1, 1.0, "on"},        {1, 0.0, "off"},
    {8, 7000.0, "7000"},     {14, 3.5, "3.5"},      {19, 20.0, "20.0"},    {23, -60.0, "-60.0"},
  };
  for (const Case& c : cases)
  {
    // Each case converts plain to normalised and back, formats the value as text, and parses that
    // text back to the same normalised value.
    const double normalized = controller.plainParamToNormalized(c.id, c.plain);
    EXPECT_NEAR(controller.normalizedParamToPlain(c.id, normalized), c.plain, 1e-9) << c.id;
    // Formatting varies by parameter: Low Pass Freq prints whole numbers such as "7000", switches
    // print "on" or "off", and the others print one decimal.
    EXPECT_EQ(plugin->ParamText(c.id, normalized), c.text) << c.id;
    String128 text{};
    Utf8ToField(c.text, text, 128);
    double back = -1.0;
    ASSERT_EQ(controller.getParamValueByString(c.id, text, back), kResultOk) << c.text;
    EXPECT_DOUBLE_EQ(back, normalized) << c.text;
  }
  // Out of range plain values are held to the range; unknown IDs and texts give nothing.
  EXPECT_DOUBLE_EQ(controller.plainParamToNormalized(0, 1000.0), 1.0);
  EXPECT_DOUBLE_EQ(controller.plainParamToNormalized(0, -1000.0), 0.0);
  String128 text{};
  Utf8ToField("loud", text, 128);
  double value = 0.25;
  // A non-numeric text for Drive Level is refused rather than parsed as zero.
  EXPECT_NE(controller.getParamValueByString(3, text, value), kResultOk);
  // ID 24 lies past the 24 table entries, which run from 0 to 23.
  EXPECT_NE(controller.getParamStringByValue(24, 0.5, text), kResultOk);
  EXPECT_NE(controller.setParamNormalized(24, 0.5), kResultOk);
  // An unknown ID reads as 0.0 instead of signalling an error.
  EXPECT_EQ(controller.getParamNormalized(0xFFFFFFFF), 0.0);

  // A value set through the controller is the processor's value too, and held to 0..1.
  EXPECT_EQ(controller.setParamNormalized(13, 0.75), kResultOk);
  EXPECT_DOUBLE_EQ(controller.getParamNormalized(13), 0.75);
  // Out-of-range values are accepted but clamped, so 7.0 reads back as 1.0.
  EXPECT_EQ(controller.setParamNormalized(13, 7.0), kResultOk);
  EXPECT_DOUBLE_EQ(controller.getParamNormalized(13), 1.0);
}

TEST_F(Vst3ModuleTest, OneObjectAnswersForEveryInterface)
{
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  // Component, processor and controller views are each asked for every interface.
  FUnknown* pointers[] = {&plugin->Component(), &plugin->Processor(), &plugin->Controller()};
  const Uid offered[] = {kFUnknownIid, kIPluginBaseIid, kIComponentIid, kIAudioProcessorIid,
                         kIProcessContextRequirementsIid, kIEditControllerIid};
  for (FUnknown* pointer : pointers)
  {
    for (const Uid& iid : offered)
    {
      void* obj = nullptr;
      ASSERT_EQ(pointer->queryInterface(iid.data(), &obj), kResultOk);
      // Each successful queryInterface adds a reference, which is released at once.
      static_cast<FUnknown*>(obj)->release();
    }
    // Starts non-null so the test sees the refused query clear it.
    void* obj = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(pointer->queryInterface(kIConnectionPointIid.data(), &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
  TUID controllerId{};
  // No separate controller class is named, which fits one object serving as both sides.
  EXPECT_NE(plugin->Component().getControllerClassId(controllerId), kResultOk);
}

TEST_F(Vst3ModuleTest, BusesAreMonoOrStereoInAndOut)
{
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  IAudioProcessor& processor = plugin->Processor();
  struct Case
  {
    SpeakerArrangement in;
    SpeakerArrangement out;
    bool accepted;
  };
  const Case cases[] = {
    {SpeakerArr::kMono, SpeakerArr::kMono, true},    {SpeakerArr::kStereo, SpeakerArr::kStereo, true},
    {SpeakerArr::kMono, SpeakerArr::kStereo, false}, {SpeakerArr::kStereo, SpeakerArr::kMono, false},
    {0x3F, 0x3F, false},                             {SpeakerArr::kEmpty, SpeakerArr::kEmpty, false},
  };
  for (const Case& c : cases)
  {
    SpeakerArrangement in = c.in;
    SpeakerArrangement out = c.out;
    // The earlier input arrangement serves as the expected output after a refusal, since only
    // matching pairs are ever accepted.
    SpeakerArrangement before = 0;
    processor.getBusArrangement(kInput, 0, before);
    EXPECT_EQ(processor.setBusArrangements(&in, 1, &out, 1) == kResultTrue, c.accepted) << c.in << " " << c.out;
    SpeakerArrangement now = 0;
    ASSERT_EQ(processor.getBusArrangement(kOutput, 0, now), kResultOk);
    // A refused pair leaves the previous arrangement in place.
    EXPECT_EQ(now, c.accepted ? c.out : before);
    BusInfo bus{};
    ASSERT_EQ(plugin->Component().getBusInfo(kAudio, kOutput, 0, bus), kResultOk);
    // The bus channel count follows the arrangement: 1 for mono, otherwise 2.
    EXPECT_EQ(bus.channelCount, now == SpeakerArr::kMono ? 1 : 2);
  }
  BusInfo bus{};
  // There is a single audio input bus and no event buses.
  EXPECT_NE(plugin->Component().getBusInfo(kAudio, kInput, 1, bus), kResultOk);
  EXPECT_NE(plugin->Component().getBusInfo(kEvent, kInput, 0, bus), kResultOk);
  EXPECT_EQ(plugin->Component().getBusCount(kEvent, kInput), 0);
  EXPECT_EQ(processor.canProcessSampleSize(kSample32), kResultTrue);
  EXPECT_EQ(processor.canProcessSampleSize(kSample64), kResultTrue);
  // Both float and double sample sizes are supported; any other value is refused.
  EXPECT_EQ(processor.canProcessSampleSize(2), kResultFalse);
}

TEST_F(Vst3ModuleTest, InitialiseAndTerminateTwiceAreHarmless)
{
  const std::unique_ptr<PluginInstance> plugin = NewInstance();
  ASSERT_TRUE(plugin);
  // The component and the controller are one object; hosts may call both sides.
  EXPECT_EQ(plugin->Component().initialize(nullptr), kResultOk);
  EXPECT_EQ(plugin->Controller().terminate(), kResultOk);
  EXPECT_EQ(plugin->Component().terminate(), kResultOk);
  EXPECT_EQ(plugin->Component().initialize(nullptr), kResultOk);
  EXPECT_EQ(plugin->Controller().initialize(nullptr), kResultOk);
  EXPECT_EQ(plugin->Controller().setComponentHandler(&plugin->Handler()), kResultOk);

  Vst3ProcessSetup setup;
  std::string error;
  ASSERT_TRUE(plugin->Prepare(setup, error)) << error;
  // Only the first sample of each channel is non-zero; the rest are zero-initialised.
  float left[64] = {0.5f};
  float right[64] = {0.25f};
  float* channels[2] = {left, right};
  // Processing is in place, with the same buffers used as input and output.
  EXPECT_EQ(plugin->Process(channels, channels, 64), kResultOk);
  // A parameter flush: no samples, no buffers.
  EXPECT_EQ(plugin->Process(static_cast<float**>(nullptr), static_cast<float**>(nullptr), 0), kResultOk);
}
