#pragma once

// The channel-strip engine: input stage, drive, bass boost, high/low-pass, transient shaper,
// three-band equaliser, compressor, output gain, and the peaks the meters read.
//
// Threads: Reset on the thread that (re)initialises processing, Process and SetNumChannels on
// the audio thread, the setters on whichever thread delivers a parameter change, the getters on
// the UI thread. Every setting is a relaxed atomic written and read whole; Reset and Process are
// kept apart by the caller.
//
// Capacities: Process accepts any block length; blocks longer than kMaxBlockFrames or than the
// compressor's oversampled capacity are processed in consecutive slices.

constexpr int kMaxBlockFrames = 8192;

class ChannelStrip
{
public:
  ChannelStrip();
  ~ChannelStrip();

  ChannelStrip(const ChannelStrip&) = delete;
  ChannelStrip& operator=(const ChannelStrip&) = delete;

  void Reset(int sampleRate);
  void SetNumChannels(int numChannels);
  void Process(double** channels, int nFrames);

  void SetInputGain(double linearGain);
  void SetInputPad(bool enabled);
  void SetPhaseReverse(bool enabled);
  void SetDriveLevel(double normalised);
  void SetDriveMix(double normalised);
  void SetDriveEnabled(bool enabled);
  void SetBassBoost(bool enabled);
  void SetHighPassFreq(double hz);
  void SetLowPassFreq(double hz);
  void SetTransientEnabled(bool enabled);
  void SetEqLowFreq(double hz);
  void SetEqLowGain(double db);
  void SetEqMidFreq(double hz);
  void SetEqMidGain(double db);
  void SetEqMidQ(double q);
  void SetEqHighFreq(double hz);
  void SetEqHighGain(double db);
  void SetEqEnabled(bool enabled);
  void SetCompThreshold(double normalised);
  void SetCompRatio(double normalised);
  void SetCompOutGain(double db);
  void SetCompMix(double normalised);
  void SetCompEnabled(bool enabled);
  void SetOutputGain(double linearGain);

  double GetInputPeak() const;
  double GetOutputPeak() const;
  double GetCompMinGain() const;
  double GetCompDetectorLevel() const;

  // (members follow with the engine's implementation)
};
