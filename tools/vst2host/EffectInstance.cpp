/*
 * Wraps one VST 2 effect record: Create checks the record's function pointers and sends effOpen,
 * and the destructor suspends a running effect and sends effClose. Every opcode goes through
 * Dispatch to the record's dispatcher, and string queries read into an oversized zeroed buffer
 * that is cut to a NUL before use. Prepare must come before Resume: it suspends, checks the setup,
 * sends rate, block size, speaker layout and precision, and stores the setup. Resume and Suspend
 * pair effMainsChanged with effStartProcess and effStopProcess and track mRunning, so each is a
 * no-op when repeated.
 */
#include "tools/vst2host/EffectInstance.h"

#include <algorithm>
#include <cstring>

namespace
{
// String buffers are this large whatever the interface's nominal limit, since plug-ins are known
// to write past it; what comes back is cut at the first NUL within the buffer.
constexpr int kStringBufferBytes = 256;

// Builds the layout for one channel (mono) or, for any other count, two (stereo); Prepare only
// passes 1 or 2.
VstSpeakerArrangement MakeArrangement(int nChannels)
{
  VstSpeakerArrangement arrangement{};
  arrangement.numChannels = nChannels;
  if (nChannels == 1)
  {
    arrangement.type = kSpeakerArrMono;
    arrangement.speakers[0].type = kSpeakerM;
    std::strcpy(arrangement.speakers[0].name, "M");
  }
  else
  {
    arrangement.type = kSpeakerArrStereo;
    arrangement.speakers[0].type = kSpeakerL;
    arrangement.speakers[1].type = kSpeakerR;
    std::strcpy(arrangement.speakers[0].name, "L");
    std::strcpy(arrangement.speakers[1].name, "R");
  }
  return arrangement;
}
} // namespace

std::unique_ptr<EffectInstance> EffectInstance::Create(VstEntryProc entry, VstHost& host, std::string& error)
{
  if (!entry)
  {
    error = "the module exports neither VSTPluginMain nor main";
    return nullptr;
  }
  AEffect* effect = host.Instantiate(entry);
  if (!effect)
  {
    error = "the entry gave no effect";
    return nullptr;
  }
  // All four functions are called later through the record without further checks, so a record
  // lacking any of them is refused here.
  if (!effect->dispatcher || !effect->setParameter || !effect->getParameter || !effect->processReplacing)
  {
    // Without a dispatcher the effect cannot even be closed; leave it rather than call through null.
    error = "the effect record lacks its dispatcher, parameter or processing functions";
    return nullptr;
  }
  std::unique_ptr<EffectInstance> instance(new EffectInstance(effect, host));
  // effOpen is sent once, right after construction, before any other call reaches the effect.
  instance->Dispatch(effOpen);
  return instance;
}

EffectInstance::~EffectInstance()
{
  // The effect is taken out of processing before effClose, matching the order Suspend keeps.
  if (mRunning)
    Suspend();
  Dispatch(effClose);
}

VstIntPtr EffectInstance::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

std::string EffectInstance::GetString(VstInt32 opcode, VstInt32 index, int bufferBytes)
{
  // The buffer is zeroed so a plug-in that writes nothing yields "".
  char buffer[kStringBufferBytes] = {};
  Dispatch(opcode, index, 0, buffer);
  // Forces a terminator at the smaller of the requested and the real size, e.g. bufferBytes 256
  // puts the NUL at index 255.
  buffer[std::min(bufferBytes, kStringBufferBytes) - 1] = '\0';
  return buffer;
}

std::string EffectInstance::EffectName()
{
  return GetString(effGetEffectName, 0, kStringBufferBytes);
}

std::string EffectInstance::VendorString()
{
  return GetString(effGetVendorString, 0, kStringBufferBytes);
}

std::string EffectInstance::ProductString()
{
  return GetString(effGetProductString, 0, kStringBufferBytes);
}

std::string EffectInstance::ProgramName(int program)
{
  char buffer[kStringBufferBytes] = {};
  // A zero result means the effect has no name for that index, and "" is returned without reading
  // the buffer.
  if (Dispatch(effGetProgramNameIndexed, program, 0, buffer) == 0)
    return {};
  buffer[kStringBufferBytes - 1] = '\0';
  return buffer;
}

std::string EffectInstance::CurrentProgramName()
{
  return GetString(effGetProgramName, 0, kStringBufferBytes);
}

void EffectInstance::SelectProgram(int program)
{
  // effSetProgram carries the program number in value, bracketed so the effect sees one program
  // change.
  Dispatch(effBeginSetProgram);
  Dispatch(effSetProgram, 0, program);
  Dispatch(effEndSetProgram);
}

void EffectInstance::SetCurrentProgramName(const std::string& name)
{
  char buffer[kVstMaxProgNameLen] = {};
  // At most one byte less than the buffer is copied, and the zeroed buffer keeps the last byte as
  // terminator.
  name.copy(buffer, sizeof(buffer) - 1);
  Dispatch(effSetProgramName, 0, 0, buffer);
}

std::string EffectInstance::ParamName(int param)
{
  return GetString(effGetParamName, param, kStringBufferBytes);
}

