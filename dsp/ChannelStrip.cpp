#include "dsp/ChannelStrip.h"

#include "dsp/FastShelf.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmoothingSeconds = 0.01;
constexpr double kOversamplingBaseRate = 88200.0;
constexpr double kBassBoostFreq = 100.0;
constexpr double kBassBoostGainDb = 5.0;
constexpr double kBassBoostQ = 0.93;
constexpr double kEqLowShelfSlope = 0.93;
constexpr double kEqHighShelfSlope = 1.0;
constexpr double kTransientReleaseMs = 10.0;
constexpr double kTransientSlowAttackMs = 100.0;
constexpr double kTransientDetectorFreq = 52.0;
constexpr double kTransientAmount = 0.2;
constexpr double kDbToLinear = 0.1151292546497;

// Linear factors of fixed levels: -20 dB pad, -3 dB transient trim, +/-12 dB transient range.
const double kInputPadFactor = std::exp(-2.302585092994);
const double kTransientTrimFactor = std::exp(-0.3453877639491);
const double kTransientMaxGain = std::exp(1.3815510557964);
const double kTransientMinGain = std::exp(-1.3815510557964);

// The signed peak: the scan starts at 0 and keeps the larger value, so an all-negative block reads 0.
double SignedPeak(const double* values, int count)
{
  double peak = 0.0;
  for (int i = 0; i < count; ++i)
    peak = std::max(peak, values[i]);
  return peak;
}

void Scale(double* values, int count, double factor)
{
  for (int i = 0; i < count; ++i)
    values[i] *= factor;
}

} // namespace

ChannelStrip::ChannelStrip()
{
  // The compressor's saturation stage already runs the tanh model from its construction; selecting
  // it again leaves its mute count alone.
  mCompressor.mSaturation.SetModel(kModelTanh);
}

ChannelStrip::~ChannelStrip() = default;

void ChannelStrip::Reset(int sampleRate)
{
  // Every design divides by the rate: a rate of 0 or below keeps the previous rate and designs.
  if (sampleRate <= 0)
    return;

  Store(mSampleRate, sampleRate);
  const double rate = sampleRate;

  const double coefficient = std::exp(-1.0 / (sampleRate * kSmoothingSeconds));
  for (SmoothedValue* smoother : {&mHighPassSmoother, &mLowPassSmoother, &mDriveLevelSmoother, &mDriveMixSmoother,
                                  &mEqLowFreqSmoother, &mEqLowGainSmoother, &mEqMidFreqSmoother, &mEqMidGainSmoother,
                                  &mEqMidQSmoother, &mEqHighFreqSmoother, &mEqHighGainSmoother})
    smoother->coefficient = coefficient;

  const int oversampling = static_cast<int>(std::ceil(kOversamplingBaseRate / rate));

  mDrive.SetSampleRate(sampleRate);
  mDrive.SetModel(kModelTube);
  mDrive.SetDrive(0.0);
  mDrive.mNoiseEnabled = false;
  mDrive.mHarmonicsEnabled = false;
  mDrive.SetGainDb(0.0);
  mDrive.SetOversampling(oversampling);

  mBassBoostFilter.Setup(kBassBoostFreq / rate, kBassBoostGainDb, kBassBoostQ);
  mHighPass.Setup(Load(mHighPassFreq));
  mLowPass.Setup(Load(mLowPassFreq));

  mTransient.SetSampleRate(sampleRate);
  mTransient.SetOversampling(1);
  for (EnvelopeFollower* follower : {&mTransient.mFastLeft, &mTransient.mSlowLeft, &mTransient.mFastRight,
                                     &mTransient.mSlowRight})
    follower->mReleaseCoefficient = std::pow(0.01, 1.0 / (follower->mSampleRate * kTransientReleaseMs * 0.001));
  for (EnvelopeFollower* follower : {&mTransient.mSlowLeft, &mTransient.mSlowRight})
    follower->mAttackCoefficient = std::pow(0.01, 1.0 / (follower->mSampleRate * kTransientSlowAttackMs * 0.001));
  mTransient.mDetectorFreq = kTransientDetectorFreq;
  mTransient.DesignDetectorFilters();
  mTransient.mAmount = kTransientAmount;
  mTransient.mMaxGain = kTransientMaxGain;
  mTransient.mMinGainLimit = kTransientMinGain;

  // The equaliser starts from where its settings are going, not from where the glide stands.
  DesignFastLowShelf(mEqLow, mEqLowFreqSmoother.Target(), mEqLowGainSmoother.Target(), kEqLowShelfSlope);
  mEqMid.Setup(mEqMidFreqSmoother.Target(), mEqMidGainSmoother.Target(), mEqMidQSmoother.Target());
  DesignFastHighShelf(mEqHigh, mEqHighFreqSmoother.Target(), mEqHighGainSmoother.Target(), kEqHighShelfSlope);

  mCompressor.SetSampleRate(sampleRate);
  mCompressor.SetOversampling(oversampling);
  mCompressor.mDetector.mEnvelope = 0.0;
}

