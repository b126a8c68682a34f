#pragma once

#include "framework/core/IPlugAPIBase.h"
#include "framework/core/IPlugProcessor.h"
#include "framework/core/InstanceInfo.h"
#include "framework/formats/vst3/Vst3Sides.h"

#include <atomic>
#include <cstdint>
#include <vector>

class Vst3EditorView;

// The VST3 format wrapper: one object that is the component, the audio processor and the edit
// controller. It has one main audio input and one main audio output bus, mono or stereo as the
// configuration allows; converts host blocks of 32- or 64-bit samples to the 64-bit buffers of
// ProcessBlock, applying each parameter change at its sample offset; keeps the plug-in's state as
// the component's state; and offers the parameters, their texts and the editor to the host.
//
// Threads: process runs on the host's audio thread and allocates nothing: the 64-bit buffers are
// made at construction and longer blocks are cut into slices of kMaxSliceFrames. Everything else
// runs on the host's UI thread. References may be added and released on any thread.
class IPlugVST3 : public IPlugAPIBase,
                  public IPlugProcessor,
                  public Vst3ComponentSide,
                  public Steinberg::Vst::IAudioProcessor,
                  public Steinberg::Vst::IProcessContextRequirements,
                  public Vst3ControllerSide
{
public:
  IPlugVST3(const InstanceInfo& info, const Config& config);
  ~IPlugVST3() override;

  static constexpr int kMaxSliceFrames = 8192;
  static constexpr double kMinSampleRate = 1.0;
  static constexpr double kMaxSampleRate = 1.0e7;
  // A state larger than this is refused unread.
  static constexpr std::int64_t kMaxStateBytes = 16 * 1024 * 1024;

  // The processor interface, which the entry hands the host.
  Steinberg::Vst::IAudioProcessor* AudioProcessor() { return this; }
  // What the host passed to initialize (its application, maybe its run loop), or null.
  Steinberg::FUnknown* HostContext() const { return mHostContext; }

  void InformHostOfPresetChange() override;
  // The view whose editor is open (null: none); the editor's own resizes go to its host frame.
  void SetOpenEditorView(Vst3EditorView* view) { mOpenEditorView = view; }
  bool EditorResizeFromUI(int windowWidth, int windowHeight) override;
  using IPlugAPIBase::OnParamChange;
  void OnParamChange(int paramIdx, EParamSource source, int sampleOffset) override;

  // FUnknown, for every interface of the object.
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  // IPluginBase, for the component and the controller alike: a second call of either is harmless.
  Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
  Steinberg::tresult PLUGIN_API terminate() override;

  // IComponent
  Steinberg::tresult PLUGIN_API getControllerClassId(Steinberg::TUID classId) override;
  Steinberg::tresult PLUGIN_API setIoMode(Steinberg::Vst::IoMode mode) override;
  Steinberg::int32 PLUGIN_API getBusCount(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) override;
  Steinberg::tresult PLUGIN_API getBusInfo(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                           Steinberg::int32 index, Steinberg::Vst::BusInfo& bus) override;
  Steinberg::tresult PLUGIN_API getRoutingInfo(Steinberg::Vst::RoutingInfo& inInfo,
                                               Steinberg::Vst::RoutingInfo& outInfo) override;
  Steinberg::tresult PLUGIN_API activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                            Steinberg::int32 index, Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;

  // IAudioProcessor
  Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                                   Steinberg::Vst::SpeakerArrangement* outputs,
                                                   Steinberg::int32 numOuts) override;
  Steinberg::tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                                  Steinberg::Vst::SpeakerArrangement& arr) override;
  Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
  Steinberg::uint32 PLUGIN_API getLatencySamples() override;
  Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
  Steinberg::uint32 PLUGIN_API getTailSamples() override;

  // IProcessContextRequirements: the plug-in reads nothing of the host's transport.
  Steinberg::uint32 PLUGIN_API getProcessContextRequirements() override { return 0; }

  // IEditController
  Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) override;
  Steinberg::int32 PLUGIN_API getParameterCount() override;
  Steinberg::tresult PLUGIN_API getParameterInfo(Steinberg::int32 paramIndex, Steinberg::Vst::ParameterInfo& info) override;
  Steinberg::tresult PLUGIN_API getParamStringByValue(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue valueNormalized,
                                                      Steinberg::String128 string) override;
  Steinberg::tresult PLUGIN_API getParamValueByString(Steinberg::Vst::ParamID id, Steinberg::TChar* string,
                                                      Steinberg::Vst::ParamValue& valueNormalized) override;
  Steinberg::Vst::ParamValue PLUGIN_API normalizedParamToPlain(Steinberg::Vst::ParamID id,
                                                               Steinberg::Vst::ParamValue valueNormalized) override;
  Steinberg::Vst::ParamValue PLUGIN_API plainParamToNormalized(Steinberg::Vst::ParamID id,
                                                               Steinberg::Vst::ParamValue plainValue) override;
  Steinberg::Vst::ParamValue PLUGIN_API getParamNormalized(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
  // A drag in the open editor ends before the handler changes: the handler that heard its begin
  // hears its end (also through terminate, which clears the handler).
  Steinberg::tresult PLUGIN_API setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

protected:
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

  Steinberg::tresult SetComponentState(Steinberg::IBStream* state) override;
  Steinberg::tresult GetComponentState(Steinberg::IBStream* state) override;
  // The controller keeps nothing of its own: its parameters are the component's.
  Steinberg::tresult SetControllerState(Steinberg::IBStream* state) override { return Steinberg::kResultOk; }
  Steinberg::tresult GetControllerState(Steinberg::IBStream* state) override { return Steinberg::kResultOk; }

private:
  // The parameter a host ID names, or null.
  IParam* ParamFromId(Steinberg::Vst::ParamID id);
  void ResetProcessing();
  void RestartComponent(Steinberg::int32 flags);
  // Reads the state at the stream's position and hands it to the plug-in (with unlessCurrent, only
  // when it differs from the current one); a state that cannot be read leaves the previous one.
  Steinberg::tresult LoadState(Steinberg::IBStream* state, bool unlessCurrent);

  // Applies every change of the block whose (clamped) offset is exactly offset; returns the
  // smallest change offset above it, or nFrames when there is none.
  int ApplyParamChangesAt(Steinberg::Vst::IParameterChanges* changes, int offset, int nFrames);
  template <typename Sample>
  void ProcessSegment(Steinberg::Vst::ProcessData& data, int offset, int nFrames);
  void ProcessSegmentInOutputs(double* const* readBuffers, double* const* outBuffers, int nOutChannels, int nChannels,
                               int offset, int nFrames);
  template <typename Sample>
  void SetOutputSilenceFlags(Steinberg::Vst::ProcessData& data);

  std::atomic<Steinberg::uint32> mRefCount{1};
  bool mInitialized = false;
  bool mHasReset = false;
  Steinberg::Vst::IComponentHandler* mComponentHandler = nullptr;
  Steinberg::FUnknown* mHostContext = nullptr;
  Vst3EditorView* mOpenEditorView = nullptr;
  Steinberg::Vst::SpeakerArrangement mArrangement;
  bool mBusActive[2] = {false, false};
  // kMaxSliceFrames for each of two channels; ProcessBlock gets mChannelPointers as both its
  // inputs and its outputs, or the host's outputs when it works in them.
  std::vector<double> mChannelBuffers;
  double* mChannelPointers[2] = {};
};