std::string EffectInstance::ParamLongName(int param)
{
  VstParameterProperties properties{};
  // When the effect does not answer effGetParameterProperties, the short name from effGetParamName
  // stands in.
  if (Dispatch(effGetParameterProperties, param, 0, &properties) == 0)
    return ParamName(param);
  // The label field is terminated in place, since the effect may fill it completely.
  properties.label[sizeof(properties.label) - 1] = '\0';
  return properties.label;
}

std::string EffectInstance::ParamLabel(int param)
{
  return GetString(effGetParamLabel, param, kStringBufferBytes);
}

std::string EffectInstance::ParamDisplay(int param)
{
  return GetString(effGetParamDisplay, param, kStringBufferBytes);
}

bool EffectInstance::Prepare(const ProcessSetup& setup, std::string& error)
{
  // Rate, block size and layout are changed only with the effect suspended; a failed Prepare
  // leaves it suspended.
  if (mRunning)
    Suspend();
  if (setup.sampleRate <= 0.0 || setup.maxBlockFrames <= 0)
  {
    error = "the sample rate and the block size must be positive";
    return false;
  }
  // Both counts must be 1 or 2 and no more than the record declares, e.g. a record with 2 inputs
  // and 1 output refuses a 2-in, 2-out setup.
  if (setup.numInputs < 1 || setup.numInputs > mEffect->numInputs || setup.numOutputs < 1 ||
      setup.numOutputs > mEffect->numOutputs || setup.numInputs > 2 || setup.numOutputs > 2)
  {
    error = "the effect has " + std::to_string(mEffect->numInputs) + " inputs and " +
            std::to_string(mEffect->numOutputs) + " outputs; the host connects one or two of each";
    return false;
  }
  // Double precision needs both the flag and the processDoubleReplacing pointer.
  if (setup.doublePrecision && !(mEffect->flags & effFlagsCanDoubleReplacing && mEffect->processDoubleReplacing))
  {
    error = "the effect does not process 64-bit samples";
    return false;
  }

  mHost.SetSampleRate(setup.sampleRate);
  mHost.SetBlockSize(setup.maxBlockFrames);
  // The rate travels in opt as a float and the block size in value.
  Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(setup.sampleRate));
  Dispatch(effSetBlockSize, 0, setup.maxBlockFrames);

  VstSpeakerArrangement inputs = MakeArrangement(setup.numInputs);
  VstSpeakerArrangement outputs = MakeArrangement(setup.numOutputs);
  // The input arrangement travels through value as a pointer and the output arrangement through
  // ptr.
  const VstIntPtr accepted = Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&inputs), &outputs);
  const bool ownLayout = setup.numInputs == mEffect->numInputs && setup.numOutputs == mEffect->numOutputs;
  // A refusal is tolerated only when the setup matches the record's own counts: for a 2-in, 2-out
  // effect a refused 2/2 setup passes, a refused 1/1 fails.
  if (!accepted && !ownLayout)
  {
    error = "the effect refuses " + std::to_string(setup.numInputs) + " in, " + std::to_string(setup.numOutputs) + " out";
    return false;
  }

  // Precision is announced only to effects that declare double processing; others run 32-bit.
  if (mEffect->flags & effFlagsCanDoubleReplacing)
    Dispatch(effSetProcessPrecision, 0, setup.doublePrecision ? kVstProcessPrecision64 : kVstProcessPrecision32);
  // The setup is stored only once every step succeeded, so Setup keeps the last accepted one.
  mSetup = setup;
  return true;
}

void EffectInstance::Resume()
{
  if (mRunning)
    return;
  // Power on before start, and Suspend undoes them in reverse: stop before power off.
  Dispatch(effMainsChanged, 0, 1);
  Dispatch(effStartProcess);
  mRunning = true;
}

void EffectInstance::Suspend()
{
  if (!mRunning)
    return;
  Dispatch(effStopProcess);
  Dispatch(effMainsChanged, 0, 0);
  mRunning = false;
}

void EffectInstance::Process(float** inputs, float** outputs, int nFrames)
{
  mEffect->processReplacing(mEffect, inputs, outputs, nFrames);
}

void EffectInstance::Process(double** inputs, double** outputs, int nFrames)
{
  mEffect->processDoubleReplacing(mEffect, inputs, outputs, nFrames);
}

std::vector<std::uint8_t> EffectInstance::GetChunk(EChunkKind kind)
{
  void* data = nullptr;
  // The effect points data at memory it owns and returns the size; the bytes are copied out at
  // once.
  const VstIntPtr size = Dispatch(effGetChunk, static_cast<VstInt32>(kind), 0, &data);
  // A non-positive size or a null pointer both give an empty vector.
  if (size <= 0 || !data)
    return {};
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return std::vector<std::uint8_t>(bytes, bytes + size);
}

VstIntPtr EffectInstance::SetChunk(const std::vector<std::uint8_t>& data, EChunkKind kind)
{
  // The effect may keep no pointer into the host's data; a private copy makes a plug-in that
  // writes into it harmless.
  std::vector<std::uint8_t> copy = data;
  // The chunk kind goes in index (0 bank, 1 program) and the byte count in value.
  return Dispatch(effSetChunk, static_cast<VstInt32>(kind), static_cast<VstIntPtr>(copy.size()), copy.data());
}
