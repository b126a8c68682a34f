#pragma once

#include "dsp/filters/Biquad.h"
#include "dsp/filters/DesignLimits.h"

#include <array>
#include <type_traits>
#include <utility>

namespace DspOld {

// Calls f(std::integral_constant<int, i>) for i = N - 1 down to 0.
template <int N, typename F>
inline void UnrollDown(F&& f)
{
  [&]<int... I>(std::integer_sequence<int, I...>) {
    (f(std::integral_constant<int, N - 1 - I>{}), ...);
  }(std::make_integer_sequence<int, N>{});
}

// A chain of second-order sections with one state per channel and section. Audio is interleaved
// (frame by frame, channel by channel) and processed in place. Writing coefficients never touches
// the state, so a filter can be redesigned while it runs without a click from cleared history.
// An undesigned section passes the signal unchanged.
template <int NumSections, int NumChannels>
class SectionCascade
{
public:
  static_assert(NumSections >= 1 && NumChannels >= 1, "a cascade has sections and channels");
  static constexpr int kNumSections = NumSections;
  static constexpr int kNumChannels = NumChannels;

  void SetSection(int index, const BiquadCoefficients& coefficients) { mSections[index] = coefficients; }

  // Writes a whole design only when every section of it is stable; otherwise the filter keeps the
  // coefficients it has (an undesigned filter passes the signal unchanged). Returns whether the
  // design was taken.
  bool SetSectionsIfStable(const BiquadCoefficients* sections)
  {
    for (int i = 0; i < NumSections; ++i)
      if (!IsStable(sections[i]))
        return false;
    for (int i = 0; i < NumSections; ++i)
      mSections[i] = sections[i];
    return true;
  }
  const BiquadCoefficients& GetSection(int index) const { return mSections[index]; }
  const BiquadState& GetState(int channel, int section) const { return mStates[channel][section]; }
  void SetState(int channel, int section, const BiquadState& state) { mStates[channel][section] = state; }

  // Clears every channel's history; designs are kept.
  void ClearState() { mStates = {}; }

  // A non-finite sample leaves a non-finite history, which a recursion would feed back for ever:
  // such a history is cleared, so that the filter passes ordinary audio again from the next call.
  // A finite history is never touched.
  void ClearStateIfNotFinite()
  {
    for (const auto& channel : mStates)
      for (const BiquadState& state : channel)
        if (!IsFinite(state))
        {
          ClearState();
          return;
        }
  }

  // Processes nFrames interleaved frames of NumChannels samples in place. Each sample runs through
  // every section before the next sample starts: the recursions of the sections and channels are
  // independent chains, so the processor overlaps them instead of waiting on one section's
  // feedback latency. Every sample meets the same operations as in ProcessSample.
  void Process(double* frames, int nFrames)
  {
    if constexpr (NumChannels == 2)
    {
      ProcessStereo(frames, nFrames);
      return;
    }
    const std::array<BiquadCoefficients, NumSections> sections = mSections;
    std::array<std::array<BiquadState, NumSections>, NumChannels> states = mStates;
    double* frame = frames;
    for (int i = 0; i < nFrames; ++i, frame += NumChannels)
      for (int channel = 0; channel < NumChannels; ++channel)
      {
        double x = frame[channel];
        for (int section = 0; section < NumSections; ++section)
          x = ProcessDirectForm2(sections[section], states[channel][section], x);
        frame[channel] = x;
      }
    mStates = states;
    ClearStateIfNotFinite();
  }

  // Processes one sample of one channel through every section.
  double ProcessSample(int channel, double x)
  {
    for (int section = 0; section < NumSections; ++section)
      x = ProcessDirectForm2(mSections[section], mStates[channel][section], x);
    return x;
  }

  // Stereo frames through this cascade and then through each of the next ones, in one pass. Each
  // sample meets exactly the operations of Process on every cascade in turn, and each cascade's
  // history is checked afterwards as Process checks it; the recursions of all the cascades now
  // overlap instead of each waiting for the one before to finish the block.
  template <int... NextSections>
  void ProcessThen(double* frames, int nFrames, SectionCascade<NextSections, 2>&... next)
    requires(NumChannels == 2)
  {
    if (nFrames == 1)
    {
      // A single frame, as while settings glide: the scalar steps straight on the members cost
      // less than gathering every section into vectors and back.
      for (int channel = 0; channel < 2; ++channel)
      {
        double x = frames[channel];
        x = ProcessSample(channel, x);
        ((x = next.ProcessSample(channel, x)), ...);
        frames[channel] = x;
      }
      ClearStateIfNotFinite();
      (next.ClearStateIfNotFinite(), ...);
      return;
    }
    constexpr int kCount = (NumSections + ... + NextSections);
    const BiquadCoefficients* sections[kCount];
    BiquadState* left[kCount];
    BiquadState* right[kCount];
    int index = 0;
    CollectSections(sections, left, right, index);
    (next.CollectSections(sections, left, right, index), ...);
    ProcessStereoSections<kCount>(sections, left, right, frames, nFrames);
    ClearStateIfNotFinite();
    (next.ClearStateIfNotFinite(), ...);
  }

private:
  // Left and right share every coefficient, so both channels run in one two-lane vector: each lane
  // meets exactly the scalar operations, in the same order, so the result is bit-identical.
  typedef double Lanes __attribute__((vector_size(16)));

