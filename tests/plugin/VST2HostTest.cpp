/*
 * Exercises the plug-in as a VST2 host would, only through its AEffect record: dispatcher opcodes,
 * setParameter and getParameter, and the two processReplacing entry points. Each test makes fresh
 * instances with Create, brings them up with StartUp where audio or chunks are involved, and ends
 * them with effClose. The tests check factory program names and parameter texts, a program chunk
 * copied from one instance to another, that single- and double-precision processing give the same
 * samples, and that processing before any resume matches processing after one.
 */
#include "PluginFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace
{
// Drives the plug-in only through its effect record, as a VST2 host does.
class VST2HostTest : public testing::Test
{
protected:
  // The instance can be reached only through the returned record, and no test deletes it directly:
  // each ends it with effClose.
  static AEffect* Create() { return &(new VardelQ5870(InstanceInfo{&TestHost::Callback}))->GetAEffect(); }
  static VstIntPtr Dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                            void* ptr = nullptr, float opt = 0.0f)
  {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }
  // The zeroed 256-byte buffer keeps the result terminated and yields an empty string when the
  // plug-in writes nothing, which the empty-label check relies on.
  static std::string Text(AEffect* effect, VstInt32 opcode, VstInt32 index)
  {
    char buffer[256] = {};
    Dispatch(effect, opcode, index, 0, buffer);
    return buffer;
  }
  // Open, sample rate, block size, resume (effMainsChanged with 1), then start: the order a host
  // uses before it processes. The 512-frame block size is also the size the processing test passes
  // per call.
  static void StartUp(AEffect* effect)
  {
    Dispatch(effect, effOpen);
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(effect, effSetBlockSize, 0, 512);
    Dispatch(effect, effMainsChanged, 0, 1);
    Dispatch(effect, effStartProcess);
  }
};

TEST_F(VST2HostTest, ProgramNamesAndParameterTexts)
{
  AEffect* effect = Create();
  EXPECT_EQ(Text(effect, effGetProgramNameIndexed, 0), "Empty");
  // Names are compared exactly, so the trailing space of this factory name must survive.
  EXPECT_EQ(Text(effect, effGetProgramNameIndexed, 6), "THE PICKUP OF THE DUCK ");
  EXPECT_EQ(Text(effect, effGetProgramNameIndexed, 7), "SLAPPA");
  EXPECT_EQ(Text(effect, effGetEffectName, 0), "VardelQ5870");
  EXPECT_EQ(Text(effect, effGetVendorString, 0), "Vardel");

  effect->setParameter(effect, kInputPad, 1.0f);
  EXPECT_EQ(Text(effect, effGetParamDisplay, kInputPad), "on");
  EXPECT_EQ(Text(effect, effGetParamName, kInputPad), "Input p");
  EXPECT_EQ(Text(effect, effGetParamLabel, kEQMidQ), "");
  EXPECT_EQ(Text(effect, effGetParamLabel, kHiPassFreq), "Hz");
  effect->setParameter(effect, kOutputGain, 0.5625f);
  // A normalized 0.5625 must display as -15.0, which pins down both the gain parameter's mapping
  // and its one-decimal text.
  EXPECT_EQ(Text(effect, effGetParamDisplay, kOutputGain), "-15.0");

  Dispatch(effect, effSetProgram, 0, 3);
  EXPECT_EQ(Dispatch(effect, effGetProgram), 3);
  EXPECT_EQ(Text(effect, effGetProgramName, 0), "KERV SLAPPA ROAR DRIVE");
  // Program 3 must set the ratio to 3/19 in normalized form, within the four-ulp tolerance of
  // EXPECT_FLOAT_EQ.
  EXPECT_FLOAT_EQ(effect->getParameter(effect, kCompRatio), 3.0f / 19.0f);
  Dispatch(effect, effClose);
}

TEST_F(VST2HostTest, ChunkRoundTripBetweenInstances)
{
  AEffect* source = Create();
  StartUp(source);
  Dispatch(source, effSetProgram, 0, 1);
  source->setParameter(source, kEQMidGain, 0.8f);
  void* data = nullptr;
  // Index 1 asks for the current program's chunk rather than the bank. The plug-in keeps the
  // returned memory, so it is copied before anything else is dispatched.
  const VstIntPtr size = Dispatch(source, effGetChunk, 1, 0, &data);
  ASSERT_GT(size, 0);
  const std::vector<char> saved(static_cast<char*>(data), static_cast<char*>(data) + size);

  AEffect* target = Create();
  StartUp(target);
  // Both instances are started the same way, so only the chunk can make their parameters match; 1
  // means the chunk was accepted.
  EXPECT_EQ(Dispatch(target, effSetChunk, 1, size, const_cast<char*>(saved.data())), 1);
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_EQ(target->getParameter(target, i), source->getParameter(source, i)) << "parameter " << i;
  Dispatch(source, effClose);
  Dispatch(target, effClose);
}

