// A hostile host: the input is a program of calls on one new instance, through the dispatcher and
// the processing functions. Each call is one opcode byte and its operands:
//   0 setParameter      index (byte, past the last included), value (any float bits)
//   1 effSetSampleRate  rate (any float bits)
//   2 effSetBlockSize   frames (any int32)
//   3 suspend / 4 resume (effMainsChanged)
//   5 process 32-bit / 6 process 64-bit   frames (uint16, up to the declared block size), a signal
//     kind byte (ordinary tone, NaN, +inf, -inf, subnormal, full scale, huge, raw operand bits)
//   7 effSetProgram     program (any int32)
//   8 effSetChunk       bank/program byte, size (uint16), bytes
// After every call nothing may have crashed or reported, and every parameter reads back in 0..1.
// Once the rate and the audio have been ordinary for a second of audio, every output is finite.

#include "tests/fuzz/FuzzSupport.h"

#include <limits>

namespace {

constexpr int kLargestBlock = 16384;
constexpr int kNumSignals = 8;

bool OrdinaryRate(float rate)
{
  return rate >= 8000.0f && rate <= 384000.0f;
}

struct Session
{
  Fuzz::Effect effect;
  double rate = 44100.0; // the engine's rate before a host sets one
  bool ordinaryRate = true;
  int blockSize = 1024;
  double ordinarySeconds = 0.0; // of audio since the rate and the audio were last not ordinary
  std::uint32_t tonePhase = 0;

  template <typename Sample>
  void Process(Fuzz::ByteReader& reader)
  {
    static Sample in[2][kLargestBlock];
    static Sample out[2][kLargestBlock];
    const int frames = std::min<int>(reader.Take<std::uint16_t>(), std::min(blockSize, kLargestBlock));
    const int kind = reader.Take<std::uint8_t>() % kNumSignals;
    const double raw = reader.Take<double>();
    bool ordinaryAudio = true;
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < frames; ++i)
      {
        double x = 0.9 * std::sin(0.01 * static_cast<double>(tonePhase + static_cast<std::uint32_t>(i)));
        // The unusual value lands on one sample of the block: one glitch in ordinary audio.
        if (i == frames / 2 && c == 0)
        {
          switch (kind)
          {
          case 1: x = std::numeric_limits<double>::quiet_NaN(); break;
          case 2: x = std::numeric_limits<double>::infinity(); break;
          case 3: x = -std::numeric_limits<double>::infinity(); break;
          case 4: x = std::numeric_limits<double>::denorm_min(); break;
          case 5: x = -1.0; break;
          case 6: x = std::numeric_limits<Sample>::max(); break;
          case 7: x = raw; break;
          default: break;
          }
        }
        in[c][i] = static_cast<Sample>(x);
        if (!(std::fabs(static_cast<double>(in[c][i])) <= 1.0))
          ordinaryAudio = false;
      }
    tonePhase += static_cast<std::uint32_t>(frames);
    Sample* inputs[2] = {in[0], in[1]};
    Sample* outputs[2] = {out[0], out[1]};
    AEffect& fx = effect.Get();
    if constexpr (sizeof(Sample) == sizeof(float))
      fx.processReplacing(&fx, inputs, outputs, frames);
    else
      fx.processDoubleReplacing(&fx, inputs, outputs, frames);

    if (!ordinaryAudio || !ordinaryRate)
    {
      ordinarySeconds = 0.0;
      return;
    }
    if (ordinarySeconds >= 1.0)
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
          if (!std::isfinite(static_cast<double>(out[c][i])))
            Fuzz::Fail("output not finite after a second of ordinary audio", i, static_cast<double>(out[c][i]));
    ordinarySeconds += frames / rate;
  }

  void SetRate(float newRate)
  {
    effect.Dispatch(effSetSampleRate, 0, 0, nullptr, newRate);
    // The plug-in takes rates from 1 Hz to 10 MHz; beyond, it keeps the one it has.
    if (newRate >= 1.0f && newRate <= 1.0e7f)
    {
      rate = static_cast<int>(newRate);
      ordinaryRate = OrdinaryRate(newRate);
      if (!ordinaryRate)
        ordinarySeconds = 0.0;
    }
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  Session session;
  AEffect& fx = session.effect.Get();
  VardelQ5870& plugin = session.effect.Plugin();
  Fuzz::ByteReader reader(data, size);
  // A bounded program: each call costs at most one block of audio.
  for (int call = 0; call < 64 && !reader.AtEnd(); ++call)
  {
    switch (reader.Take<std::uint8_t>() % 9)
    {
    case 0:
    {
      const int index = static_cast<int>(reader.Take<std::uint8_t>() % (fx.numParams + 2)) - 1;
      fx.setParameter(&fx, index, reader.Take<float>());
      break;
    }
    case 1: session.SetRate(reader.Take<float>()); break;
    case 2:
    {
      const std::int32_t frames = reader.Take<std::int32_t>();
      session.effect.Dispatch(effSetBlockSize, 0, frames);
      if (frames > 0)
        session.blockSize = frames;
      break;
    }
    case 3: session.effect.Dispatch(effMainsChanged, 0, 0); break;
    case 4: session.effect.Dispatch(effMainsChanged, 0, 1); break;
    case 5: session.Process<float>(reader); break;
    case 6: session.Process<double>(reader); break;
    case 7: session.effect.Dispatch(effSetProgram, 0, reader.Take<std::int32_t>()); break;
    case 8:
    {
      const int isProgram = reader.Take<std::uint8_t>() & 1;
      std::vector<std::uint8_t> chunk = reader.TakeBytes(reader.Take<std::uint16_t>());
      session.effect.Dispatch(effSetChunk, isProgram, static_cast<VstIntPtr>(chunk.size()),
                              chunk.empty() ? nullptr : chunk.data());
      break;
    }
    }
    Fuzz::CheckParameters(fx, plugin);
  }
  return 0;
}