void ChannelStrip::SetNumChannels(int numChannels)
{
  Store(mNumChannels, numChannels);
}

int ChannelStrip::MaxSliceFrames() const
{
  return std::min(kMaxBlockFrames, kProcessorBufferFrames / std::max(mCompressor.GetOversampling(), 1));
}

void ChannelStrip::Process(double** channels, int nFrames)
{
  double inputPeak = 0.0;
  double outputPeak = 0.0;
  const int maxSlice = MaxSliceFrames();
  for (int offset = 0; offset < nFrames; offset += maxSlice)
    ProcessSlice(channels, offset, std::min(maxSlice, nFrames - offset), inputPeak, outputPeak);
  Store(mInputPeak, inputPeak);
  Store(mOutputPeak, outputPeak);
}

void ChannelStrip::ProcessSlice(double** channels, int offset, int nFrames, double& inputPeak, double& outputPeak)
{
  const bool stereo = Load(mNumChannels) >= 2;
  double* frames = mInterleaveBuffer.Get();
  const int samples = 2 * nFrames;
  const double* left = channels[0] + offset;
  const double* right = stereo ? channels[1] + offset : left;
  for (int i = 0; i < nFrames; ++i)
  {
    frames[2 * i] = left[i];
    frames[2 * i + 1] = right[i];
  }

  if (Load(mInputPad))
    Scale(frames, samples, kInputPadFactor);
  if (Load(mPhaseReverse))
    Scale(frames, samples, -1.0);
  Scale(frames, samples, Load(mInputGain));
  inputPeak = std::max(inputPeak, SignedPeak(frames, samples));

  if (Load(mDriveEnabled))
    ProcessDrive(frames, nFrames);
  if (Load(mBassBoost))
    mBassBoostFilter.Process(frames, nFrames);
  ProcessFilters(frames, nFrames);
  if (Load(mTransientEnabled))
  {
    mTransient.ProcessFrames(frames, nFrames);
    Scale(frames, samples, kTransientTrimFactor);
  }
  if (Load(mEqEnabled))
    ProcessEqualiser(frames, nFrames);
  if (Load(mCompEnabled))
  {
    mCompressor.ProcessFrames(frames, nFrames, frames);
    Scale(frames, samples, Load(mCompOutGain));
  }
  Scale(frames, samples, Load(mOutputGain));
  outputPeak = std::max(outputPeak, SignedPeak(frames, samples));

  double* leftOut = channels[0] + offset;
  for (int i = 0; i < nFrames; ++i)
    leftOut[i] = frames[2 * i];
  if (stereo)
  {
    double* rightOut = channels[1] + offset;
    for (int i = 0; i < nFrames; ++i)
      rightOut[i] = frames[2 * i + 1];
  }
}

// The stage sees the signal L times louder; its result is brought back by 1/L with the make-up
// factor 1 + L * mix / 50 in between.
void ChannelStrip::ProcessDrive(double* frames, int nFrames)
{
  for (int i = 0; i < nFrames; ++i)
  {
    if (mDriveMixSmoother.Step())
    {
      Store(mDriveMix, mDriveMixSmoother.current);
      mDrive.SetMix(mDriveMixSmoother.current);
    }
    if (mDriveLevelSmoother.Step())
      Store(mDriveLevel, mDriveLevelSmoother.current);

    double* frame = frames + 2 * i;
    const double level = Load(mDriveLevel);
    frame[0] *= level;
    frame[1] *= level;
    mDrive.ProcessFrames(frame, 1);
    const double makeUp = (level * Load(mDriveMix) / 100.0) * 2.0 + 1.0;
    frame[0] *= makeUp;
    frame[1] *= makeUp;
    const double inverse = 1.0 / level;
    frame[0] *= inverse;
    frame[1] *= inverse;
  }
}

// One frame at a time, so that every frame uses the design of its own gliding cutoff. A step that
// leaves current where it was would give bit-identical coefficients, so that design is skipped.
void ChannelStrip::ProcessFilters(double* frames, int nFrames)
{
  for (int i = 0; i < nFrames; ++i)
  {
    double* frame = frames + 2 * i;
    const double highPassBefore = mHighPassSmoother.current;
    if (mHighPassSmoother.Step() && mHighPassSmoother.current != highPassBefore)
      mHighPass.Setup(mHighPassSmoother.current);
    mHighPass.Process(frame, 1);
    const double lowPassBefore = mLowPassSmoother.current;
    if (mLowPassSmoother.Step() && mLowPassSmoother.current != lowPassBefore)
      mLowPass.Setup(mLowPassSmoother.current);
    mLowPass.Process(frame, 1);
  }
}

