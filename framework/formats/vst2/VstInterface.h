/*
 * The function-pointer types through which a host and a plug-in call each other, the effect record
 * that carries those calls with the plug-in's counts and flags, the constants for opcodes, flags,
 * text lengths and categories, and the fixed records that dispatcher calls fill in. The wrapper
 * keeps its instance in the record's object field and recovers it from there in each callback. The
 * process entries take one sample array per channel. A static_assert pins each record's size, so a
 * field added, removed or resized stops the build instead of shifting what a host reads.
 */
#pragma once

// Our declarations of the VST 2.4 binary interface: the effect record, the opcodes and flags, and
// the records the dispatcher exchanges. Layouts are those of 64-bit hosts on Windows and Linux
// (natural alignment, no packing); sizes are checked by static_assert below.

#include "framework/core/InstanceInfo.h"

#include <cstddef>
#include <cstdint>

using VstInt32 = std::int32_t;
using VstIntPtr = std::intptr_t;

using audioMasterCallback = VSTHostCallback;
using AEffectDispatcherProc = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs, VstInt32 sampleFrames);
using AEffectSetParameterProc = void (*)(AEffect* effect, VstInt32 index, float parameter);
using AEffectGetParameterProc = float (*)(AEffect* effect, VstInt32 index);

// 'VstP'
constexpr VstInt32 kEffectMagic = 0x56737450;

// The record a host reads the plug-in's calls and counts from; field order and types are fixed by
// the binary interface, so nothing may be inserted or reordered.
struct AEffect
{
  VstInt32 magic;
  AEffectDispatcherProc dispatcher;
  // The replacing calls overwrite the host's output buffers, while process adds to what they
  // already hold; ProcessHostBlock's accumulate flag draws the same line.
  AEffectProcessProc process;
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 numInputs;
  VstInt32 numOutputs;
  // A sum of VstAEffectFlags bits, e.g. effFlagsCanReplacing | effFlagsCanDoubleReplacing is 16 +
  // 4096 = 4112.
  VstInt32 flags;
  VstIntPtr resvd1;
  VstIntPtr resvd2;
  VstInt32 initialDelay;
  VstInt32 realQualities;
  VstInt32 offQualities;
  float ioRatio;
  // Holds the IPlugVST2 instance; PlugOf casts it back, and a null effect makes each process
  // callback do nothing.
  void* object;
  void* user;
  VstInt32 uniqueID;
  VstInt32 version;
  AEffectProcessProc processReplacing;
  AEffectProcessDoubleProc processDoubleReplacing;
  // Pads the record from offset 136 to its 192 bytes on 64-bit builds.
  char future[56];
};

// Natural alignment traced: magic (4 bytes) is padded to 8, four pointers end at 40, five 32-bit
// fields end at 60 and are padded to 64 for resvd1, so initialDelay lands at 80 and object at 96.
// Where pointers are not 8 bytes, the first operand is true and nothing is checked.
static_assert(sizeof(void*) != 8 || (offsetof(AEffect, numPrograms) == 40 && offsetof(AEffect, flags) == 56 &&
                                     offsetof(AEffect, initialDelay) == 80 && offsetof(AEffect, object) == 96 &&
                                     offsetof(AEffect, uniqueID) == 112 && offsetof(AEffect, processReplacing) == 120 &&
                                     sizeof(AEffect) == 192),
              "the effect record must have the 64-bit host layout");

enum VstAEffectFlags : VstInt32
{
  effFlagsHasEditor = 1,
  effFlagsCanMono = 8,
  effFlagsCanReplacing = 16,
  effFlagsProgramChunks = 32,
  effFlagsIsSynth = 256,
  effFlagsNoSoundInStop = 512,
  effFlagsCanDoubleReplacing = 4096,
};

// Each value is fixed by the interface, so the gaps between them must stay as they are.
enum AEffectOpcodes : VstInt32
{
  effOpen = 0,
  effClose = 1,
  effSetProgram = 2,
  effGetProgram = 3,
  effSetProgramName = 4,
  effGetProgramName = 5,
  effGetParamLabel = 6,
  effGetParamDisplay = 7,
  effGetParamName = 8,
  effSetSampleRate = 10,
  effSetBlockSize = 11,
  effMainsChanged = 12,
  effEditGetRect = 13,
  effEditOpen = 14,
  effEditClose = 15,
  effEditIdle = 19,
  effGetChunk = 23,
  effSetChunk = 24,
  effProcessEvents = 25,
  effCanBeAutomated = 26,
  effString2Parameter = 27,
  effGetProgramNameIndexed = 29,
  effGetInputProperties = 33,
  effGetOutputProperties = 34,
  effGetPlugCategory = 35,
  effSetSpeakerArrangement = 42,
  effSetBypass = 44,
  effGetEffectName = 45,
  effGetVendorString = 47,
  effGetProductString = 48,
  effGetVendorVersion = 49,
  effVendorSpecific = 50,
  effCanDo = 51,
  effGetTailSize = 52,
  effGetParameterProperties = 56,
  effGetVstVersion = 58,
  effEditKeyDown = 59,
  effEditKeyUp = 60,
  effBeginSetProgram = 67,
  effEndSetProgram = 68,
  effGetSpeakerArrangement = 69,
  effStartProcess = 71,
  effStopProcess = 72,
  effBeginLoadBank = 75,
  effBeginLoadProgram = 76,
  effSetProcessPrecision = 77,
  effGetNumMidiInputChannels = 78,
  effGetNumMidiOutputChannels = 79,
};

