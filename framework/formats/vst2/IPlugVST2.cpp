/*
 * Adapts a framework plug-in to the VST 2.4 ABI. The constructor fills the AEffect record with
 * static callbacks and points its object field back at the instance, and each callback recovers
 * the instance through PlugOf. VSTDispatcher handles effClose itself and passes every other opcode
 * to Dispatch, which answers presets, parameter text, rate and block size, chunks, speaker
 * layouts, and editor and capability queries. Records handed to the host by pointer (the state
 * chunk, the editor rectangle and the speaker arrangements) are members, so they outlive the call
 * that fills them. Rate, block-size and mains changes go through ResetProcessing, which touches
 * the slice buffers before the plug-in's OnReset.
 */
#include "framework/formats/vst2/IPlugVST2.h"

#include "framework/core/WDL_String.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace
{
// Copies text into a host buffer of bufferSize bytes, always terminated.
void CopyToHost(void* buffer, const char* text, int bufferSize)
{
  // A null or zero-size buffer is left alone, and a null text writes an empty string; "Gain" into
  // 3 bytes writes "Ga" and a terminator.
  if (!buffer || bufferSize <= 0)
    return;
  char* out = static_cast<char*>(buffer);
  const std::size_t length = std::min(std::strlen(text ? text : ""), static_cast<std::size_t>(bufferSize - 1));
  std::memcpy(out, text ? text : "", length);
  out[length] = '\0';
}

// A text from the host of at most maxBytes bytes, terminated or not.
std::string TextFromHost(const void* buffer, std::size_t maxBytes)
{
  const char* text = static_cast<const char*>(buffer);
  // memchr searches only maxBytes, so an unterminated host buffer is never read past its end; with
  // no terminator, all maxBytes become the text.
  const void* terminator = std::memchr(text, '\0', maxBytes);
  return std::string(text, terminator ? static_cast<const char*>(terminator) : text + maxBytes);
}

void FillArrangement(VstSpeakerArrangement& arrangement, int nChannels)
{
  // The record is zeroed first, so speakers that are not named keep a zero type and empty names.
  arrangement = VstSpeakerArrangement{};
  arrangement.numChannels = nChannels;
  switch (nChannels)
  {
  case 0:
    arrangement.type = kSpeakerArrEmpty;
    break;
  case 1:
    arrangement.type = kSpeakerArrMono;
    arrangement.speakers[0].type = kSpeakerM;
    CopyToHost(arrangement.speakers[0].name, "M", sizeof(arrangement.speakers[0].name));
    break;
  case 2:
    arrangement.type = kSpeakerArrStereo;
    arrangement.speakers[0].type = kSpeakerL;
    arrangement.speakers[1].type = kSpeakerR;
    CopyToHost(arrangement.speakers[0].name, "L", sizeof(arrangement.speakers[0].name));
    CopyToHost(arrangement.speakers[1].name, "R", sizeof(arrangement.speakers[1].name));
    break;
  // Three or more channels get a user-defined layout with no speaker entries filled.
  default:
    arrangement.type = kSpeakerArrUserDefined;
    break;
  }
}

IPlugVST2* PlugOf(AEffect* effect)
{
  // The object field holds the instance set in the constructor; a null effect gives null, which
  // each callback treats as no instance.
  return effect ? static_cast<IPlugVST2*>(effect->object) : nullptr;
}
} // namespace

