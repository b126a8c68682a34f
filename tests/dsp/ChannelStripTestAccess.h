/*
 * Gives tests direct reach into a ChannelStrip's members through static functions that each take
 * the strip and return one member or its current value. The eleven smoothing records, the stage
 * objects and the designed filters come back as references into the strip, so they stay valid only
 * as long as the strip does. Stored settings are read with load() and come back as copies.
 */
#pragma once

// Reaches into the engine for tests: its smoothing records, the stored settings, the processors
// and filters as they were last designed, and the drive stage on its own.

#include "dsp/ChannelStrip.h"

#include <array>

// Holds no state of its own; every function works on the strip it is given.
struct ChannelStripTestAccess
{
  using Strip = ChannelStrip;

  // Non-const references, so a test can both read a record and change it in place.
  static SmoothedValue& HighPassSmoother(Strip& s) { return s.mHighPassSmoother; }
  static SmoothedValue& LowPassSmoother(Strip& s) { return s.mLowPassSmoother; }
  static SmoothedValue& DriveLevelSmoother(Strip& s) { return s.mDriveLevelSmoother; }
  static SmoothedValue& DriveMixSmoother(Strip& s) { return s.mDriveMixSmoother; }
  static SmoothedValue& EqLowFreqSmoother(Strip& s) { return s.mEqLowFreqSmoother; }
  static SmoothedValue& EqLowGainSmoother(Strip& s) { return s.mEqLowGainSmoother; }
  static SmoothedValue& EqMidFreqSmoother(Strip& s) { return s.mEqMidFreqSmoother; }
  static SmoothedValue& EqMidGainSmoother(Strip& s) { return s.mEqMidGainSmoother; }
  static SmoothedValue& EqMidQSmoother(Strip& s) { return s.mEqMidQSmoother; }
  static SmoothedValue& EqHighFreqSmoother(Strip& s) { return s.mEqHighFreqSmoother; }
  static SmoothedValue& EqHighGainSmoother(Strip& s) { return s.mEqHighGainSmoother; }

  // The eleven records in declaration order.
  static std::array<SmoothedValue*, 11> Smoothers(Strip& s)
  {
    return {&s.mHighPassSmoother,  &s.mLowPassSmoother,    &s.mDriveLevelSmoother, &s.mDriveMixSmoother,
            &s.mEqLowFreqSmoother, &s.mEqLowGainSmoother,  &s.mEqMidFreqSmoother,  &s.mEqMidGainSmoother,
            &s.mEqMidQSmoother,    &s.mEqHighFreqSmoother, &s.mEqHighGainSmoother};
  }

  // Each load() reads the atomic once, giving one value that a later setter call does not change.
  static int SampleRate(const Strip& s) { return s.mSampleRate.load(); }
  static double HighPassFreq(const Strip& s) { return s.mHighPassFreq.load(); }
  static double LowPassFreq(const Strip& s) { return s.mLowPassFreq.load(); }
  static double DriveLevel(const Strip& s) { return s.mDriveLevel.load(); }
  static double DriveMix(const Strip& s) { return s.mDriveMix.load(); }
  static double CompOutGain(const Strip& s) { return s.mCompOutGain.load(); }

  // These return mutable references, so a test can drive a stage directly, bypassing the strip's
  // own processing order.
  static AnalogModels& Drive(Strip& s) { return s.mDrive; }
  static TransientControl& Transient(Strip& s) { return s.mTransient; }
  static VCA160& Compressor(Strip& s) { return s.mCompressor; }

  // Const references: a test can inspect the filters' designed state but cannot redesign or run
  // them.
  static const DspOld::BiquadPeak<2>& BassBoostFilter(const Strip& s) { return s.mBassBoostFilter; }
  static const DspOld::ButterHighPass<3, 2>& HighPass(const Strip& s) { return s.mHighPass; }
  static const DspOld::ButterLowPass<3, 2>& LowPass(const Strip& s) { return s.mLowPass; }
  static const DspOld::BiquadLowShelf<2>& EqLow(const Strip& s) { return s.mEqLow; }
  static const DspOld::BiquadPeak<2>& EqMid(const Strip& s) { return s.mEqMid; }
  static const DspOld::BiquadHighShelf<2>& EqHigh(const Strip& s) { return s.mEqHigh; }

  // The drive stage alone (level, the drive, make-up, 1 / level) over interleaved frames.
  static void ProcessDrive(Strip& s, double* frames, int nFrames) { s.ProcessDrive(frames, nFrames); }
};
