/*
 * Describes the plug-in to an AAX host that asks the module for its effects. GetEffectDescriptions
 * drives the work: it reads the configuration record, adds the names through DescribeNames, then
 * parses the channel I/O string. For each configuration that has a type ID pair, it fills a setup
 * record with FillSetupInfo, which picks the stem formats through StemFormatForChannels, and
 * passes that record to StaticDescribe. Results of the descriptor calls are OR-ed into one value.
 * The effect is added to the collection only if that value is still AAX_SUCCESS.
 */
#include "entry/aax/AAXDescription.h"

#include "framework/formats/aax/AAXHostServices.h"
#include "framework/formats/aax/AAXModule.h"
#include "framework/formats/aax/AAX_CEffectGUI_IPLUG.h"
#include "framework/formats/aax/AAX_CIPlugParameters.h"
#include "framework/formats/aax/IPlugAAX.h"
#include "plugin/PluginConfig.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// No category bit: the host files the plug-in under no category.
constexpr std::uint32_t kAAXNoCategory = 0;
// The MIDI channel masks the setup record carries; they reach the host only with a MIDI node.
constexpr std::uint32_t kInputMIDIChannelMask = 0x0001;
constexpr std::uint32_t kOutputMIDIChannelMask = 0xFFFF;
// The assertion report's flag for a failed check that the caller goes on from.
constexpr std::int32_t kAssertFlagLog = 1;

// Reports the caller's line with this file and a fixed expression text. The log flag lets the
// caller carry on after the report.
void ReportFailedCheck(int line)
{
  AAX_CHostServices::HandleAssertFailure(__FILE__, line, "err == AAX_SUCCESS", kAssertFlagLog);
}
} // namespace

AAX_EStemFormat StemFormatForChannels(int configIdx, ERoute direction, int busIdx, const IOConfig& config)
{
  // Picks the format from the channel count alone. For example, a bus with 2 channels gives
  // Stereo, and 4 channels give first-order Ambisonics rather than a quad layout. Counts of 0, 11
  // to 15 and above 16 give None.
  switch (config.NChansOnBus(direction, busIdx))
  {
  case 1:
    return AAX_eStemFormat_Mono;
  case 2:
    return AAX_eStemFormat_Stereo;
  case 3:
    return AAX_eStemFormat_LCR;
  case 4:
    return AAX_eStemFormat_Ambi_1;
  case 5:
    return AAX_eStemFormat_5_0;
  case 6:
    return AAX_eStemFormat_5_1;
  case 7:
    return AAX_eStemFormat_7_0;
  case 8:
    return AAX_eStemFormat_7_1;
  case 9:
    return AAX_eStemFormat_Ambi_2;
  case 10:
    return AAX_eStemFormat_7_1_2;
  case 16:
    return AAX_eStemFormat_Ambi_3;
  default:
    return AAX_eStemFormat_None;
  }
}

void FillSetupInfo(int configIdx, const IOConfig& config, AAX_CTypeID nativeID, AAX_CTypeID audioSuiteID,
                   AAX_SIPlugSetupInfo& setup)
{
  // The configuration record is built afresh for each setup that is filled.
  const Config plugConfig = MakePluginConfig();
  const std::string midiNodeName = std::string(plugConfig.pluginName) + " Midi";

  setup.mInputStemFormat = StemFormatForChannels(configIdx, kInput, 0, config);
  setup.mOutputStemFormat = StemFormatForChannels(configIdx, kOutput, 0, config);
  // The first output bus carries the main stem and every further bus is an aux stem, so a single
  // output bus gives 0.
  setup.mNumAuxOutputStems = config.NBuses(kOutput) - 1;
  setup.mManufacturerID = static_cast<AAX_CTypeID>(plugConfig.mfrID);
  setup.mProductID = static_cast<AAX_CTypeID>(plugConfig.uniqueID);
  setup.mPluginID = nativeID;
  setup.mAudiosuiteID = audioSuiteID;
  setup.mCanBypass = true;
  setup.mNeedsInputMIDI = plugConfig.plugDoesMidiIn;
  setup.mInputMIDINodeName = midiNodeName;
  setup.mInputMIDIChannelMask = kInputMIDIChannelMask;
  setup.mNeedsOutputMIDI = plugConfig.plugDoesMidiOut;
  setup.mOutputMIDINodeName = midiNodeName;
  setup.mOutputMIDIChannelMask = kOutputMIDIChannelMask;
  setup.mNeedsTransport = true;
  setup.mLatency = plugConfig.latency;
}

