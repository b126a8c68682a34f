#include "dsp/ChannelStrip.h"
#include "math/PortableMath.h"

#include "dsp/DenormalFlush.h"
#include "dsp/FastShelf.h"
#include "math/LevelMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <initializer_list>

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

// Linear factors of fixed levels: -20 dB pad, -3 dB transient trim, +/-12 dB transient range.
const double kInputPadFactor = PortableMath::Exp(-2.302585092994);
const double kTransientTrimFactor = PortableMath::Exp(-0.3453877639491);
const double kTransientMaxGain = PortableMath::Exp(1.3815510557964);
const double kTransientMinGain = PortableMath::Exp(-1.3815510557964);

// Input beyond +120 dB over full scale is no audio any host carries: a NaN, an infinity or a
// garbage value from a faulty source. Read as silence, it can neither make the filters' histories
// non-finite nor leave them so large that they need seconds to decay below audio; every sample of
// real audio passes untouched.
constexpr double kMaxInputLevel = 1.0e6;

void Scale(double* values, int count, double factor)
{
  for (int i = 0; i < count; ++i)
    values[i] *= factor;
}

// Equal to the last bit (so 0 and -0 differ, and a NaN matches only the same NaN): the test for a
// redesign or a drive call that would give exactly the same result.
bool SameBits(double a, double b)
{
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Whether no frame of the coming block can redesign a filter from these records while their
// targets stay: every record is at rest, and either none of them steps at all or they all hold
// the values the present design was made from. Each frame would then only repeat the same
// comparisons, so the block can run through the filter in one call.
bool KeepsDesign(std::initializer_list<const SmoothedValue*> records, const double* design)
{
  bool allAtTarget = true;
  bool allDesigned = true;
  for (const SmoothedValue* record : records)
  {
    if (!record->IsAtRest())
      return false;
    allAtTarget = allAtTarget && record->IsAtTarget();
    allDesigned = allDesigned && SameBits(record->current, *design++);
  }
  return allAtTarget || allDesigned;
}

// The two helpers below work on a frame (left, right) as the two lanes of one SSE2 register; each
// lane meets exactly the scalar operations in the order given. The peaks are signed: the scan
// starts at 0 and keeps the larger value (peak = std::max(peak, sample) for left, then right), so
// an all-negative block reads 0. Kept per lane and merged at the end it is the same value: the
// larger-of comparison keeps the running peak on ties and NaN, so neither a -0 nor a NaN can
// enter, and the maximum of the remaining values does not depend on the order of the scan.

__m128d KeepLarger(__m128d peak, __m128d sample)
{
  return _mm_max_pd(sample, peak); // sample > peak ? sample : peak
}

double MergeLanes(__m128d peak)
{
  return std::max(std::max(0.0, _mm_cvtsd_f64(peak)), _mm_cvtsd_f64(_mm_unpackhi_pd(peak, peak)));
}

// The input stage while interleaving, in one pass, per sample: |x| <= kMaxInputLevel ? x : 0 (by a
// mask, which also reads a NaN as 0), then the pad, the polarity (* -1), the gain. Returns the
// slice's input peak.
double InterleaveInputStage(const double* left, const double* right, int nFrames, bool padded, bool reverse,
                            double gain, double* frames)
{
  const __m128d signBit = _mm_set1_pd(-0.0);
  const __m128d maxLevel = _mm_set1_pd(kMaxInputLevel);
  const __m128d pad = _mm_set1_pd(kInputPadFactor);
  const __m128d minusOne = _mm_set1_pd(-1.0);
  const __m128d gains = _mm_set1_pd(gain);
  __m128d peak = _mm_setzero_pd();
  for (int i = 0; i < nFrames; ++i)
  {
    __m128d x = _mm_unpacklo_pd(_mm_load_sd(left + i), _mm_load_sd(right + i));
    x = _mm_and_pd(_mm_cmple_pd(_mm_andnot_pd(signBit, x), maxLevel), x);
    if (padded)
      x = _mm_mul_pd(x, pad);
    if (reverse)
      x = _mm_mul_pd(x, minusOne);
    x = _mm_mul_pd(x, gains);
    _mm_storeu_pd(frames + 2 * i, x);
    peak = KeepLarger(peak, x);
  }
  return MergeLanes(peak);
}

// The gains after the compressor while de-interleaving, in one pass: the compressor's output gain
// (while it compresses), then the output gain. The right channel counts for
// the peak even when only the left is written (rightOut null). Returns the slice's output peak.
double DeinterleaveOutputStage(const double* frames, int nFrames, bool compressing, double compOutGain,
                               double outputGain, double* leftOut, double* rightOut)
{
  const __m128d compGains = _mm_set1_pd(compOutGain);
  const __m128d outGains = _mm_set1_pd(outputGain);
  __m128d peak = _mm_setzero_pd();
  for (int i = 0; i < nFrames; ++i)
  {
    __m128d x = _mm_loadu_pd(frames + 2 * i);
    if (compressing)
      x = _mm_mul_pd(x, compGains);
    x = _mm_mul_pd(x, outGains);
    peak = KeepLarger(peak, x);
    _mm_store_sd(leftOut + i, x);
    if (rightOut)
      _mm_storeh_pd(rightOut + i, x);
  }
  return MergeLanes(peak);
}

} // namespace