void ChannelStrip::ProcessEqualiser(double* frames, int nFrames)
{
  for (int i = 0; i < nFrames; ++i)
  {
    const bool lowSteps = mEqLowFreqSmoother.Step() | mEqLowGainSmoother.Step();
    if (lowSteps)
      DesignFastLowShelf(mEqLow, mEqLowFreqSmoother.current, mEqLowGainSmoother.current, kEqLowShelfSlope);
    const bool highSteps = mEqHighFreqSmoother.Step() | mEqHighGainSmoother.Step();
    if (highSteps)
      DesignFastHighShelf(mEqHigh, mEqHighFreqSmoother.current, mEqHighGainSmoother.current, kEqHighShelfSlope);
    const bool midSteps = mEqMidFreqSmoother.Step() | mEqMidGainSmoother.Step() | mEqMidQSmoother.Step();
    if (midSteps)
      mEqMid.Setup(mEqMidFreqSmoother.current, mEqMidGainSmoother.current, mEqMidQSmoother.current);

    double* frame = frames + 2 * i;
    mEqLow.Process(frame, 1);
    mEqMid.Process(frame, 1);
    mEqHigh.Process(frame, 1);
  }
}

void ChannelStrip::SetInputGain(double linearGain) { Store(mInputGain, linearGain); }
void ChannelStrip::SetInputPad(bool enabled) { Store(mInputPad, enabled); }
void ChannelStrip::SetPhaseReverse(bool enabled) { Store(mPhaseReverse, enabled); }

void ChannelStrip::SetDriveLevel(double normalised)
{
  const double level = normalised * 99.0 + 1.0;
  Store(mDriveLevel, level);
  mDriveLevelSmoother.SetTarget(level);
}

void ChannelStrip::SetDriveMix(double normalised)
{
  Store(mDriveMix, normalised);
  mDriveMixSmoother.SetTarget(normalised);
}

void ChannelStrip::SetDriveEnabled(bool enabled) { Store(mDriveEnabled, enabled); }
void ChannelStrip::SetBassBoost(bool enabled) { Store(mBassBoost, enabled); }

// Frequencies are normalised by the rate in force when they are set.
void ChannelStrip::SetHighPassFreq(double hz)
{
  const double freq = hz / static_cast<double>(Load(mSampleRate));
  Store(mHighPassFreq, freq);
  mHighPassSmoother.SetTarget(freq);
}

void ChannelStrip::SetLowPassFreq(double hz)
{
  const double freq = hz / static_cast<double>(Load(mSampleRate));
  Store(mLowPassFreq, freq);
  mLowPassSmoother.SetTarget(freq);
}

void ChannelStrip::SetTransientEnabled(bool enabled) { Store(mTransientEnabled, enabled); }
void ChannelStrip::SetEqLowFreq(double hz) { mEqLowFreqSmoother.SetTarget(hz / static_cast<double>(Load(mSampleRate))); }
void ChannelStrip::SetEqLowGain(double db) { mEqLowGainSmoother.SetTarget(db); }
void ChannelStrip::SetEqMidFreq(double hz) { mEqMidFreqSmoother.SetTarget(hz / static_cast<double>(Load(mSampleRate))); }
void ChannelStrip::SetEqMidGain(double db) { mEqMidGainSmoother.SetTarget(db); }
void ChannelStrip::SetEqMidQ(double q) { mEqMidQSmoother.SetTarget(q); }
void ChannelStrip::SetEqHighFreq(double hz) { mEqHighFreqSmoother.SetTarget(hz / static_cast<double>(Load(mSampleRate))); }
void ChannelStrip::SetEqHighGain(double db) { mEqHighGainSmoother.SetTarget(db); }
void ChannelStrip::SetEqEnabled(bool enabled) { Store(mEqEnabled, enabled); }

// The compressor's own setters take effect at once, on this thread.
void ChannelStrip::SetCompThreshold(double normalised) { mCompressor.SetThreshold(1.0 - normalised); }
void ChannelStrip::SetCompRatio(double normalised) { mCompressor.SetRatio(normalised); }
void ChannelStrip::SetCompOutGain(double db) { Store(mCompOutGain, std::exp(db * kDbToLinear)); }
void ChannelStrip::SetCompMix(double normalised) { mCompressor.SetMix(normalised); }
void ChannelStrip::SetCompEnabled(bool enabled) { Store(mCompEnabled, enabled); }
void ChannelStrip::SetOutputGain(double linearGain) { Store(mOutputGain, linearGain); }

double ChannelStrip::GetInputPeak() const { return Load(mInputPeak); }
double ChannelStrip::GetOutputPeak() const { return Load(mOutputPeak); }
double ChannelStrip::GetCompMinGain() const { return mCompressor.GetMinGain(); }
double ChannelStrip::GetCompDetectorLevel() const { return mCompressor.GetDetectorLevel(); }
