// A hostile host: the input is a program of calls on one instance, through the dispatcher and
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
// While the rate and the audio are ordinary, and have been for a second of audio since they last
// were not, every output is finite. A program that leaves that second unfinished is followed by
// what a host does next: an ordinary rate if the last one was not, resume, and ordinary audio for
// a second, after which the output must be finite. Programs without unusual rates or audio pay
// nothing for this.

#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kLargestBlock = 16384;
// The audio a program's own calls may process (one longest block, or several shorter ones): the
// recovery check processes its second itself.
constexpr int kProgramFrames = kLargestBlock;
constexpr int kNumSignals = 8;
constexpr double kRecoverySeconds = 1.0;
// The lowest ordinary rate: the second of recovery costs least there.
constexpr float kLowestOrdinaryRate = 8000.0f;
constexpr int kRecoveryBlock = 4096;

bool OrdinaryRate(float rate)
{
  return rate >= kLowestOrdinaryRate && rate <= 384000.0f;
}

struct Session
{
  explicit Session(Fuzz::Effect& hostEffect) : effect(hostEffect) {}

  Fuzz::Effect& effect;
  double rate = 44100.0; // the engine's rate before a host sets one
  bool ordinaryRate = true;
  int blockSize = 1024;
  int programFrames = 0;
  // Of ordinary audio at an ordinary rate since either last was not; a new instance has had
  // nothing unusual.
  double ordinarySeconds = kRecoverySeconds;
  std::uint32_t tonePhase = 0;
  bool changedProcessing = false; // the engine processed audio or was reset

  template <typename Sample>
  void Process(Fuzz::ByteReader& reader)
  {
    const int taken = reader.Take<std::uint16_t>();
    const int kind = reader.Take<std::uint8_t>() % kNumSignals;
    const double raw = reader.Take<double>();
    const int frames = std::min({taken, blockSize, kLargestBlock, kProgramFrames - programFrames});
    programFrames += frames;
    Play<Sample>(frames, kind, raw);
  }

  // Plays frames of a tone; kind (other than 0) puts one unusual value into the block.
  template <typename Sample>
  void Play(int frames, int kind, double raw)
  {
    static Sample in[2][kLargestBlock];
    static Sample out[2][kLargestBlock];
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
    changedProcessing = true;

    if (!ordinaryAudio || !ordinaryRate)
    {
      ordinarySeconds = 0.0;
      return;
    }
    if (ordinarySeconds >= kRecoverySeconds)
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
          if (!std::isfinite(static_cast<double>(out[c][i])))
            Fuzz::Fail("output not finite while rate and audio are ordinary", i, static_cast<double>(out[c][i]));
    ordinarySeconds += frames / rate;
  }

  void SetRate(float newRate)
  {
    effect.Dispatch(effSetSampleRate, 0, 0, nullptr, newRate);
    // The plug-in takes rates from 1 Hz to 10 MHz; beyond, it keeps the one it has.
    if (newRate >= 1.0f && newRate <= 1.0e7f)
    {
      rate = static_cast<int>(newRate);
      changedProcessing = true;
      ordinaryRate = OrdinaryRate(newRate);
      if (!ordinaryRate)
        ordinarySeconds = 0.0;
    }
  }

  // What a host does after trouble: an ordinary rate (unless it has one), resume, and ordinary
  // audio; after a second of it every output must be finite. The rate is changed only when it has
  // to be, so that a strip that stays at its rate must recover without the reset a new rate brings.
  void CheckRecovery()
  {
    if (ordinarySeconds >= kRecoverySeconds)
      return;
    if (!ordinaryRate)
      SetRate(kLowestOrdinaryRate);
    effect.Dispatch(effMainsChanged, 0, 1);
    const int frames = std::min(blockSize, kRecoveryBlock);
    while (ordinarySeconds < kRecoverySeconds)
      Play<double>(frames, 0, 0.0);
    Play<double>(frames, 0, 0.0);
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Fuzz::ReusedInstance<Fuzz::Effect> reused;
  Fuzz::Effect& effect = reused.Begin();
  Session session(effect);
  AEffect& fx = effect.Get();
  VardelQ5870& plugin = effect.Plugin();
  Fuzz::ByteReader reader(data, size);
  // A bounded program of calls.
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
      {
        session.blockSize = frames;
        session.changedProcessing = true;
      }
      break;
    }
    case 3:
      session.effect.Dispatch(effMainsChanged, 0, 0);
      session.changedProcessing = true;
      break;
    case 4:
      session.effect.Dispatch(effMainsChanged, 0, 1);
      session.changedProcessing = true;
      break;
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
  session.CheckRecovery();
  // The strip keeps what it processed, and a reset keeps its histories: the next program starts
  // on a new instance.
  if (session.changedProcessing)
    reused.Replace();
  return 0;
}
