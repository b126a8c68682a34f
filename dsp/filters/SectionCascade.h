#pragma once

#include "dsp/filters/Biquad.h"
#include "dsp/filters/DesignLimits.h"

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
  // Left and right share every coefficient, so both channels run in one two-lane vector: each lane
  // meets exactly the scalar operations, in the same order, so the result is bit-identical.
  typedef double Lanes __attribute__((vector_size(16)));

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
  // For code that runs the sections itself, frame by frame, and hands the histories back.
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

  // Stereo frames through this cascade and then through each of the next ones: the same samples
  // as Process on every cascade in turn, each cascade's history checked as Process checks it. A
  // single frame, as while settings glide, takes the scalar steps straight on the members, which
  // cost less than setting up the vector loop of each cascade.
  template <int... NextSections>
  void ProcessThen(double* frames, int nFrames, SectionCascade<NextSections, 2>&... next)
    requires(NumChannels == 2)
  {
    if (nFrames != 1)
    {
      Process(frames, nFrames);
      (next.Process(frames, nFrames), ...);
      return;
    }
    for (int channel = 0; channel < 2; ++channel)
    {
      double x = ProcessSample(channel, frames[channel]);
      ((x = next.ProcessSample(channel, x)), ...);
      frames[channel] = x;
    }
    ClearStateIfNotFinite();
    (next.ClearStateIfNotFinite(), ...);
  }

private:

  // Registers of the stereo loop: the coefficients and histories of every section, and the value
  // each section hands the next one.
  struct StereoPipeline
  {
    Lanes a1[NumSections], a2[NumSections], b0[NumSections], b1[NumSections], b2[NumSections];
    Lanes w1[NumSections], w2[NumSections];
    // carry[k]: the output of section k - 1 in the previous step, waiting for section k.
    Lanes carry[NumSections];

    // One frame through one section, in the order of ProcessDirectForm2.
    Lanes Section(int k, Lanes x)
    {
      const Lanes w = x + a1[k] * w1[k] + a2[k] * w2[k];
      const Lanes y = b0[k] * w + b1[k] * w1[k] + b2[k] * w2[k];
      w2[k] = w1[k];
      w1[k] = w;
      return y;
    }

    // Step s: section k works on frame s - k. The sections run last to first, so each takes the
    // carry its predecessor left in the step before. Checked skips the sections whose frame lies
    // outside 0 .. nFrames - 1 (at the start and the end of the run).
    template <bool Checked, class Source, class Sink>
    void Step(int nFrames, int s, Source& source, Sink& sink)
    {
      for (int k = NumSections - 1; k >= 0; --k)
      {
        const int f = s - k;
        if (Checked && (f < 0 || f >= nFrames))
          continue;
        const Lanes x = k == 0 ? source(f) : carry[k];
        const Lanes y = Section(k, x);
        if (k == NumSections - 1)
          sink(f, y);
        else
          carry[k + 1] = y;
      }
    }
  };

  // Every frame meets the sections in order, exactly as in the scalar form
  //   for each frame: x = frame; for each section: x = ProcessDirectForm2(section, state, x)
  // but the work is pipelined: while section k works on frame n, section k + 1 works on frame
  // n - 1. A frame's sections form one long dependency chain, whereas the sections of one step are
  // independent, so the processor overlaps them; each section still sees its frames in order.
  void ProcessStereo(double* frames, int nFrames)
  {
    ProcessStereoFrames(
      nFrames, [frames](int f) { return Lanes{frames[2 * f], frames[2 * f + 1]}; },
      [frames](int f, Lanes y) {
        frames[2 * f] = y[0];
        frames[2 * f + 1] = y[1];
      });
  }

public:
  // Processes frames 0 .. nFrames - 1 of two channels: source(f) gives frame f's input as
  // {left, right}, sink(f, {left, right}) takes its output. Each frame is read once and, in
  // order, written once; a sink may write where a source reads only for frames already read
  // (sink(f) comes after source(f + NumSections - 1)). Lets the filter take its input from, and
  // leave its output in, another form than interleaved frames in place, with Process's bits.
  template <class Source, class Sink>
  void ProcessStereoFrames(int nFrames, Source&& source, Sink&& sink)
  {
    static_assert(NumChannels == 2, "two channels");
    StereoPipeline p;
    for (int section = 0; section < NumSections; ++section)
    {
      const BiquadCoefficients& c = mSections[section];
      p.a1[section] = Lanes{c.mA1, c.mA1};
      p.a2[section] = Lanes{c.mA2, c.mA2};
      p.b0[section] = Lanes{c.mB0, c.mB0};
      p.b1[section] = Lanes{c.mB1, c.mB1};
      p.b2[section] = Lanes{c.mB2, c.mB2};
      p.w1[section] = Lanes{mStates[0][section].mW1, mStates[1][section].mW1};
      p.w2[section] = Lanes{mStates[0][section].mW2, mStates[1][section].mW2};
      p.carry[section] = Lanes{0.0, 0.0};
    }
    const int steps = nFrames + NumSections - 1;
    // Steps NumSections - 1 .. nFrames - 1 have every section busy.
    const int fullFrom = NumSections - 1;
    const int fullTo = nFrames;
    int s = 0;
    for (; s < steps && s < fullFrom; ++s)
      p.template Step<true>(nFrames, s, source, sink);
    for (; s < fullTo; ++s)
      p.template Step<false>(nFrames, s, source, sink);
    for (; s < steps; ++s)
      p.template Step<true>(nFrames, s, source, sink);
    for (int section = 0; section < NumSections; ++section)
    {
      mStates[0][section] = BiquadState{p.w1[section][0], p.w2[section][0]};
      mStates[1][section] = BiquadState{p.w1[section][1], p.w2[section][1]};
    }
    ClearStateIfNotFinite();
  }

private:
  std::array<BiquadCoefficients, NumSections> mSections{};
  std::array<std::array<BiquadState, NumSections>, NumChannels> mStates{};
};

} // namespace DspOld
