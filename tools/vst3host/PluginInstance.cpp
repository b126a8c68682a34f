/*
 * Creates and drives one VST 3 plug-in through its factory. Create finds the class, makes the
 * component, gets its processor and edit controller from it, and connects the host's component
 * handler. Prepare sets buses and the processing set-up and activates; Process runs blocks of 32-
 * or 64-bit samples; GetState and SetState move state through in-memory streams. The destructor
 * stops, terminates and releases in a fixed order, which also cleans up an instance that Create
 * abandons partway.
 */
#include "tools/vst3host/PluginInstance.h"

#include "framework/formats/vst3/Vst3Text.h"
#include "tools/vst3host/HostStream.h"
#include "tools/vst3host/Vst3Module.h"

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

std::unique_ptr<PluginInstance> PluginInstance::Create(IPluginFactory& factory, std::string& error, const char* classId)
{
  PClassInfo info{};
  bool found = false;
  for (int32 i = 0; i < factory.countClasses() && !found; ++i)
  {
    if (factory.getClassInfo(i, &info) != kResultOk)
      continue;
    // With a class ID, the 16-byte cid must match. Without one, the first class whose category
    // reads "Audio Module Class" wins. The loop stops at the first match, so info keeps that
    // class's details.
    found = classId ? std::memcmp(info.cid, classId, 16) == 0
                    : FieldText(info.category, sizeof(info.category)) == "Audio Module Class";
  }
  if (!found)
  {
    error = "the factory lists no audio module class";
    return nullptr;
  }

  std::unique_ptr<PluginInstance> instance(new PluginInstance);
  void* component = nullptr;
  if (factory.createInstance(info.cid, kIComponentIid.data(), &component) != kResultOk || !component)
  {
    error = "createInstance gave no component";
    return nullptr;
  }
  // The component is stored at once, so the destructor releases it whatever fails next.
  instance->mComponent = static_cast<IComponent*>(component);
  if (instance->mComponent->initialize(nullptr) != kResultOk)
  {
    error = "the component's initialize failed";
    return nullptr;
  }
  void* processor = nullptr;
  void* controller = nullptr;
  if (instance->mComponent->queryInterface(kIAudioProcessorIid.data(), &processor) != kResultOk ||
      instance->mComponent->queryInterface(kIEditControllerIid.data(), &controller) != kResultOk)
  {
    error = "the component is no audio processor with its own edit controller";
    // Whatever either query handed out is stored, so the destructor releases it as the instance is
    // dropped. When the processor query fails, the controller query is never made and the
    // controller stays null.
    instance->mProcessor = static_cast<IAudioProcessor*>(processor);
    instance->mController = static_cast<IEditController*>(controller);
    return nullptr;
  }
  instance->mProcessor = static_cast<IAudioProcessor*>(processor);
  instance->mController = static_cast<IEditController*>(controller);
  // The handler is this instance's own mHandler, which lives exactly as long as the instance; the
  // destructor unsets it before terminate.
  if (instance->mController->initialize(nullptr) != kResultOk ||
      instance->mController->setComponentHandler(&instance->mHandler) != kResultOk)
  {
    error = "the controller's set-up failed";
    return nullptr;
  }
  return instance;
}

PluginInstance::~PluginInstance()
{
  // The order is: stop processing, unset the handler, terminate the controller and then the
  // component, and finally release the three interface pointers.
  if (mActive)
    Stop();
  if (mController)
  {
    mController->setComponentHandler(nullptr);
    mController->terminate();
  }
  if (mComponent)
    mComponent->terminate();
  if (mController)
    mController->release();
  if (mProcessor)
    mProcessor->release();
  if (mComponent)
    mComponent->release();
}