IPlugVST2::IPlugVST2(const InstanceInfo& info, const Config& config)
  : IPlugAPIBase(config)
  , IPlugProcessor(config)
  , mHostCallback(info.mVSTHostCallback)
{
  mAEffect.magic = kEffectMagic;
  mAEffect.dispatcher = &IPlugVST2::VSTDispatcher;
  mAEffect.process = &IPlugVST2::VSTProcess;
  mAEffect.setParameter = &IPlugVST2::VSTSetParameter;
  mAEffect.getParameter = &IPlugVST2::VSTGetParameter;
  mAEffect.numPrograms = NPresets();
  mAEffect.numParams = NParams();
  mAEffect.numInputs = MaxNChannels(kInput);
  mAEffect.numOutputs = MaxNChannels(kOutput);
  // Both 32- and 64-bit replacing processing are offered; the editor, chunk, mono and synth flags
  // follow the plug-in's own settings.
  mAEffect.flags = effFlagsCanReplacing | effFlagsCanDoubleReplacing;
  if (HasUI())
    mAEffect.flags |= effFlagsHasEditor;
  if (DoesStateChunks())
    mAEffect.flags |= effFlagsProgramChunks;
  if (LegalIO(1, 1))
    mAEffect.flags |= effFlagsCanMono;
  if (GetPluginType() == 1)
    mAEffect.flags |= effFlagsIsSynth;
  mAEffect.initialDelay = GetLatency();
  mAEffect.ioRatio = 1.0f;
  // Lets the static callbacks find this instance from the AEffect the host passes back.
  mAEffect.object = this;
  mAEffect.uniqueID = GetUniqueID();
  mAEffect.version = GetPluginVersion(true);
  mAEffect.processReplacing = &IPlugVST2::VSTProcessReplacing;
  mAEffect.processDoubleReplacing = &IPlugVST2::VSTProcessDoubleReplacing;

  // One buffer per channel on the wider side, at least one: 2 in and 6 out give 6 × 8192 doubles,
  // shared as inputs and outputs.
  const auto nChannels = static_cast<std::size_t>(std::max({mAEffect.numInputs, mAEffect.numOutputs, 1}));
  // Uninitialised: every channel is written before each ProcessBlock.
  mChannelBuffers.reset(new double[nChannels * kMaxSliceFrames]);
  mChannelPointers.assign(nChannels, nullptr);

  // Hosts write at most 64 bytes; the rest of the buffer keeps the text terminated.
  char productName[256] = {};
  // mHostCallback is initialised before the body, so this query reaches the host; without a
  // callback, CallHost returns 0 and the name stays empty.
  CallHost(audioMasterGetProductString, 0, 0, productName);
  productName[sizeof(productName) - 1] = '\0';
  SetHost(LookUpHost(productName));
}

IPlugVST2::~IPlugVST2() = default;

VstIntPtr IPlugVST2::CallHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  // Without a host callback, every request answers 0, which EditorResizeFromUI reports as false.
  return mHostCallback ? mHostCallback(&mAEffect, opcode, index, value, ptr, opt) : 0;
}

void IPlugVST2::InformHostOfPresetChange()
{
  CallHost(audioMasterUpdateDisplay);
}

void IPlugVST2::BeginInformHostOfParamChange(int paramIdx)
{
  CallHost(audioMasterBeginEdit, paramIdx);
}

void IPlugVST2::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  // The normalized value reaches the host narrowed to float.
  CallHost(audioMasterAutomate, paramIdx, 0, nullptr, static_cast<float>(normalizedValue));
}

void IPlugVST2::EndInformHostOfParamChange(int paramIdx)
{
  CallHost(audioMasterEndEdit, paramIdx);
}

VstIntPtr IPlugVST2::VSTDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                   float opt)
{
  IPlugVST2* plug = PlugOf(effect);
  if (!plug)
    return 0;
  if (opcode == effClose)
  {
    // A host may close the instance with its editor open: the editor goes first, while the whole
    // plug-in still exists to hear it close (and to end a drag's gesture with the host).
    plug->CloseEditorWindow();
    // Deleting the plug-in also destroys the AEffect it owns, so nothing after this touches plug
    // or effect.
    delete plug;
    return 0;
  }
  return plug->Dispatch(opcode, index, value, ptr, opt);
}

void IPlugVST2::VSTSetParameter(AEffect* effect, VstInt32 idx, float value)
{
  IPlugVST2* plug = PlugOf(effect);
  // A null effect or an unknown index is ignored.
  IParam* param = plug ? plug->GetParam(idx) : nullptr;
  if (!param)
    return;
  param->SetNormalized(value);
  plug->OnParamChange(idx, kHost, -1);
}

float IPlugVST2::VSTGetParameter(AEffect* effect, VstInt32 idx)
{
  IPlugVST2* plug = PlugOf(effect);
  const IParam* param = plug ? plug->GetParam(idx) : nullptr;
  // Unknown parameters read as 0.
  return param ? static_cast<float>(param->GetNormalized()) : 0.0f;
}

void IPlugVST2::ResetProcessing()
{
  // Records that a reset happened, so a later resume does not reset again.
  mHasReset = true;
  TouchSliceBuffers();
  OnReset();
}