TEST_F(VST2HostTest, SingleAndDoublePrecisionProcessingAgree)
{
  constexpr int kFrames = 2048;
  std::vector<float> floatIn[2];
  std::vector<double> doubleIn[2];
  for (int c = 0; c < 2; ++c)
  {
    floatIn[c].resize(kFrames);
    for (int i = 0; i < kFrames; ++i)
      floatIn[c][static_cast<std::size_t>(i)] = static_cast<float>(0.5 * std::sin(0.013 * i * (c + 1)));
    doubleIn[c].assign(floatIn[c].begin(), floatIn[c].end());
  }

  AEffect* single = Create();
  AEffect* twice = Create();
  for (AEffect* effect : {single, twice})
  {
    StartUp(effect);
    Dispatch(effect, effSetProgram, 0, 2);
  }

  std::vector<float> floatOut[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
  std::vector<double> doubleOut[2] = {std::vector<double>(kFrames), std::vector<double>(kFrames)};
  // 2048 frames go in four blocks of 512, the block size StartUp declared, so state carried across
  // block boundaries is compared too.
  for (int offset = 0; offset < kFrames; offset += 512)
  {
    float* fIn[2] = {floatIn[0].data() + offset, floatIn[1].data() + offset};
    float* fOut[2] = {floatOut[0].data() + offset, floatOut[1].data() + offset};
    single->processReplacing(single, fIn, fOut, 512);
    double* dIn[2] = {doubleIn[0].data() + offset, doubleIn[1].data() + offset};
    double* dOut[2] = {doubleOut[0].data() + offset, doubleOut[1].data() + offset};
    twice->processDoubleReplacing(twice, dIn, dOut, 512);
  }

  double energy = 0.0;
  for (int c = 0; c < 2; ++c)
  {
    for (int i = 0; i < kFrames; ++i)
    {
      // The float path must produce exactly the double path's result rounded to float.
      ASSERT_EQ(floatOut[c][static_cast<std::size_t>(i)], static_cast<float>(doubleOut[c][static_cast<std::size_t>(i)]))
        << "channel " << c << " frame " << i;
      energy += doubleOut[c][static_cast<std::size_t>(i)] * doubleOut[c][static_cast<std::size_t>(i)];
    }
  }
  // Non-zero energy rules out passing only because both outputs were silent.
  EXPECT_GT(energy, 0.0);
  Dispatch(single, effClose);
  Dispatch(twice, effClose);
}
// A host that processes before any resume, rate or block size still gets finite audio from every
// factory program: the first reset happens then, and the result is the one a resume would have
// given at that point.
TEST_F(VST2HostTest, ProcessingBeforeAnyResetPlaysAsAfterAResume)
{
  constexpr int kFrames = 512;
  for (int program = 0; program < 8; ++program)
  {
    std::vector<double> out[2][2];
    AEffect* effects[2] = {Create(), Create()};
    for (int e = 0; e < 2; ++e)
    {
      AEffect* effect = effects[e];
      Dispatch(effect, effOpen);
      Dispatch(effect, effSetProgram, 0, program);
      // Only the second instance is resumed. The first meets its first processing call with no
      // rate, block size or resume.
      if (e == 1)
        Dispatch(effect, effMainsChanged, 0, 1);
      std::vector<double> in(kFrames);
      for (int i = 0; i < kFrames; ++i)
        in[static_cast<std::size_t>(i)] = 0.5 * std::sin(0.02 * i);
      out[e][0].resize(kFrames);
      out[e][1].resize(kFrames);
      double* inputs[2] = {in.data(), in.data()};
      double* outputs[2] = {out[e][0].data(), out[e][1].data()};
      effect->processDoubleReplacing(effect, inputs, outputs, kFrames);
      Dispatch(effect, effClose);
    }
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < kFrames; ++i)
      {
        const double unreset = out[0][c][static_cast<std::size_t>(i)];
        ASSERT_TRUE(std::isfinite(unreset)) << "program " << program << " channel " << c << " frame " << i;
        // memcmp compares bit patterns, so even a differing sign of zero fails.
        ASSERT_EQ(std::memcmp(&unreset, &out[1][c][static_cast<std::size_t>(i)], sizeof(double)), 0)
          << "program " << program << " channel " << c << " frame " << i;
      }
  }
}
} // namespace
