// The VST3 component state from any bytes: setState on the component and then on the controller
// (as hosts do with one saved state), getState, and a short processed block. Input: one byte that
// sets the most bytes the host's stream gives per read (0: no limit), then the stream's bytes.
// Whatever the state, parameters stay in range (also through the controller), a refused state
// leaves the settings as they were, the state the plug-in then gives reads back to the same
// settings and the same bytes, and ordinary audio comes out finite.

#include "tests/fuzz/PluginSnapshot.h"
#include "tests/fuzz/Vst3Support.h"

#include <cmath>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

void CheckParameters(Fuzz::Vst3Instance& instance)
{
  IEditController& controller = instance.Controller();
  for (int32 i = 0; i < controller.getParameterCount(); ++i)
  {
    ParameterInfo info{};
    if (controller.getParameterInfo(i, info) != kResultOk)
      Fuzz::Fail("no parameter info", i);
    const ParamValue normalised = controller.getParamNormalized(info.id);
    if (!(normalised >= 0.0 && normalised <= 1.0))
      Fuzz::Fail("parameter outside 0..1", i, normalised);
  }
  Fuzz::CheckParameterValues(instance.Plugin());
}

std::vector<double> ParameterValues(VardelQ5870& plugin)
{
  std::vector<double> values;
  for (int i = 0; i < plugin.NParams(); ++i)
    values.push_back(plugin.GetParam(i)->Value());
  return values;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The state the plug-in gives reads back to the same settings, and then gives the same bytes.
void CheckOwnStateReadsBack(Fuzz::Vst3Instance& instance)
{
  IComponent& component = instance.Component();
  Fuzz::MemoryStream given;
  if (component.getState(&given) != kResultOk)
    Fuzz::Fail("no state given");
  const std::vector<double> before = ParameterValues(instance.Plugin());
  const float scaleBefore = instance.Plugin().GetStateScale();
  given.Rewind();
  if (component.setState(&given) != kResultOk)
    Fuzz::Fail("own state refused", static_cast<int>(given.Bytes().size()));
  if (!SameBits(before, ParameterValues(instance.Plugin())) || instance.Plugin().GetStateScale() != scaleBefore)
    Fuzz::Fail("own state read back to other settings");
  Fuzz::MemoryStream again;
  if (component.getState(&again) != kResultOk || again.Bytes() != given.Bytes())
    Fuzz::Fail("own state read back to another state");
}

void CheckOrdinaryAudioComesOutFinite(Fuzz::Vst3Instance& instance)
{
  constexpr int kFrames = Fuzz::Vst3Instance::kBlockFrames;
  static double left[kFrames];
  static double right[kFrames];
  for (int i = 0; i < kFrames; ++i)
    left[i] = right[i] = 0.5 * std::sin(0.05 * i);
  double* channels[2] = {left, right};
  AudioBusBuffers in{};
  AudioBusBuffers out{};
  in.numChannels = out.numChannels = 2;
  in.channelBuffers64 = channels;
  out.channelBuffers64 = channels;
  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = kSample64;
  data.numSamples = kFrames;
  data.numInputs = data.numOutputs = 1;
  data.inputs = &in;
  data.outputs = &out;
  if (instance.Plugin().process(data) != kResultOk)
    Fuzz::Fail("block not processed");
  for (int i = 0; i < kFrames; ++i)
    if (!std::isfinite(left[i]) || !std::isfinite(right[i]))
      Fuzz::Fail("output not finite", i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Fuzz::ReusedInstance<Fuzz::Vst3Instance> reused;
  Fuzz::Vst3Instance& instance = reused.Begin();
  VardelQ5870& plugin = instance.Plugin();
  static const bool newStateReadsBack = (CheckOwnStateReadsBack(instance), true);
  (void)newStateReadsBack;

  Fuzz::ByteReader reader(data, size);
  const int maxBytesPerRead = reader.Take<std::uint8_t>();
  Fuzz::MemoryStream stream(reader.TakeRest(), maxBytesPerRead);

  if (instance.Component().setState(&stream) != kResultOk && !reused.Snapshot().SameSettings(plugin))
    Fuzz::Fail("a refused state changed the settings");
  CheckParameters(instance);
  stream.Rewind();
  const std::vector<double> component = ParameterValues(plugin);
  if (instance.Controller().setComponentState(&stream) == kResultOk && !SameBits(component, ParameterValues(plugin)))
    Fuzz::Fail("the controller read the component's state to other settings");
  CheckParameters(instance);

  // The new instance's settings were read back and played above or by an earlier input; other
  // settings are tried here. Played audio stays in the filters' histories, so the next input gets
  // a new instance.
  static bool newSettingsPlayed = false;
  if (reused.Snapshot().SameSettings(plugin))
  {
    if (newSettingsPlayed)
      return 0;
    newSettingsPlayed = true;
  }
  else
  {
    CheckOwnStateReadsBack(instance);
  }
  CheckOrdinaryAudioComesOutFinite(instance);
  reused.Replace();
  return 0;
}