ChannelStrip::ChannelStrip()
{
  // The compressor's saturation stage already runs the tanh model from its construction; selecting
  // it again leaves its mute count alone.
  mCompressor.mSaturation.SetModel(kModelTanh);
}

ChannelStrip::~ChannelStrip() = default;

void ChannelStrip::Reset(int sampleRate, int maxBlockFrames)
{
  // Every design divides by the rate: a rate of 0 or below keeps the previous rate and designs.
  if (sampleRate <= 0)
    return;

  Store(mSampleRate, sampleRate);
  const double rate = sampleRate;

  const double coefficient = PortableMath::Exp(-1.0 / (sampleRate * kSmoothingSeconds));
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
  mHighPassDesign = Load(mHighPassFreq);
  mHighPass.Setup(mHighPassDesign);
  mLowPassDesign = Load(mLowPassFreq);
  mLowPass.Setup(mLowPassDesign);

  mTransient.SetSampleRate(sampleRate);
  mTransient.SetOversampling(1);
  for (EnvelopeFollower* follower : {&mTransient.mFastLeft, &mTransient.mSlowLeft, &mTransient.mFastRight,
                                     &mTransient.mSlowRight})
    follower->mReleaseCoefficient = PortableMath::Pow(0.01, 1.0 / (follower->mSampleRate * kTransientReleaseMs * 0.001));
  for (EnvelopeFollower* follower : {&mTransient.mSlowLeft, &mTransient.mSlowRight})
    follower->mAttackCoefficient = PortableMath::Pow(0.01, 1.0 / (follower->mSampleRate * kTransientSlowAttackMs * 0.001));
  mTransient.mDetectorFreq = kTransientDetectorFreq;
  mTransient.DesignDetectorFilters();
  mTransient.mAmount = kTransientAmount;
  mTransient.mMaxGain = kTransientMaxGain;
  mTransient.mMinGainLimit = kTransientMinGain;

  // The equaliser starts from where its settings are going, not from where the glide stands.
  mEqLowDesign[0] = mEqLowFreqSmoother.Target();
  mEqLowDesign[1] = mEqLowGainSmoother.Target();
  DesignFastLowShelf(mEqLow, mEqLowDesign[0], mEqLowDesign[1], kEqLowShelfSlope);
  mEqMidDesign[0] = mEqMidFreqSmoother.Target();
  mEqMidDesign[1] = mEqMidGainSmoother.Target();
  mEqMidDesign[2] = mEqMidQSmoother.Target();
  mEqMid.Setup(mEqMidDesign[0], mEqMidDesign[1], mEqMidDesign[2]);
  mEqHighDesign[0] = mEqHighFreqSmoother.Target();
  mEqHighDesign[1] = mEqHighGainSmoother.Target();
  DesignFastHighShelf(mEqHigh, mEqHighDesign[0], mEqHighDesign[1], kEqHighShelfSlope);

  mCompressor.SetSampleRate(sampleRate);
  mCompressor.SetOversampling(oversampling);
  mCompressor.mDetector.mEnvelope = 0.0;

  const int touchFrames = std::clamp(maxBlockFrames, 1, kMaxBlockFrames);
  mInterleaveBuffer.Touch(sizeof(double) * 2 * static_cast<std::size_t>(touchFrames));
  mDrive.TouchBuffers(touchFrames);
  mTransient.TouchBuffers(touchFrames);
  mCompressor.TouchBuffers(touchFrames);
}

