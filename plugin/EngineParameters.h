#pragma once

#include "framework/core/IParam.h"
#include "math/LevelMath.h"
#include "model/PluginTags.h"
#include "plugin/ParameterTable.h"

// Hands one parameter's current value to the one engine setter that serves it, in the form the
// setter takes: gains as linear factors, switches as on from 0.5, the drive level, both dry/wet
// mixes, the compressor threshold and ratio as normalised values (through the parameter's shape),
// the rest as plain Hz, dB or Q. An index outside the table changes nothing.
//
// A template over the engine so that the mapping can be checked against a recording engine.
template <class Engine>
void ApplyParameterToEngine(Engine& engine, int paramIdx, const IParam& param)
{
  const double v = param.Value();
  const bool on = v >= 0.5;
  switch (paramIdx)
  {
  case kInputGain: engine.SetInputGain(DbToLinear(v)); break;
  case kInputPad: engine.SetInputPad(on); break;
  case kPhaseReverse: engine.SetPhaseReverse(on); break;
  case kDriveLevel: engine.SetDriveLevel(param.GetNormalized()); break;
  case kDriveDryWet: engine.SetDriveMix(param.GetNormalized()); break;
  case kDriveEnable: engine.SetDriveEnabled(on); break;
  case kBassBoost: engine.SetBassBoost(on); break;
  case kHiPassFreq: engine.SetHighPassFreq(v); break;
  case kLowPassFreq: engine.SetLowPassFreq(v); break;
  case kTransient: engine.SetTransientEnabled(on); break;
  case kEQLowFreq: engine.SetEqLowFreq(v); break;
  case kEQLowGain: engine.SetEqLowGain(v); break;
  case kEQMidFreq: engine.SetEqMidFreq(v); break;
  case kEQMidGain: engine.SetEqMidGain(v); break;
  case kEQMidQ: engine.SetEqMidQ(v); break;
  case kEQHighFreq: engine.SetEqHighFreq(v); break;
  case kEQHighGain: engine.SetEqHighGain(v); break;
  case kEQEnable: engine.SetEqEnabled(on); break;
  case kCompThreshold: engine.SetCompThreshold(param.GetNormalized()); break;
  case kCompRatio: engine.SetCompRatio(param.GetNormalized()); break;
  case kCompOutGain: engine.SetCompOutGain(v); break;
  case kCompDryWet: engine.SetCompMix(param.GetNormalized()); break;
  case kCompEnable: engine.SetCompEnabled(on); break;
  case kOutputGain: engine.SetOutputGain(DbToLinear(v)); break;
  default: break;
  }
}

// Hands every parameter's default, as the table gives it, to the engine through the mapping
// above: the engine then runs as the plug-in's default preset sets it. For programs that drive the
// engine without the plug-in around it (tests, benchmarks, the engine demo).
template <class Engine>
void ApplyParameterDefaultsToEngine(Engine& engine)
{
  for (const ParameterDefinition& definition : kParameterTable)
  {
    IParam param;
    DeclareParameter(param, definition);
    ApplyParameterToEngine(engine, definition.index, param);
  }
}