void IPlugVST2::TouchSliceBuffers()
{
  const int blockSize = GetBlockSize();
  // Uses the host's block size, or kMaxSliceFrames when none is set, capped at kMaxSliceFrames: a
  // block size of 512 zeroes 512 doubles per channel, and 20000 zeroes 8192.
  const auto frames = static_cast<std::size_t>(std::clamp(blockSize > 0 ? blockSize : kMaxSliceFrames, 1, kMaxSliceFrames));
  for (std::size_t c = 0; c < mChannelPointers.size(); ++c)
    std::fill_n(mChannelBuffers.get() + c * kMaxSliceFrames, frames, 0.0);
}

VstIntPtr IPlugVST2::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  switch (opcode)
  {
  case effOpen:
    // effOpen hands every parameter its starting value.
    OnParamReset(kReset);
    return 0;

  case effSetProgram:
    // Out-of-range program numbers are ignored, and the host still gets 0.
    if (value >= 0 && value < NPresets())
      RestorePreset(static_cast<int>(value));
    return 0;
  case effGetProgram:
    return GetCurrentPresetIdx();
  case effSetProgramName:
    if (ptr)
      SetCurrentPresetName(TextFromHost(ptr, kVstMaxProgNameLen).c_str());
    return 0;
  case effGetProgramName:
    CopyToHost(ptr, GetPresetName(GetCurrentPresetIdx()), kVstMaxProgNameLen);
    return 0;
  case effGetProgramNameIndexed:
    // 1 means a name was written; 0 means the index has no preset.
    if (index < 0 || index >= NPresets())
      return 0;
    CopyToHost(ptr, GetPresetName(index), kVstMaxProgNameLen);
    return 1;

  case effGetParamLabel:
  {
    const IParam* param = GetParam(index);
    CopyToHost(ptr, param ? param->GetLabel() : "", kVstMaxParamStrLen);
    return 0;
  }
  case effGetParamDisplay:
  {
    // An unknown index leaves the display empty, so the host gets an empty string.
    WDL_String display;
    if (const IParam* param = GetParam(index))
      param->GetDisplay(display);
    CopyToHost(ptr, display.Get(), kVstMaxParamStrLen);
    return 0;
  }
  case effGetParamName:
  {
    const IParam* param = GetParam(index);
    CopyToHost(ptr, param ? param->GetName() : "", kVstMaxParamStrLen);
    return 0;
  }
  case effCanBeAutomated:
  {
    const IParam* param = GetParam(index);
    return param && param->GetCanAutomate() ? 1 : 0;
  }
  case effString2Parameter:
    return StringToParameter(index, static_cast<const char*>(ptr));
  case effGetParameterProperties:
    return GetParameterProperties(index, static_cast<VstParameterProperties*>(ptr));

  case effSetSampleRate:
    // opt is a float, so the rate has float precision; out-of-range or NaN rates change nothing.
    if (opt >= kMinSampleRate && opt <= kMaxSampleRate)
    {
      SetSampleRate(opt);
      ResetProcessing();
    }
    return 0;
  case effSetBlockSize:
    // VstIntPtr can be wider than int, so values above INT_MAX are dropped before the cast.
    if (value > 0 && value <= INT_MAX)
    {
      SetBlockSize(static_cast<int>(value));
      ResetProcessing();
    }
    return 0;
  case effMainsChanged:
    // Suspending always resets; a resume resets only a plug-in that was never reset, so that
    // nothing is processed before the first reset.
    if (value == 0 || !mHasReset)
      ResetProcessing();
    return 0;
  case effSetProcessPrecision:
    // Both precisions are accepted because both processReplacing and processDoubleReplacing are
    // set.
    return value == kVstProcessPrecision32 || value == kVstProcessPrecision64 ? 1 : 0;
  case effStartProcess:
  case effStopProcess:
    return 0;

  case effGetChunk:
    // Returns the chunk's length in bytes, or 0 when no pointer was given.
    return GetChunk(static_cast<void**>(ptr));
  case effSetChunk:
    return SetChunk(ptr, value);
  case effBeginLoadBank:
  case effBeginLoadProgram:
  {
    const auto* info = static_cast<const VstPatchChunkInfo*>(ptr);
    // Accepts a bank or program with 1 only when it carries this plug-in's unique ID; otherwise -1
    // refuses it.
    return info && info->pluginUniqueID == GetUniqueID() ? 1 : -1;
  }

  case effGetInputProperties:
    return GetPinProperties(kInput, index, static_cast<VstPinProperties*>(ptr));
  case effGetOutputProperties:
    return GetPinProperties(kOutput, index, static_cast<VstPinProperties*>(ptr));
  case effSetSpeakerArrangement:
    // The input arrangement arrives through value as an integer holding a pointer, and the output
    // arrangement through ptr.
    return SetSpeakerArrangement(reinterpret_cast<const VstSpeakerArrangement*>(value),
                                 static_cast<const VstSpeakerArrangement*>(ptr));
  case effGetSpeakerArrangement:
    return GetSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                                 static_cast<VstSpeakerArrangement**>(ptr));

  case effGetPlugCategory:
    return GetPluginType() == 1 ? kPlugCategSynth : kPlugCategEffect;
  case effGetEffectName:
    CopyToHost(ptr, GetPluginName(), kVstMaxEffectNameLen);
    // Returning 1 only when a buffer was given tells the host whether a name was written.
    return ptr ? 1 : 0;
  case effGetVendorString:
    CopyToHost(ptr, GetMfrName(), kVstMaxVendorStrLen);
    return ptr ? 1 : 0;
  case effGetProductString:
    CopyToHost(ptr, GetProductName(), kVstMaxProductStrLen);
    return ptr ? 1 : 0;
  case effGetVendorVersion:
    return GetPluginVersion(true);
  case effCanDo:
    return CanDo(static_cast<const char*>(ptr));
  case effGetTailSize:
    return GetTailSize();
  case effEditGetRect:
    return GetEditorRect(ptr);
  case effEditOpen:
    // ptr: the host's parent window (an HWND on Windows, an X11 window id on Linux).
    return OpenEditorWindow(ptr) ? 1 : 0;
  case effEditClose:
    CloseEditorWindow();
    return 1;
  case effEditIdle:
    // Each idle tick from the host first pumps the idle timer and then runs the editor's idle.
    PumpIdleTimer();
    EditorIdle();
    return 1;

  case effGetVstVersion:
    return kVstVersion;
  case effGetNumMidiInputChannels:
    // 16 MIDI channels when the plug-in takes MIDI in, none otherwise.
    return DoesMidiIn() ? 16 : 0;
  case effGetNumMidiOutputChannels:
    return DoesMidiOut() ? 16 : 0;

  default:
    return 0;
  }
}

