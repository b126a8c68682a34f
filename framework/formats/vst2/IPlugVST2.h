#pragma once

#include "framework/core/IPlugAPIBase.h"
#include "framework/core/IPlugProcessor.h"
#include "framework/core/InstanceInfo.h"
#include "framework/formats/vst2/VstInterface.h"

#include <memory>
#include <vector>

// The VST 2.4 format wrapper: owns the effect record the host drives, answers the dispatcher,
// converts host blocks to 64-bit buffers for ProcessBlock, and frames the plug-in's state with the
// framework's version header in program and bank chunks.
//
// Threads: the dispatcher runs on the host's main thread (or whichever thread the host uses for
// set-up), processing on its audio thread, setParameter/getParameter on any thread. Processing
// allocates nothing: the 64-bit buffers are made at construction and longer host blocks are cut
// into slices of kMaxSliceFrames.
class IPlugVST2 : public IPlugAPIBase, public IPlugProcessor
{
public:
  IPlugVST2(const InstanceInfo& info, const Config& config);
  ~IPlugVST2() override;

  AEffect& GetAEffect() { return mAEffect; }

  void InformHostOfPresetChange() override;

  static constexpr int kMaxSliceFrames = 8192;
  // Sample rates outside this range are ignored: every rate-dependent design divides by the
  // rate, and the plug-in converts it to an int.
  static constexpr double kMinSampleRate = 1.0;
  static constexpr double kMaxSampleRate = 1.0e7;

  // Asks the host to resize its editor window (audioMasterSizeWindow).
  bool EditorResizeFromUI(int windowWidth, int windowHeight) override;

protected:
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

  VstIntPtr CallHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);

private:
  static VstIntPtr VSTDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  static void VSTProcess(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames);
  static void VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames);
  static void VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs, VstInt32 nFrames);
  static void VSTSetParameter(AEffect* effect, VstInt32 idx, float value);
  static float VSTGetParameter(AEffect* effect, VstInt32 idx);

  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  VstIntPtr GetEditorRect(void* ptr);
  VstIntPtr GetChunk(void** data);
  VstIntPtr SetChunk(const void* data, VstIntPtr size);
  VstIntPtr CanDo(const char* text) const;
  VstIntPtr SetSpeakerArrangement(const VstSpeakerArrangement* inputs, const VstSpeakerArrangement* outputs);
  VstIntPtr GetSpeakerArrangement(VstSpeakerArrangement** inputs, VstSpeakerArrangement** outputs);
  VstIntPtr GetPinProperties(ERoute route, int channel, VstPinProperties* properties) const;
  VstIntPtr GetParameterProperties(int paramIdx, VstParameterProperties* properties) const;
  VstIntPtr StringToParameter(int paramIdx, const char* text);
  void ResetProcessing();

  // Writes zeros over the part of each channel's slice buffer that blocks of the host's block size
  // reach, so that the audio thread meets no page fault there; the pages beyond stay untouched
  // until a longer block comes.
  void TouchSliceBuffers();

  template <typename Sample>
  void ProcessHostBlock(Sample** inputs, Sample** outputs, int nFrames, bool accumulate);
  void ProcessInHostOutputs(double** inputs, double** outputs, int nFrames, int nInConnected, int nOutConnected);
  double* ChannelBuffer(int channel)
  {
    return mChannelBuffers.get() + static_cast<std::size_t>(channel) * kMaxSliceFrames;
  }

  audioMasterCallback mHostCallback;
  AEffect mAEffect{};
  IByteChunk mChunkForHost;
  ERect mEditorRect{};
  VstSpeakerArrangement mInputArrangement{};
  VstSpeakerArrangement mOutputArrangement{};
  bool mHasReset = false;
  // kMaxSliceFrames for each of the most channels on either side, not written when made (see
  // TouchSliceBuffers); ProcessBlock gets mChannelPointers as both its inputs and its outputs.
  std::unique_ptr<double[]> mChannelBuffers;
  std::vector<double*> mChannelPointers;
};