bool PluginInstance::Prepare(const Vst3ProcessSetup& setup, std::string& error)
{
  if (mActive)
    Stop();
  // Only a channel count of 1 gives mono; any other count asks for stereo.
  SpeakerArrangement arrangement = setup.channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
  SpeakerArrangement outArrangement = arrangement;
  // Only kResultTrue is accepted here, not kResultOk.
  if (mProcessor->setBusArrangements(&arrangement, 1, &outArrangement, 1) != kResultTrue)
  {
    error = "the plug-in refuses " + std::to_string(setup.channels) + " channel(s) in and out";
    return false;
  }
  ProcessSetup processSetup{};
  processSetup.processMode = kRealtime;
  processSetup.symbolicSampleSize = setup.doublePrecision ? kSample64 : kSample32;
  processSetup.maxSamplesPerBlock = setup.maxBlockFrames;
  processSetup.sampleRate = setup.sampleRate;
  if (mProcessor->canProcessSampleSize(processSetup.symbolicSampleSize) != kResultTrue ||
      mProcessor->setupProcessing(processSetup) != kResultOk)
  {
    error = "the plug-in refuses the processing set-up";
    return false;
  }
  // The results of activating the single audio bus pair are not checked.
  mComponent->activateBus(kAudio, kInput, 0, 1);
  mComponent->activateBus(kAudio, kOutput, 0, 1);
  if (mComponent->setActive(1) != kResultOk)
  {
    error = "the plug-in cannot be activated";
    return false;
  }
  mProcessor->setProcessing(1);
  // The set-up is saved only after every step succeeds, and ProcessBlock takes its channel count
  // from it.
  mSetup = setup;
  mActive = true;
  return true;
}

void PluginInstance::Stop()
{
  mProcessor->setProcessing(0);
  mComponent->setActive(0);
  mActive = false;
}

template <typename Sample>
tresult PluginInstance::ProcessBlock(Sample** inputs, Sample** outputs, int nFrames, IParameterChanges* changes)
{
  AudioBusBuffers in{};
  AudioBusBuffers out{};
  in.numChannels = mSetup.channels;
  out.numChannels = mSetup.channels;
  ProcessData data{};
  // The sample type picks the 32- or 64-bit buffer fields and the matching symbolic size. The
  // overload called has to agree with the doublePrecision given to Prepare, which told the
  // processor its sample size.
  if constexpr (sizeof(Sample) == sizeof(float))
  {
    in.channelBuffers32 = inputs;
    out.channelBuffers32 = outputs;
    data.symbolicSampleSize = kSample32;
  }
  else
  {
    in.channelBuffers64 = inputs;
    out.channelBuffers64 = outputs;
    data.symbolicSampleSize = kSample64;
  }
  data.processMode = kRealtime;
  data.numSamples = nFrames;
  // There is one input bus and one output bus, matching the bus pair activated in Prepare.
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &in;
  data.outputs = &out;
  data.inputParameterChanges = changes;
  return mProcessor->process(data);
}

tresult PluginInstance::Process(float** inputs, float** outputs, int nFrames, IParameterChanges* changes)
{
  return ProcessBlock(inputs, outputs, nFrames, changes);
}

tresult PluginInstance::Process(double** inputs, double** outputs, int nFrames, IParameterChanges* changes)
{
  return ProcessBlock(inputs, outputs, nFrames, changes);
}

std::vector<std::uint8_t> PluginInstance::GetState()
{
  HostStream stream;
  // A failing getState gives an empty vector, the same result as an empty state.
  if (mComponent->getState(&stream) != kResultOk)
    return {};
  return stream.Bytes();
}

tresult PluginInstance::SetState(const std::vector<std::uint8_t>& bytes)
{
  HostStream stream(bytes);
  const tresult result = mComponent->setState(&stream);
  // The controller reads its own stream from the start of the same bytes, because the component's
  // read moved the first stream's position. The controller's result is ignored; only the
  // component's result is returned.
  HostStream controllerStream(bytes);
  mController->setComponentState(&controllerStream);
  return result;
}

bool PluginInstance::ParamInfo(int index, ParameterInfo& info)
{
  return mController->getParameterInfo(index, info) == kResultOk;
}

std::string PluginInstance::ParamTitle(int index)
{
  ParameterInfo info{};
  // Titles and units are 128 UTF-16 units long, and an index the controller rejects gives an empty
  // string.
  return ParamInfo(index, info) ? Utf16ToUtf8(info.title, 128) : std::string();
}

std::string PluginInstance::ParamUnits(int index)
{
  ParameterInfo info{};
  return ParamInfo(index, info) ? Utf16ToUtf8(info.units, 128) : std::string();
}

std::string PluginInstance::ParamText(ParamID id, double normalized)
{
  String128 text{};
  // A rejected id or value gives an empty string.
  if (mController->getParamStringByValue(id, normalized, text) != kResultOk)
    return {};
  return Utf16ToUtf8(text, 128);
}