bool IPlugVST2::EditorResizeFromUI(int windowWidth, int windowHeight)
{
  // Non-positive sizes never reach the host, and a host that answers 0 makes this false.
  if (windowWidth <= 0 || windowHeight <= 0)
    return false;
  return CallHost(audioMasterSizeWindow, windowWidth, windowHeight) != 0;
}

VstIntPtr IPlugVST2::GetEditorRect(void* ptr)
{
  if (!ptr || !HasUI())
    return 0;
  const int width = GetEditorWindowWidth();
  const int height = GetEditorWindowHeight();
  mEditorRect.top = 0;
  mEditorRect.left = 0;
  // ERect has 16-bit fields, so sizes are clamped: a width of 40000 reports 32767, and a negative
  // height reports 0.
  mEditorRect.bottom = static_cast<std::int16_t>(std::clamp(height, 0, INT16_MAX));
  mEditorRect.right = static_cast<std::int16_t>(std::clamp(width, 0, INT16_MAX));
  // The host reads the rectangle after this call returns; it lives as long as the plug-in.
  *static_cast<ERect**>(ptr) = &mEditorRect;
  return 1;
}

VstIntPtr IPlugVST2::GetChunk(void** data)
{
  if (!data)
    return 0;
  // Kept until the next request or close: the host may read it after this call returns.
  mChunkForHost.Clear();
  // Unlike the AAX chunk, the state is framed with the framework's version header, which SetChunk
  // skips again.
  IByteChunk::PutVersionHeader(mChunkForHost);
  SerializeState(mChunkForHost);
  *data = mChunkForHost.GetData();
  return mChunkForHost.Size();
}

VstIntPtr IPlugVST2::SetChunk(const void* data, VstIntPtr size)
{
  // size is checked against INT_MAX so that the int cast for PutBytes cannot wrap.
  if (!data || size <= 0 || size > INT_MAX)
    return 0;
  IByteChunk chunk;
  chunk.PutBytes(data, static_cast<int>(size));
  // SkipVersionHeader gives the position where the state begins after the header.
  UnserializeState(chunk, IByteChunk::SkipVersionHeader(chunk, 0));
  return 1;
}

