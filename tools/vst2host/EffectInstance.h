#pragma once

#include "tools/vst2host/VstHost.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// How the host runs an effect: rate, largest block, sample precision and the channels it connects.
struct ProcessSetup
{
  double sampleRate = 44100.0;
  int maxBlockFrames = 512;
  bool doublePrecision = false;
  int numInputs = 2;
  int numOutputs = 2;
};

// Which state a chunk holds: the whole bank or the current program.
enum class EChunkKind
{
  kBank = 0,
  kProgram = 1,
};

// One effect instance driven through its effect record exactly as a host drives it: opened on
// creation, closed on destruction. The module it came from and the host must outlive it.
//
// The calls are the host's main-thread calls, except Process, which is the audio thread's.
class EffectInstance
{
public:
  // Instantiates through entry with host, checks the effect record and opens the effect. Null, with
  // a reason in error, when no effect results.
  static std::unique_ptr<EffectInstance> Create(VstEntryProc entry, VstHost& host, std::string& error);
  ~EffectInstance();

  EffectInstance(const EffectInstance&) = delete;
  EffectInstance& operator=(const EffectInstance&) = delete;

  AEffect& Effect() const { return *mEffect; }
  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);

  std::string EffectName();
  std::string VendorString();
  std::string ProductString();
  VstIntPtr VendorVersion() { return Dispatch(effGetVendorVersion); }
  VstIntPtr VstVersion() { return Dispatch(effGetVstVersion); }
  VstIntPtr Category() { return Dispatch(effGetPlugCategory); }
  VstIntPtr CanDo(const char* what) { return Dispatch(effCanDo, 0, 0, const_cast<char*>(what)); }

  int NumPrograms() const { return mEffect->numPrograms; }
  int NumParams() const { return mEffect->numParams; }
  // The name of a program through effGetProgramNameIndexed; "" when the effect has none for it.
  std::string ProgramName(int program);
  std::string CurrentProgramName();
  int CurrentProgram() { return static_cast<int>(Dispatch(effGetProgram)); }
  // Selects a program between effBeginSetProgram and effEndSetProgram, as hosts do.
  void SelectProgram(int program);
  void SetCurrentProgramName(const std::string& name);

  // The short name (effGetParamName, nominally 8 bytes).
  std::string ParamName(int param);
  // The full name from the parameter's properties, or the short name without them.
  std::string ParamLongName(int param);
  std::string ParamLabel(int param);
  std::string ParamDisplay(int param);
  float GetParameter(int param) { return mEffect->getParameter(mEffect, param); }
  void SetParameter(int param, float value) { mEffect->setParameter(mEffect, param, value); }

  // Sample rate, block size, channel arrangement and precision, with the effect suspended. False,
  // with a reason, when the effect cannot run the setup.
  bool Prepare(const ProcessSetup& setup, std::string& error);
  // effMainsChanged on and effStartProcess; Suspend undoes both.
  void Resume();
  void Suspend();
  bool IsRunning() const { return mRunning; }
  const ProcessSetup& Setup() const { return mSetup; }

  // One block of at most the prepared block size, through processReplacing or
  // processDoubleReplacing. As the interface demands, the arrays hold as many channel pointers as
  // the effect record declares, whatever the host connected.
  void Process(float** inputs, float** outputs, int nFrames);
  void Process(double** inputs, double** outputs, int nFrames);

  // The effect's state through effGetChunk; empty when it gives none.
  std::vector<std::uint8_t> GetChunk(EChunkKind kind);
  // Hands the effect a copy of data through effSetChunk; the effect's answer.
  VstIntPtr SetChunk(const std::vector<std::uint8_t>& data, EChunkKind kind);

private:
  EffectInstance(AEffect* effect, VstHost& host) : mEffect(effect), mHost(host) {}
  std::string GetString(VstInt32 opcode, VstInt32 index, int bufferBytes);

  AEffect* mEffect;
  VstHost& mHost;
  ProcessSetup mSetup;
  bool mRunning = false;
};
