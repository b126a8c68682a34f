#pragma once

#include "dsp/filters/Biquad.h"

#include <array>

namespace DspOld {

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
  const BiquadCoefficients& GetSection(int index) const { return mSections[index]; }
  const BiquadState& GetState(int channel, int section) const { return mStates[channel][section]; }

  // Clears every channel's history; designs are kept.
  void ClearState() { mStates = {}; }

  // Processes nFrames interleaved frames of NumChannels samples in place. Each sample runs through
  // every section before the next sample starts: the recursions of the sections and channels are
  // independent chains, so the processor overlaps them instead of waiting on one section's
  // feedback latency. Every sample meets the same operations as in ProcessSample.
  void Process(double* frames, int nFrames)
  {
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
  }

  // Processes one sample of one channel through every section.
  double ProcessSample(int channel, double x)
  {
    for (int section = 0; section < NumSections; ++section)
      x = ProcessDirectForm2(mSections[section], mStates[channel][section], x);
    return x;
  }

private:
  std::array<BiquadCoefficients, NumSections> mSections{};
  std::array<std::array<BiquadState, NumSections>, NumChannels> mStates{};
};

} // namespace DspOld