void ChannelStrip::SetNumChannels(int numChannels)
{
  Store(mNumChannels, numChannels);
}

// At least one frame: at absurdly low rates the factor exceeds the work buffers, the processors
// then leave the audio alone, and the loop below must still advance.
int ChannelStrip::MaxSliceFrames() const
{
  return std::max(1, std::min(kMaxBlockFrames, OversamplingSliceFrames(mCompressor.GetOversampling())));
}

void ChannelStrip::Process(double** channels, int nFrames)
{
  const ScopedDenormalFlush flush;
  const bool stereo = Load(mNumChannels) >= 2;
  double inputPeak = 0.0;
  double outputPeak = 0.0;
  const int maxSlice = MaxSliceFrames();
  for (int offset = 0; offset < nFrames; offset += maxSlice)
    ProcessSlice(channels, stereo, offset, std::min(maxSlice, nFrames - offset), inputPeak, outputPeak);
  Store(mInputPeak, inputPeak);
  Store(mOutputPeak, outputPeak);
}

void ChannelStrip::ProcessSlice(double** channels, bool stereo, int offset, int nFrames, double& inputPeak,
                                double& outputPeak)
{
  double* frames = mInterleaveBuffer.Get();
  const int samples = 2 * nFrames;
  // With one channel, channels[1] is neither read nor written.
  const double* left = channels[0] + offset;
  const double* right = stereo ? channels[1] + offset : left;

  inputPeak = std::max(inputPeak, InterleaveInputStage(left, right, nFrames, Load(mInputPad), Load(mPhaseReverse),
                                                       Load(mInputGain), frames));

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
  const bool compressing = Load(mCompEnabled);
  if (compressing)
    mCompressor.ProcessFrames(frames, nFrames, frames);

  double* leftOut = channels[0] + offset;
  double* rightOut = stereo ? channels[1] + offset : nullptr;
  outputPeak = std::max(outputPeak, DeinterleaveOutputStage(frames, nFrames, compressing, Load(mCompOutGain),
                                                            Load(mOutputGain), leftOut, rightOut));
}

// The stage sees the signal L times louder; its result is brought back by 1/L with the make-up
// factor 1 + L * mix / 50 in between. Level, mix and make-up are taken per frame, as the glides
// move them, and the frames pass the drive in calls of up to kDriveChunkFrames, each frame at its
// own mix: the samples of one call per frame. During the model-change mute, which counts calls,
// every frame still gets a call of its own.
//
// Once neither glide can move any more (both at their targets or stuck short of them), the
// following frames repeat the settings of the frame before until a target changes: they skip
// the steps, which would store the same values again.
void ChannelStrip::ProcessDrive(double* frames, int nFrames)
{
  DriveChunk chunk;
  int chunkStart = 0;
  // Frame i, already multiplied by its level, joins the chunk; alone, it gets a call of its own.
  auto add = [&](int i, double mix, double makeUp, double inverse, bool alone) {
    if (alone && i > chunkStart)
    {
      ProcessDriveChunk(frames + 2 * chunkStart, i - chunkStart, chunk);
      chunkStart = i;
    }
    const int k = i - chunkStart;
    chunk.mixes[k] = mix;
    chunk.makeUps[k] = makeUp;
    chunk.inverses[k] = inverse;
    if (alone || k + 1 == kDriveChunkFrames)
    {
      ProcessDriveChunk(frames + 2 * chunkStart, k + 1, chunk);
      chunkStart = i + 1;
    }
  };

  // While the glides move, no frame repeats the one before; only then is the rest worth testing.
  double previousLevel = kNotDesigned;
  double previousMakeUpMix = kNotDesigned;
  int i = 0;
  while (i < nFrames)
  {
    if (mDriveMixSmoother.Step())
    {
      Store(mDriveMix, mDriveMixSmoother.current);
      mDrive.SetMix(mDriveMixSmoother.current);
    }
    if (mDriveLevelSmoother.Step())
      Store(mDriveLevel, mDriveLevelSmoother.current);
    const double level = Load(mDriveLevel);
    const double makeUpMix = Load(mDriveMix);
    const bool muted = mDrive.GetCallsSinceModelChange() < mDrive.GetMuteCalls();
    const double mix = mDrive.GetMix();
    const double makeUp = (level * makeUpMix / 100.0) * 2.0 + 1.0;
    const double inverse = 1.0 / level;
    frames[2 * i] *= level;
    frames[2 * i + 1] *= level;
    add(i, mix, makeUp, inverse, muted);
    ++i;

    const bool repeated = SameBits(level, previousLevel) && SameBits(makeUpMix, previousMakeUpMix);
    previousLevel = level;
    previousMakeUpMix = makeUpMix;
    if (!repeated)
      continue;
    const double levelGoal = mDriveLevelSmoother.Target();
    const double mixGoal = mDriveMixSmoother.Target();
    if (muted || !mDriveLevelSmoother.IsAtRestTowards(levelGoal) || !mDriveMixSmoother.IsAtRestTowards(mixGoal))
      continue;
    while (i < nFrames && SameBits(mDriveLevelSmoother.Target(), levelGoal) &&
           SameBits(mDriveMixSmoother.Target(), mixGoal))
    {
      frames[2 * i] *= level;
      frames[2 * i + 1] *= level;
      add(i, mix, makeUp, inverse, false);
      ++i;
    }
  }
  if (nFrames > chunkStart)
    ProcessDriveChunk(frames + 2 * chunkStart, nFrames - chunkStart, chunk);
}

