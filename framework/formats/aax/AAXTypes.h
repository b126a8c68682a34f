#pragma once

#include <cstdint>

// The values of the AAX interface this framework's wrapper and the entries hand to the host: result
// codes, four-character type IDs, stem formats and the IDs of the creation functions. A stand-in
// written for this project: the AAX SDK itself is not at hand, so no AAX host can load a module
// built on it.

using AAX_Result = std::int32_t;
using AAX_CTypeID = std::uint32_t;
using AAX_CProcPtrID = std::int32_t;

constexpr AAX_Result AAX_SUCCESS = 0;
// A null object where one was needed (for example no descriptor from the collection).
constexpr AAX_Result AAX_ERROR_NULL_OBJECT = -20004;
// An argument out of range.
constexpr AAX_Result AAX_ERROR_INVALID_ARGUMENT = -20005;
// A call this stand-in does not provide.
constexpr AAX_Result AAX_ERROR_UNIMPLEMENTED = -20011;

// Stem formats: the channel layout of an audio stem. The low 16 bits are the channel count.
enum AAX_EStemFormat : std::uint32_t
{
  AAX_eStemFormat_Mono = 0x00000001,
  AAX_eStemFormat_Stereo = 0x00010002,
  AAX_eStemFormat_LCR = 0x00020003,
  AAX_eStemFormat_Ambi_1 = 0x000E0004,
  AAX_eStemFormat_5_0 = 0x00050005,
  AAX_eStemFormat_5_1 = 0x00060006,
  AAX_eStemFormat_7_0 = 0x000B0007,
  AAX_eStemFormat_7_1 = 0x000C0008,
  AAX_eStemFormat_Ambi_2 = 0x00120009,
  AAX_eStemFormat_7_1_2 = 0x000D000A,
  AAX_eStemFormat_Ambi_3 = 0x00130010,
  AAX_eStemFormat_None = 0xFF9C0000,
};

// The number of channels of a stem format.
constexpr int AAX_STEM_FORMAT_CHANNEL_COUNT(std::uint32_t stemFormat)
{
  return static_cast<int>(stemFormat & 0xFFFFu);
}

// Which object a registered creation function makes.
constexpr AAX_CProcPtrID kAAX_ProcPtrID_Create_EffectParameters = 0;
constexpr AAX_CProcPtrID kAAX_ProcPtrID_Create_EffectGUI = 1;
