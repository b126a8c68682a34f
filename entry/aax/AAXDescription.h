#pragma once

// How the AAX deliverable describes the plug-in to the host: names, category, one component per
// I/O configuration, the two creation functions, maker and version, all from the plug-in's
// configuration record.

#include "framework/core/IPlugProcessor.h"
#include "framework/formats/aax/AAXDescription.h"
#include "framework/formats/aax/AAXPlugSetupInfo.h"
#include "framework/formats/aax/AAXTypes.h"

// The identifier under which the effect is added to the collection.
inline constexpr char kAAXEffectID[] = "com.vardel.aax.VardelQ5870";

// The type IDs of one I/O configuration: its native and its AudioSuite plug-in ID.
struct AAXTypeIDs
{
  AAX_CTypeID native;
  AAX_CTypeID audioSuite;
};

// One pair per I/O configuration of "1-1 2-2", in order.
inline constexpr AAXTypeIDs kAAXTypeIDs[] = {
  {0x45464E31, 0x45464131}, // 'EFN1', 'EFA1': mono
  {0x45464E32, 0x45464132}, // 'EFN2', 'EFA2': stereo
};

// The stem format of bus busIdx in direction of config (configIdx takes no part): by the bus's
// channel count, None for counts without a layout. A bus that does not exist counts 0 channels.
AAX_EStemFormat StemFormatForChannels(int configIdx, ERoute direction, int busIdx, const IOConfig& config);

// Fills setup, which starts from its defaults, for configuration configIdx.
void FillSetupInfo(int configIdx, const IOConfig& config, AAX_CTypeID nativeID, AAX_CTypeID audioSuiteID,
                   AAX_SIPlugSetupInfo& setup);

// Adds each line of names (lines end at a line feed; an empty line ends the list) to descriptor
// with AddName and to collection with AddPackageName. Returns the AddName results OR-ed together.
AAX_Result DescribeNames(const char* names, AAX_IEffectDescriptor& descriptor, AAX_ICollection& collection);