// Frames already multiplied by their level: the drive at each frame's mix, then each frame's
// make-up and 1 / level.
void ChannelStrip::ProcessDriveChunk(double* frames, int nFrames, const DriveChunk& chunk)
{
  mDrive.ProcessFramesWithMixes(frames, nFrames, chunk.mixes);
  for (int i = 0; i < nFrames; ++i)
  {
    frames[2 * i] *= chunk.makeUps[i];
    frames[2 * i + 1] *= chunk.makeUps[i];
    frames[2 * i] *= chunk.inverses[i];
    frames[2 * i + 1] *= chunk.inverses[i];
  }
}

// Every frame uses the design of its own gliding cutoff. Between redesigns the frames run through
// the high-pass and then the low-pass in one pass, which gives the same samples as frame by frame:
// each filter's output depends only on its own input and coefficients. A block in which neither
// cutoff can move (both glides at rest, settings unchanged) runs as one pass without the per-frame
// steps; the targets are then read once per block rather than once per frame.
void ChannelStrip::ProcessFilters(double* frames, int nFrames)
{
  if (KeepsDesign({&mHighPassSmoother}, &mHighPassDesign) && KeepsDesign({&mLowPassSmoother}, &mLowPassDesign))
  {
    ProcessFilterRun(frames, nFrames);
    return;
  }
  int runStart = 0;
  for (int i = 0; i < nFrames; ++i)
  {
    const bool highPassMoves =
      mHighPassSmoother.Step() && !SameBits(mHighPassSmoother.current, mHighPassDesign);
    const bool lowPassMoves = mLowPassSmoother.Step() && !SameBits(mLowPassSmoother.current, mLowPassDesign);
    if (!highPassMoves && !lowPassMoves)
      continue;
    ProcessFilterRun(frames + 2 * runStart, i - runStart);
    runStart = i;
    if (highPassMoves)
    {
      mHighPassDesign = mHighPassSmoother.current;
      mHighPass.Setup(mHighPassDesign);
    }
    if (lowPassMoves)
    {
      mLowPassDesign = mLowPassSmoother.current;
      mLowPass.Setup(mLowPassDesign);
    }
  }
  ProcessFilterRun(frames + 2 * runStart, nFrames - runStart);
}

void ChannelStrip::ProcessFilterRun(double* frames, int nFrames)
{
  if (nFrames <= 0)
    return;
  mHighPass.ProcessThen(frames, nFrames, mLowPass);
}

