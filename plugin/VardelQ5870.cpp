#include "plugin/VardelQ5870.h"

#include "plugin/EngineParameters.h"
#include "plugin/FactoryPresets.h"
#include "plugin/ParameterTable.h"
#include "plugin/PluginConfig.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Rates outside this range are not handed to the engine: they are no usable rate, and the
// conversion to int must stay defined.
constexpr double kMinResetRate = 1.0;
constexpr double kMaxResetRate = 1.0e7;
// The parameters whose engine setters divide by the sample rate.
constexpr int kRateDependentParams[] = {kHiPassFreq, kLowPassFreq, kEQLowFreq, kEQMidFreq, kEQHighFreq};
// Logic stops calling a plug-in whose tail has run out; this keeps it processing.
constexpr int kLogicTailSize = 0xFFFFFF;

// The path in an editor message: the bytes up to the first NUL, never past the data size.
std::string PathFromMessage(int dataSize, const void* data)
{
  if (!data || dataSize <= 0)
    return {};
  const char* text = static_cast<const char*>(data);
  const auto size = static_cast<std::size_t>(dataSize);
  const void* terminator = std::memchr(text, '\0', size);
  return std::string(text, terminator ? static_cast<const char*>(terminator) : text + size);
}
} // namespace

VardelQ5870::VardelQ5870(const InstanceInfo& info)
  : VardelQ5870Base(info, MakePluginConfig(kPluginBundleID))
{
  DeclareParameters(*this);
  InstallEditorFunctions();
  // The default slot's state document reads every parameter, the editor size and mStateScale,
  // so the slots are filled last.
  MakeFactoryPresets(*this);
}

VardelQ5870::~VardelQ5870() = default;

void VardelQ5870::OnParamChange(int paramIdx)
{
  if (const IParam* param = GetParam(paramIdx))
    ApplyParameterToEngine(mEngine, paramIdx, *param);
}

void VardelQ5870::OnReset()
{
  const double sampleRate = GetSampleRate();
  if (sampleRate >= kMinResetRate && sampleRate <= kMaxResetRate)
  {
    const int wholeHz = static_cast<int>(sampleRate);
    // A host that names no block size may send blocks of any length up to the engine's limit.
    const int blockSize = GetBlockSize();
    mEngine.Reset(wholeHz, blockSize > 0 ? blockSize : kMaxBlockFrames);
    // The engine keeps frequencies as fractions of the rate in force when they were set. Hosts
    // set parameters before the rate, so hand them over again to act at their set values.
    for (const int paramIdx : kRateDependentParams)
      OnParamChange(paramIdx);
  }
  if (GetHost() == kHostLogic)
    SetTailSize(kLogicTailSize);
}

void VardelQ5870::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  const int nChannels = std::min(mMaxChannels, NChannelsConnected(kOutput));
  mEngine.SetNumChannels(nChannels);
  if (nFrames <= 0)
    return;

  // The engine slices long blocks itself. In one-channel mode it reads only channel 0; the
  // second pointer stays valid anyway.
  double* channels[2] = {inputs[0], nChannels > 1 ? inputs[1] : inputs[0]};
  mEngine.Process(channels, nFrames);
  for (int c = 0; c < nChannels; ++c)
  {
    if (outputs[c] != channels[c])
      std::memmove(outputs[c], channels[c], sizeof(double) * static_cast<std::size_t>(nFrames));
  }
}

bool VardelQ5870::OnMessage(int msgTag, int ctrlTag, int dataSize, const void* data)
{
  switch (msgTag)
  {
  case kMsgTagRestorePreset:
    if (data && dataSize >= static_cast<int>(sizeof(std::int32_t)))
    {
      std::int32_t presetIdx = 0;
      std::memcpy(&presetIdx, data, sizeof(presetIdx));
      RestorePreset(presetIdx);
    }
    break;
  case kMsgTagLoadPresetFile:
  {
    const std::string path = PathFromMessage(dataSize, data);
    LoadPresetFromFXP(path.c_str());
    mLastPresetPath.Set(path.c_str());
    break;
  }
  case kMsgTagSavePresetFile:
    SavePresetAsFXP(PathFromMessage(dataSize, data).c_str());
    break;
  default:
    break;
  }
  return true;
}
