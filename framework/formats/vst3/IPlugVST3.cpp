/*
 * The component and processor side of the VST3 wrapper, with its reference counting. Construction
 * picks a mono or stereo arrangement from the smaller of the configured input and output channel
 * counts, marks that many channels connected on each side, and allocates the two slice buffers.
 * Bus queries and setBusArrangements report and change that one arrangement for a single main
 * audio bus each way. initialize and terminate take and drop a reference on the host context.
 * setupProcessing and a first setActive(true) both end in ResetProcessing, which marks the reset
 * done before calling OnReset.
 */
#include "framework/formats/vst3/IPlugVST3.h"

#include "framework/formats/vst3/Vst3Text.h"

#include <algorithm>
#include <bit>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
SpeakerArrangement ArrangementFor(int nChannels)
{
  // Every count other than 1 gives stereo: min(2, 1) = 1 is mono, while 2, 6 or even 0 give
  // stereo.
  return nChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
}

int ChannelCount(SpeakerArrangement arrangement)
{
  // Each speaker is one bit of the arrangement, so mono counts 1 and stereo 2.
  return std::popcount(arrangement);
}

bool IsMainAudioBus(MediaType type, BusDirection dir, int32 index)
{
  return type == kAudio && (dir == Vst::kInput || dir == Vst::kOutput) && index == 0;
}
} // namespace

IPlugVST3::IPlugVST3(const InstanceInfo& info, const Config& config)
  : IPlugAPIBase(config)
  , IPlugProcessor(config)
  , mArrangement(ArrangementFor(std::min(MaxNChannels(::kInput), MaxNChannels(::kOutput))))
{
  const int nChannels = ChannelCount(mArrangement);
  SetChannelConnections(::kInput, nChannels);
  SetChannelConnections(::kOutput, nChannels);
  // Two channels of kMaxSliceFrames each, in one allocation, with pointers at 0 and 8192, so
  // process allocates nothing.
  mChannelBuffers.assign(2 * static_cast<std::size_t>(kMaxSliceFrames), 0.0);
  for (std::size_t c = 0; c < 2; ++c)
    mChannelPointers[c] = mChannelBuffers.data() + c * kMaxSliceFrames;
}

IPlugVST3::~IPlugVST3()
{
  // Drops any reference still held on the handler or the host context.
  if (mComponentHandler)
    mComponentHandler->release();
  if (mHostContext)
    mHostContext->release();
}

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  void* found = nullptr;
  // IComponent derives from IPluginBase and FUnknown, so one cast serves all three IDs; the other
  // casts give other base addresses.
  if (kFUnknownIid.Matches(iid) || kIPluginBaseIid.Matches(iid) || kIComponentIid.Matches(iid))
    found = static_cast<IComponent*>(this);
  else if (kIAudioProcessorIid.Matches(iid))
    found = static_cast<IAudioProcessor*>(this);
  else if (kIProcessContextRequirementsIid.Matches(iid))
    found = static_cast<IProcessContextRequirements*>(this);
  else if (kIEditControllerIid.Matches(iid))
    found = static_cast<IEditController*>(this);
  *obj = found;
  if (!found)
    return kNoInterface;
  addRef();
  return kResultOk;
}

uint32 PLUGIN_API IPlugVST3::addRef()
{
  return mRefCount.fetch_add(1, std::memory_order_acq_rel) + 1;
}

uint32 PLUGIN_API IPlugVST3::release()
{
  const uint32 previous = mRefCount.fetch_sub(1, std::memory_order_acq_rel);
  if (previous == 1)
  {
    delete this;
    return 0;
  }
  return previous - 1;
}

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
  // A second initialize before terminate neither takes the new context nor resets the parameters
  // again.
  if (!mInitialized)
  {
    mInitialized = true;
    if (context)
      context->addRef();
    mHostContext = context;
    OnParamReset(kReset);
  }
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::terminate()
{
  mInitialized = false;
  // Hosts may remove the editor's view only afterwards: a drag in it ends here, while the handler
  // still hears its end.
  setComponentHandler(nullptr);
  if (mHostContext)
    mHostContext->release();
  mHostContext = nullptr;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getControllerClassId(TUID classId)
{
  // The controller is this object: hosts find it by asking the component for IEditController.
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::setIoMode(IoMode mode)
{
  return kResultOk;
}

int32 PLUGIN_API IPlugVST3::getBusCount(MediaType type, BusDirection dir)
{
  // Event buses and every other media type report none.
  return type == kAudio && (dir == Vst::kInput || dir == Vst::kOutput) ? 1 : 0;
}

tresult PLUGIN_API IPlugVST3::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus)
{
  if (!IsMainAudioBus(type, dir, index))
    return kInvalidArgument;
  std::memset(&bus, 0, sizeof(bus));
  bus.mediaType = kAudio;
  bus.direction = dir;
  bus.channelCount = ChannelCount(mArrangement);
  Utf8ToField(dir == Vst::kInput ? "Input" : "Output", bus.name, 128);
  bus.busType = kMain;
  bus.flags = BusInfo::kDefaultActive;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo)
{
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
  if (!IsMainAudioBus(type, dir, index))
    return kInvalidArgument;
  // IsMainAudioBus has limited dir to input (0) or output (1), so it indexes mBusActive within
  // bounds.
  mBusActive[dir] = state != 0;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setActive(TBool state)
{
  // Nothing is processed before a first reset, also for hosts that activate without a set-up.
  if (state && !mHasReset)
    ResetProcessing();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                                 int32 numOuts)
{
  // A refused arrangement returns kResultFalse and leaves mArrangement and the connections
  // unchanged. For example, stereo in with mono out is refused before LegalIO is asked.
  if (!inputs || !outputs || numIns != 1 || numOuts != 1)
    return kResultFalse;
  const bool known = inputs[0] == SpeakerArr::kMono || inputs[0] == SpeakerArr::kStereo;
  if (!known || inputs[0] != outputs[0] || !LegalIO(ChannelCount(inputs[0]), ChannelCount(outputs[0])))
    return kResultFalse;
  mArrangement = inputs[0];
  SetChannelConnections(::kInput, ChannelCount(mArrangement));
  SetChannelConnections(::kOutput, ChannelCount(mArrangement));
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
  if (!IsMainAudioBus(kAudio, dir, index))
    return kInvalidArgument;
  arr = mArrangement;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples()
{
  // A negative latency reports 0 instead of wrapping; -1 would otherwise become 4294967295.
  return static_cast<uint32>(std::max(GetLatency(), 0));
}

uint32 PLUGIN_API IPlugVST3::getTailSamples()
{
  return static_cast<uint32>(std::max(GetTailSize(), 0));
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  // Both checks come before any change, so a refused setup alters nothing.
  if (setup.symbolicSampleSize != kSample32 && setup.symbolicSampleSize != kSample64)
    return kInvalidArgument;
  // Written as a negation, so a NaN rate, for which every comparison is false, is refused too.
  if (!(setup.sampleRate >= kMinSampleRate && setup.sampleRate <= kMaxSampleRate))
    return kInvalidArgument;
  SetSampleRate(setup.sampleRate);
  // A block size of 0 or less keeps the previous one.
  if (setup.maxSamplesPerBlock > 0)
    SetBlockSize(setup.maxSamplesPerBlock);
  ResetProcessing();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setProcessing(TBool state)
{
  return kResultOk;
}

void IPlugVST3::ResetProcessing()
{
  mHasReset = true;
  OnReset();
}