VstIntPtr IPlugVST2::CanDo(const char* text) const
{
  if (!text)
    return 0;
  const std::string what = TextFromHost(text, 64);
  if (what == "plugAsChannelInsert" || what == "plugAsSend")
    return 1;
  // Each I/O config answers its own string: a config of 2 in and 2 out matches "2in2out".
  for (int i = 0; i < NIOConfigs(); ++i)
  {
    const IOConfig& io = GetIOConfig(i);
    if (what == std::to_string(io.nIn) + "in" + std::to_string(io.nOut) + "out")
      return 1;
  }
  const bool midi = what == "sendVstEvents" || what == "sendVstMidiEvent" || what == "receiveVstEvents" ||
                    what == "receiveVstMidiEvent" || what == "midiProgramNames" || what == "MPE";
  // MIDI capabilities are refused with -1 only when the plug-in has no MIDI in either direction;
  // otherwise the answer is 0, not 1.
  if (midi && !DoesMidiIn() && !DoesMidiOut())
    return -1;
  return 0;
}

VstIntPtr IPlugVST2::SetSpeakerArrangement(const VstSpeakerArrangement* inputs, const VstSpeakerArrangement* outputs)
{
  // Only the channel counts are checked and used, and the layout types are ignored; an illegal
  // pair leaves the connections unchanged and returns 0.
  if (!inputs || !outputs || !LegalIO(inputs->numChannels, outputs->numChannels))
    return 0;
  SetChannelConnections(kInput, inputs->numChannels);
  SetChannelConnections(kOutput, outputs->numChannels);
  return 1;
}

VstIntPtr IPlugVST2::GetSpeakerArrangement(VstSpeakerArrangement** inputs, VstSpeakerArrangement** outputs)
{
  if (!inputs || !outputs)
    return 0;
  // Rebuilt from the connected counts on each call and handed out as member pointers, so they stay
  // valid after the call returns.
  FillArrangement(mInputArrangement, NChannelsConnected(kInput));
  FillArrangement(mOutputArrangement, NChannelsConnected(kOutput));
  *inputs = &mInputArrangement;
  *outputs = &mOutputArrangement;
  return 1;
}

VstIntPtr IPlugVST2::GetPinProperties(ERoute route, int channel, VstPinProperties* properties) const
{
  // Pins are checked against the plug-in's most channels, not against the connected count.
  const int nChannels = MaxNChannels(route);
  if (!properties || channel < 0 || channel >= nChannels)
    return 0;
  *properties = VstPinProperties{};
  const char* prefix = route == kInput ? "Input" : "Output";
  WDL_String label;
  // Channels are numbered from 1: input channel 0 becomes "Input 1" and "In1", each cut to fit its
  // field.
  label.SetFormatted(kVstMaxLabelLen - 1, "%s %d", prefix, channel + 1);
  CopyToHost(properties->label, label.Get(), kVstMaxLabelLen);
  label.SetFormatted(kVstMaxShortLabelLen - 1, "%s%d", route == kInput ? "In" : "Out", channel + 1);
  CopyToHost(properties->shortLabel, label.Get(), kVstMaxShortLabelLen);
  properties->flags = kVstPinIsActive;
  // Only a two-channel side reports stereo; any other count reports a mono layout.
  properties->arrangementType = nChannels == 2 ? kSpeakerArrStereo : kSpeakerArrMono;
  if (nChannels == 2)
    properties->flags |= kVstPinIsStereo;
  return 1;
}

VstIntPtr IPlugVST2::GetParameterProperties(int paramIdx, VstParameterProperties* properties) const
{
  const IParam* param = GetParam(paramIdx);
  if (!param || !properties)
    return 0;
  *properties = VstParameterProperties{};
  CopyToHost(properties->label, param->GetName(), kVstMaxLabelLen);
  CopyToHost(properties->shortLabel, param->GetName(), kVstMaxShortLabelLen);
  // Only boolean parameters get a flag; all others report no flags.
  if (param->Type() == IParam::kTypeBool)
    properties->flags = kVstParameterIsSwitch;
  return 1;
}

VstIntPtr IPlugVST2::StringToParameter(int paramIdx, const char* text)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return 0;
  // A null text answers 1 for any valid index and sets nothing.
  if (!text)
    return 1;
  double value = 0.0;
  if (!param->StringToValue(TextFromHost(text, 256).c_str(), value))
    return 0;
  // Set receives the value StringToValue parsed, where the other setters in this file use
  // SetNormalized.
  param->Set(value);
  OnParamChange(paramIdx, kHost, -1);
  return 1;
}