enum AudioMasterOpcodes : VstInt32
{
  audioMasterAutomate = 0,
  audioMasterVersion = 1,
  audioMasterIOChanged = 13,
  audioMasterSizeWindow = 15,
  audioMasterGetSampleRate = 16,
  audioMasterGetBlockSize = 17,
  audioMasterGetVendorString = 32,
  audioMasterGetProductString = 33,
  audioMasterGetVendorVersion = 34,
  audioMasterCanDo = 37,
  audioMasterUpdateDisplay = 42,
  audioMasterBeginEdit = 43,
  audioMasterEndEdit = 44,
};

// Buffer sizes, terminator included.
constexpr int kVstMaxProgNameLen = 24;
// With the terminator counted, a parameter's label or display text holds at most 7 characters.
constexpr int kVstMaxParamStrLen = 8;
constexpr int kVstMaxEffectNameLen = 32;
constexpr int kVstMaxVendorStrLen = 64;
constexpr int kVstMaxProductStrLen = 64;
constexpr int kVstMaxLabelLen = 64;
constexpr int kVstMaxShortLabelLen = 8;
constexpr int kVstMaxCategLabelLen = 24;

// The interface version as an integer: 2.4 is written as 2400.
constexpr VstInt32 kVstVersion = 2400;

enum VstPlugCategory : VstInt32
{
  kPlugCategUnknown = 0,
  kPlugCategEffect = 1,
  kPlugCategSynth = 2,
};

enum VstProcessPrecision : VstInt32
{
  kVstProcessPrecision32 = 0,
  kVstProcessPrecision64 = 1,
};

// Field order is top, left, bottom, right; the width is right - left.
struct ERect
{
  std::int16_t top;
  std::int16_t left;
  std::int16_t bottom;
  std::int16_t right;
};

enum VstPinPropertiesFlags : VstInt32
{
  kVstPinIsActive = 1,
  kVstPinIsStereo = 2,
  kVstPinUseSpeaker = 4,
};

struct VstPinProperties
{
  char label[kVstMaxLabelLen];
  VstInt32 flags;
  VstInt32 arrangementType;
  char shortLabel[kVstMaxShortLabelLen];
  char future[48];
};
// 64 + 4 + 4 + 8 + 48 = 128 bytes, with no padding because every field is already aligned.
static_assert(sizeof(VstPinProperties) == 128);

enum VstParameterFlags : VstInt32
{
  kVstParameterIsSwitch = 1,
  kVstParameterUsesIntegerMinMax = 2,
  kVstParameterUsesFloatStep = 4,
  kVstParameterUsesIntStep = 8,
  kVstParameterSupportsDisplayIndex = 16,
  kVstParameterSupportsDisplayCategory = 32,
  kVstParameterCanRamp = 64,
};

struct VstParameterProperties
{
  float stepFloat;
  float smallStepFloat;
  float largeStepFloat;
  char label[kVstMaxLabelLen];
  VstInt32 flags;
  VstInt32 minInteger;
  VstInt32 maxInteger;
  VstInt32 stepInteger;
  VstInt32 largeStepInteger;
  char shortLabel[kVstMaxShortLabelLen];
  std::int16_t displayIndex;
  std::int16_t category;
  std::int16_t numParametersInCategory;
  std::int16_t reserved;
  char categoryLabel[kVstMaxCategLabelLen];
  char future[16];
};
// 12 bytes of floats, a 64-byte label, five 32-bit fields (20), an 8-byte short label, four 16-bit
// fields (8), a 24-byte category label and 16 reserved bytes make 152.
static_assert(sizeof(VstParameterProperties) == 152);

struct VstPatchChunkInfo
{
  VstInt32 version;
  VstInt32 pluginUniqueID;
  VstInt32 pluginVersion;
  VstInt32 numElements;
  char future[48];
};
static_assert(sizeof(VstPatchChunkInfo) == 64);

enum VstSpeakerArrangementType : VstInt32
{
  kSpeakerArrUserDefined = -2,
  kSpeakerArrEmpty = -1,
  kSpeakerArrMono = 0,
  kSpeakerArrStereo = 1,
};

enum VstSpeakerType : VstInt32
{
  kSpeakerM = 0,
  kSpeakerL = 1,
  kSpeakerR = 2,
};

struct VstSpeakerProperties
{
  float azimuth;
  float elevation;
  float radius;
  float reserved;
  char name[64];
  VstInt32 type;
  char future[28];
};
static_assert(sizeof(VstSpeakerProperties) == 112);

// Hosts read numChannels speaker records; the declared array holds the most this interface
// describes for a stereo plug-in's arrangements.
struct VstSpeakerArrangement
{
  // A VstSpeakerArrangementType value.
  VstInt32 type;
  VstInt32 numChannels;
  VstSpeakerProperties speakers[8];
};
