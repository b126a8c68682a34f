/*
 * Declares the real-time half of a plug-in: the set-up record passed before processing, the
 * per-block ProcessData with its audio buffers, parameter-change queues, event lists and transport
 * context, and the interfaces through which those are read and written. The sample size chosen in
 * ProcessSetup and repeated in ProcessData decides which union member of AudioBusBuffers holds the
 * channel pointers. Parameter changes arrive as one queue per parameter, each a list of
 * sample-offset and value points within the block. Static assertions fix every size and offset a
 * host relies on.
 */
#pragma once

// The audio processor: set-up, block processing, and the parameter changes and events a block
// carries.

#include "framework/formats/vst3/Vst3Component.h"

namespace Steinberg::Vst
{
// The values passed to canProcessSampleSize and stored in symbolicSampleSize.
enum SymbolicSampleSizes : int32
{
  kSample32 = 0,
  kSample64 = 1,
};

enum ProcessModes : int32
{
  kRealtime = 0,
  kPrefetch = 1,
  kOffline = 2,
};

// The getTailSamples result for a processor whose output stops with its input.
inline constexpr uint32 kNoTail = 0;

struct ProcessSetup
{
  int32 processMode;
  int32 symbolicSampleSize;
  int32 maxSamplesPerBlock;
  // Three int32 fields end at 12, so four bytes of padding put this 8-byte field at 16, giving the
  // asserted size 24.
  SampleRate sampleRate;
};

struct AudioBusBuffers
{
  int32 numChannels;
  uint64 silenceFlags;
  // channelBuffers32 for kSample32, channelBuffers64 for kSample64.
  union
  {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};

struct Chord
{
  uint8 keyNote;
  uint8 rootNote;
  // With keyNote and rootNote one byte each, Chord is 4 bytes, which puts smpteOffsetSubframes at
  // 92.
  int16 chordMask;
};

struct FrameRate
{
  uint32 framesPerSecond;
  uint32 flags;
};

// Offsets as asserted: the 4-byte state is padded to 8, TSamples and int64 fields take 8 bytes
// each up to tempo at 72, the two int32 at 80 and 84, Chord at 88, frameRate at 96, and
// samplesToNextClock at 104 padded to 112.
struct ProcessContext
{
  uint32 state;
  double sampleRate;
  TSamples projectTimeSamples;
  int64 systemTime;
  TSamples continousTimeSamples;
  double projectTimeMusic;
  double barPositionMusic;
  double cycleStartMusic;
  double cycleEndMusic;
  double tempo;
  int32 timeSigNumerator;
  int32 timeSigDenominator;
  Chord chord;
  int32 smpteOffsetSubframes;
  FrameRate frameRate;
  int32 samplesToNextClock;
};

class IParameterChanges;
class IEventList;

// Five int32 end at 20, padding moves inputs to 24, and seven 8-byte pointers fill 24 to 80; with
// 4-byte pointers the assertion below fails to compile.
struct ProcessData
{
  int32 processMode;
  int32 symbolicSampleSize;
  int32 numSamples;
  int32 numInputs;
  int32 numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};

// The payload of an event is one of several records; only its size and place matter here.
struct Event
{
  int32 busIndex;
  int32 sampleOffset;
  double ppqPosition;
  uint16 flags;
  uint16 type;
  // alignas(8) moves payload from 20 to 24; without it the size would still round to 48 but the
  // payload offset check would fail.
  alignas(8) uint8 payload[24];
};

static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, maxSamplesPerBlock) == 8 &&
              offsetof(ProcessSetup, sampleRate) == 16);
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 16);
static_assert(sizeof(ProcessData) == 80 && offsetof(ProcessData, numOutputs) == 16 &&
              offsetof(ProcessData, inputs) == 24 && offsetof(ProcessData, outputs) == 32 &&
              offsetof(ProcessData, inputParameterChanges) == 40 &&
              offsetof(ProcessData, outputParameterChanges) == 48 && offsetof(ProcessData, inputEvents) == 56 &&
              offsetof(ProcessData, outputEvents) == 64 && offsetof(ProcessData, processContext) == 72);
static_assert(sizeof(ProcessContext) == 112 && offsetof(ProcessContext, sampleRate) == 8 &&
              offsetof(ProcessContext, projectTimeSamples) == 16 && offsetof(ProcessContext, systemTime) == 24 &&
              offsetof(ProcessContext, continousTimeSamples) == 32 && offsetof(ProcessContext, tempo) == 72 &&
              offsetof(ProcessContext, timeSigNumerator) == 80 && offsetof(ProcessContext, chord) == 88 &&
              offsetof(ProcessContext, smpteOffsetSubframes) == 92 && offsetof(ProcessContext, frameRate) == 96 &&
              offsetof(ProcessContext, samplesToNextClock) == 104);
static_assert(sizeof(Event) == 48 && offsetof(Event, flags) == 16 && offsetof(Event, type) == 18 &&
              offsetof(Event, payload) == 24);

// Slots 3..6: the points of one parameter's changes within a block.
class IParamValueQueue : public FUnknown
{
public:
  virtual ParamID PLUGIN_API getParameterId() = 0;
  virtual int32 PLUGIN_API getPointCount() = 0;
  // Fills sampleOffset and value through the references for a point index in 0 to getPointCount()
  // - 1.
  virtual tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
  // Reports the new point's position through index.
  virtual tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;
};

// Slots 3..5: one queue per changed parameter.
class IParameterChanges : public FUnknown
{
public:
  virtual int32 PLUGIN_API getParameterCount() = 0;
  // index runs from 0 to getParameterCount() - 1.
  virtual IParamValueQueue* PLUGIN_API getParameterData(int32 index) = 0;
  // Gives the queue for id and reports its position through index.
  virtual IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) = 0;
};

// Slots 3..5.
class IEventList : public FUnknown
{
public:
  virtual int32 PLUGIN_API getEventCount() = 0;
  // Copies the event at index into e.
  virtual tresult PLUGIN_API getEvent(int32 index, Event& e) = 0;
  virtual tresult PLUGIN_API addEvent(Event& e) = 0;
};

// Slots 3..10.
class IAudioProcessor : public FUnknown
{
public:
  // inputs and outputs are arrays of numIns and numOuts arrangements.
  virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                SpeakerArrangement* outputs, int32 numOuts) = 0;
  virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
  virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
  virtual uint32 PLUGIN_API getLatencySamples() = 0;
  virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
  // TBool is one byte: 0 off, non-zero on.
  virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
  virtual tresult PLUGIN_API process(ProcessData& data) = 0;
  virtual uint32 PLUGIN_API getTailSamples() = 0;
};

// Slot 3: which parts of the process context the processor reads (0: none).
class IProcessContextRequirements : public FUnknown
{
public:
  virtual uint32 PLUGIN_API getProcessContextRequirements() = 0;
};

// Built through MakeUid, so the bytes follow the platform's ID layout.
inline constexpr Uid kIAudioProcessorIid = MakeUid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
inline constexpr Uid kIProcessContextRequirementsIid = MakeUid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
inline constexpr Uid kIParameterChangesIid = MakeUid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
inline constexpr Uid kIParamValueQueueIid = MakeUid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
inline constexpr Uid kIEventListIid = MakeUid(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);
} // namespace Steinberg::Vst
