#pragma once

#include "framework/formats/aax/AAXTypes.h"

#include <cstdint>
#include <string>

// The description of one I/O configuration of a plug-in, which AAX_CIPlugParameters::StaticDescribe
// turns into one component of the effect. A default record describes a component without audio,
// MIDI, meters or IDs; an entry fills in what its configuration needs.
struct AAX_SIPlugSetupInfo
{
  AAX_EStemFormat mInputStemFormat = AAX_eStemFormat_None;
  AAX_EStemFormat mOutputStemFormat = AAX_eStemFormat_None;
  // The side-chain input's stem format; None: no side-chain input.
  AAX_EStemFormat mSideChainStemFormat = AAX_eStemFormat_None;
  // Hybrid processing stems; None: no hybrid processing.
  AAX_EStemFormat mHybridInputStemFormat = AAX_eStemFormat_None;
  AAX_EStemFormat mHybridOutputStemFormat = AAX_eStemFormat_None;
  // Output stems beyond the main output.
  int mNumAuxOutputStems = 0;
  int mNumMeters = 0;

  AAX_CTypeID mManufacturerID = 0;
  AAX_CTypeID mProductID = 0;
  AAX_CTypeID mPluginID = 0;
  AAX_CTypeID mAudiosuiteID = 0;

  bool mCanBypass = false;
  bool mNeedsTransport = false;
  int mLatency = 0;

  // Each MIDI node reaches the host only when its needs flag is set.
  bool mNeedsInputMIDI = false;
  std::string mInputMIDINodeName;
  std::uint32_t mInputMIDIChannelMask = 0;
  bool mNeedsOutputMIDI = false;
  std::string mOutputMIDINodeName;
  std::uint32_t mOutputMIDIChannelMask = 0;
  bool mNeedsGlobalMIDI = false;
  int mNumAdditionalInputMIDINodes = 0;
};