AAX_Result DescribeNames(const char* names, AAX_IEffectDescriptor& descriptor, AAX_ICollection& collection)
{
  AAX_Result err = AAX_SUCCESS;
  // Null names add nothing and count as success.
  if (!names)
    return err;
  const char* line = names;
  for (;;)
  {
    // For example, "Long Name\nShort\n" adds "Long Name" (length 9) and then "Short" (length 5).
    // The text left after the last line feed is empty, so the loop stops there. "A\n\nB" adds only
    // "A".
    const char* end = std::strchr(line, '\n');
    const std::size_t length = end ? static_cast<std::size_t>(end - line) : std::strlen(line);
    if (length == 0)
      break;
    const std::string piece(line, length);
    // Only the AddName results count toward the returned value; AddPackageName results are not
    // checked.
    err |= descriptor.AddName(piece.c_str());
    collection.AddPackageName(piece.c_str());
    if (!end)
      break;
    line = end + 1;
  }
  return err;
}

AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
  // A null collection or a failed NewDescriptor returns before anything is described.
  if (!collection)
    return AAX_ERROR_NULL_OBJECT;
  AAX_IEffectDescriptor* descriptor = collection->NewDescriptor();
  if (!descriptor)
    return AAX_ERROR_NULL_OBJECT;

  const Config plugConfig = MakePluginConfig();
  // Because results are OR-ed, any failure leaves err nonzero, though the value may not equal any
  // single error code.
  AAX_Result err = DescribeNames(plugConfig.pluginName, *descriptor, *collection);
  err |= descriptor->AddCategory(kAAXNoCategory);

  std::vector<IOConfig> configs;
  int maxNInChans = 0, maxNOutChans = 0, maxNInBuses = 0, maxNOutBuses = 0;
  IPlugProcessor::ParseChannelIOStr(plugConfig.channelIOStr, configs, maxNInChans, maxNOutChans, maxNInBuses,
                                    maxNOutBuses);
  // Only configurations with type IDs can be described. None of them has a second input bus, so
  // no side-chain input is described.
  const std::size_t nDescribed = std::min(configs.size(), std::size(kAAXTypeIDs));
  // With "1-1 2-2" there are two configurations and two ID pairs, so both are described. A third
  // configuration would have no pair and be skipped.
  for (std::size_t i = 0; i < nDescribed; ++i)
  {
    AAX_SIPlugSetupInfo setup;
    FillSetupInfo(static_cast<int>(i), configs[i], kAAXTypeIDs[i].native, kAAXTypeIDs[i].audioSuite, setup);
    // Every setup goes into the same descriptor. A failure is reported, and the loop still
    // describes the remaining configurations.
    err |= AAX_CIPlugParameters::StaticDescribe(descriptor, setup);
    if (err != AAX_SUCCESS)
      ReportFailedCheck(__LINE__);
  }

  // The creation functions are added even after an earlier failure, but err then keeps the effect
  // out of the collection.
  err |= descriptor->AddProcPtr(&IPlugAAX::Create, kAAX_ProcPtrID_Create_EffectParameters);
  err |= descriptor->AddProcPtr(&AAX_CEffectGUI_IPLUG::Create, kAAX_ProcPtrID_Create_EffectGUI);

  if (err == AAX_SUCCESS)
    err = collection->AddEffect(kAAXEffectID, descriptor);
  if (err != AAX_SUCCESS)
    ReportFailedCheck(__LINE__);

  // Maker and version are set even when the effect was not added, and their results do not enter
  // err.
  collection->SetManufacturerName(plugConfig.mfrName);
  collection->SetPackageVersion(static_cast<std::uint32_t>(plugConfig.vendorVersion));
  return err;
}