  void ProcessStereo(double* frames, int nFrames)
  {
    const BiquadCoefficients* sections[NumSections];
    BiquadState* left[NumSections];
    BiquadState* right[NumSections];
    int index = 0;
    CollectSections(sections, left, right, index);
    ProcessStereoSections<NumSections>(sections, left, right, frames, nFrames);
    ClearStateIfNotFinite();
  }

  // The stereo loop over any list of sections, whichever cascades they belong to.
  template <int Count>
  [[gnu::always_inline]] static void ProcessStereoSections(const BiquadCoefficients* const* sections, BiquadState* const* left,
                                    BiquadState* const* right, double* frames, int nFrames)
  {
    Lanes a1[Count], a2[Count], b0[Count], b1[Count], b2[Count];
    Lanes w1[Count], w2[Count];
    UnrollDown<Count>([&](auto s) {
      constexpr int section = decltype(s)::value;
      const BiquadCoefficients& c = *sections[section];
      a1[section] = Lanes{c.mA1, c.mA1};
      a2[section] = Lanes{c.mA2, c.mA2};
      b0[section] = Lanes{c.mB0, c.mB0};
      b1[section] = Lanes{c.mB1, c.mB1};
      b2[section] = Lanes{c.mB2, c.mB2};
      w1[section] = Lanes{left[section]->mW1, right[section]->mW1};
      w2[section] = Lanes{left[section]->mW2, right[section]->mW2};
    });
    // One step of one section in both lanes: exactly ProcessDirectForm2.
    auto step = [&](int section, Lanes x) {
      const Lanes w = x + a1[section] * w1[section] + a2[section] * w2[section];
      const Lanes y = b0[section] * w + b1[section] * w1[section] + b2[section] * w2[section];
      w2[section] = w1[section];
      w1[section] = w;
      return y;
    };
    auto load = [frames](int frame) { return Lanes{frames[2 * frame], frames[2 * frame + 1]}; };
    auto store = [frames](int frame, Lanes y) {
      frames[2 * frame] = y[0];
      frames[2 * frame + 1] = y[1];
    };
    if (Count == 1 || nFrames < Count)
    {
      for (int i = 0; i < nFrames; ++i)
      {
        Lanes x = load(i);
        UnrollDown<Count>([&](auto s) { x = step(Count - 1 - decltype(s)::value, x); });
        store(i, x);
      }
    }
    else
    {
      // Pipelined across frames: in round r, section s works on frame r - s, taking what section
      // s - 1 gave in round r - 1. Within a round the sections no longer wait for each other, only
      // for their own recursion, while every section still meets the frames in order with the same
      // operations, so every sample is bit for bit the one of the plain loop. pending[s] holds the
      // input of section s for the coming round; the first and last Count - 1 rounds fill and
      // drain the pipeline (indices known at compile time keep everything in registers).
      Lanes pending[Count];
      UnrollDown<Count - 1>([&](auto fill) {
        constexpr int round = Count - 2 - decltype(fill)::value;
        UnrollDown<round + 1>([&](auto s) {
          constexpr int section = decltype(s)::value;
          pending[section + 1] = step(section, section == 0 ? load(round) : pending[section]);
        });
      });
      for (int round = Count - 1; round < nFrames; ++round)
      {
        UnrollDown<Count>([&](auto s) {
          constexpr int section = decltype(s)::value;
          const Lanes y = step(section, section == 0 ? load(round) : pending[section]);
          if constexpr (section == Count - 1)
            store(round - section, y);
          else
            pending[section + 1] = y;
        });
      }
      UnrollDown<Count - 1>([&](auto drain) {
        constexpr int first = Count - 1 - decltype(drain)::value; // rounds nFrames - 1 + first
        UnrollDown<Count>([&](auto s) {
          constexpr int section = decltype(s)::value;
          if constexpr (section >= first)
          {
            const Lanes y = step(section, pending[section]);
            if constexpr (section == Count - 1)
              store(nFrames - 1 + first - section, y);
            else
              pending[section + 1] = y;
          }
        });
      });
    }
    UnrollDown<Count>([&](auto s) {
      constexpr int section = decltype(s)::value;
      *left[section] = BiquadState{w1[section][0], w2[section][0]};
      *right[section] = BiquadState{w1[section][1], w2[section][1]};
    });
  }

  void CollectSections(const BiquadCoefficients** sections, BiquadState** left, BiquadState** right, int& index)
  {
    for (int section = 0; section < NumSections; ++section, ++index)
    {
      sections[index] = &mSections[section];
      left[index] = &mStates[0][section];
      right[index] = &mStates[1][section];
    }
  }

  template <int, int>
  friend class SectionCascade;

  std::array<BiquadCoefficients, NumSections> mSections{};
  std::array<std::array<BiquadState, NumSections>, NumChannels> mStates{};
};

} // namespace DspOld