// All three bands are redesigned before the frame passes low, mid, high. As with the filters,
// frames between redesigns pass the bands in one pass, and a block where no band can move skips
// the per-frame steps.
void ChannelStrip::ProcessEqualiser(double* frames, int nFrames)
{
  if (KeepsDesign({&mEqLowFreqSmoother, &mEqLowGainSmoother}, mEqLowDesign) &&
      KeepsDesign({&mEqMidFreqSmoother, &mEqMidGainSmoother, &mEqMidQSmoother}, mEqMidDesign) &&
      KeepsDesign({&mEqHighFreqSmoother, &mEqHighGainSmoother}, mEqHighDesign))
  {
    ProcessEqualiserRun(frames, nFrames);
    return;
  }
  int runStart = 0;
  for (int i = 0; i < nFrames; ++i)
  {
    // Every record of a band that differs from its target steps, whatever the other one does: each
    // step is taken before the results are joined, so none is skipped by a short circuit.
    const bool lowFreqSteps = mEqLowFreqSmoother.Step();
    const bool lowGainSteps = mEqLowGainSmoother.Step();
    const bool lowSteps = lowFreqSteps || lowGainSteps;
    const bool lowMoves = lowSteps && !(SameBits(mEqLowFreqSmoother.current, mEqLowDesign[0]) &&
                                        SameBits(mEqLowGainSmoother.current, mEqLowDesign[1]));
    const bool highFreqSteps = mEqHighFreqSmoother.Step();
    const bool highGainSteps = mEqHighGainSmoother.Step();
    const bool highSteps = highFreqSteps || highGainSteps;
    const bool highMoves = highSteps && !(SameBits(mEqHighFreqSmoother.current, mEqHighDesign[0]) &&
                                          SameBits(mEqHighGainSmoother.current, mEqHighDesign[1]));
    const bool midFreqSteps = mEqMidFreqSmoother.Step();
    const bool midGainSteps = mEqMidGainSmoother.Step();
    const bool midQSteps = mEqMidQSmoother.Step();
    const bool midSteps = midFreqSteps || midGainSteps || midQSteps;
    const bool midMoves = midSteps && !(SameBits(mEqMidFreqSmoother.current, mEqMidDesign[0]) &&
                                        SameBits(mEqMidGainSmoother.current, mEqMidDesign[1]) &&
                                        SameBits(mEqMidQSmoother.current, mEqMidDesign[2]));
    if (!lowMoves && !highMoves && !midMoves)
      continue;
    ProcessEqualiserRun(frames + 2 * runStart, i - runStart);
    runStart = i;
    if (lowMoves)
    {
      mEqLowDesign[0] = mEqLowFreqSmoother.current;
      mEqLowDesign[1] = mEqLowGainSmoother.current;
      DesignFastLowShelf(mEqLow, mEqLowDesign[0], mEqLowDesign[1], kEqLowShelfSlope);
    }
    if (highMoves)
    {
      mEqHighDesign[0] = mEqHighFreqSmoother.current;
      mEqHighDesign[1] = mEqHighGainSmoother.current;
      DesignFastHighShelf(mEqHigh, mEqHighDesign[0], mEqHighDesign[1], kEqHighShelfSlope);
    }
    if (midMoves)
    {
      mEqMidDesign[0] = mEqMidFreqSmoother.current;
      mEqMidDesign[1] = mEqMidGainSmoother.current;
      mEqMidDesign[2] = mEqMidQSmoother.current;
      mEqMid.Setup(mEqMidDesign[0], mEqMidDesign[1], mEqMidDesign[2]);
    }
  }
  ProcessEqualiserRun(frames + 2 * runStart, nFrames - runStart);
}

void ChannelStrip::ProcessEqualiserRun(double* frames, int nFrames)
{
  if (nFrames <= 0)
    return;
  mEqLow.ProcessThen(frames, nFrames, mEqMid, mEqHigh);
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
void ChannelStrip::SetCompOutGain(double db) { Store(mCompOutGain, DbToLinear(db)); }
void ChannelStrip::SetCompMix(double normalised) { mCompressor.SetMix(normalised); }
void ChannelStrip::SetCompEnabled(bool enabled) { Store(mCompEnabled, enabled); }
void ChannelStrip::SetOutputGain(double linearGain) { Store(mOutputGain, linearGain); }

double ChannelStrip::GetInputPeak() const { return Load(mInputPeak); }
double ChannelStrip::GetOutputPeak() const { return Load(mOutputPeak); }
double ChannelStrip::GetCompMinGain() const { return mCompressor.GetMinGain(); }
double ChannelStrip::GetCompDetectorLevel() const { return mCompressor.GetDetectorLevel(); }
