#pragma once

// Parameter indices, in the order of the rows of kParameterTable (ParameterTable.h); the factory
// presets and the state document list their values in this order.
enum EParams
{
  kInputGain = 0,
  kInputPad,
  kPhaseReverse,
  kDriveLevel,
  kDriveDryWet,
  kDriveEnable,
  kBassBoost,
  kHiPassFreq,
  kLowPassFreq,
  kTransient,
  kEQLowFreq,
  kEQLowGain,
  kEQMidFreq,
  kEQMidGain,
  kEQMidQ,
  kEQHighFreq,
  kEQHighGain,
  kEQEnable,
  kCompThreshold,
  kCompRatio,
  kCompOutGain,
  kCompDryWet,
  kCompEnable,
  kOutputGain,
  kNumParams
};

// Tags by which the plug-in finds the editor's meters and threshold knob (3 is not assigned).
enum ECtrlTags
{
  kCtrlTagInputMeter = 0,
  kCtrlTagOutputMeter = 1,
  kCtrlTagGainReductionMeter = 2,
  kCtrlTagThresholdKnob = 4,
};

// Messages from the editor to the plug-in.
enum EMsgTags
{
  // Sent only by the caption control; the plug-in ignores them.
  kMsgTagSendToGroup = 0,
  kMsgTagSendToAll = 1,
  // Data: a 32-bit preset slot index.
  kMsgTagRestorePreset = 100,
  // Data: a NUL-terminated file path; the data size counts the terminator.
  kMsgTagLoadPresetFile = 101,
  kMsgTagSavePresetFile = 102,
};
