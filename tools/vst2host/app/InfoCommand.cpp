/*
 * Implements the info command, which loads the module, makes one instance and prints its identity,
 * channels, flags, programs and parameters. With "--programs" it prints only index and name pairs
 * separated by a tab. Fail prints a prefixed message to stderr and returns exit status 1.
 */
#include "tools/vst2host/app/CommandLine.h"
#include "tools/vst2host/app/Commands.h"
#include "tools/vst2host/app/HostSession.h"

#include <cstdio>
#include <string>

namespace
{
// A four-character code as its characters, first character in the top byte.
std::string FourCharacters(VstInt32 code)
{
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8)
  {
    // The code is made unsigned before shifting, so each byte, top first, is taken cleanly even
    // from a negative code. For example 0x41424344 gives "ABCD", and any byte outside printable
    // ASCII 32 to 126 becomes '?'.
    const char c = static_cast<char>((static_cast<std::uint32_t>(code) >> shift) & 0xFF);
    text += c >= 32 && c < 127 ? c : '?';
  }
  return text;
}

std::string FlagNames(VstInt32 flags)
{
  static const struct
  {
    VstInt32 flag;
    const char* name;
  } kNames[] = {
    {effFlagsHasEditor, "editor"},
    {effFlagsCanMono, "mono"},
    {effFlagsCanReplacing, "replacing"},
    {effFlagsProgramChunks, "program chunks"},
    {effFlagsIsSynth, "synth"},
    {effFlagsNoSoundInStop, "no sound in stop"},
    {effFlagsCanDoubleReplacing, "double replacing"},
  };
  std::string names;
  for (const auto& entry : kNames)
    if (flags & entry.flag)
      names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names;
}
} // namespace

int RunInfo(const std::vector<std::string>& args)
{
  CommandLine line;
  std::string error;
  if (!line.Parse(args, {}, {"programs"}, error))
    return Fail(error);
  if (line.Positional().size() != 1)
    return Fail("info takes one module");

  HostSession session;
  if (!session.Open(line.Positional()[0], error))
    return Fail(error);
  const std::unique_ptr<EffectInstance> effect = session.NewInstance(error);
  if (!effect)
    return Fail(error);

  if (line.Has("programs"))
  {
    for (int i = 0; i < effect->NumPrograms(); ++i)
      std::printf("%d\t%s\n", i, effect->ProgramName(i).c_str());
    return 0;
  }

  // Identity, channel and flag fields come straight from the effect's AEffect record; names and
  // versions come through the instance's calls.
  const AEffect& record = effect->Effect();
  std::printf("module      %s\n", line.Positional()[0].c_str());
  std::printf("effect      \"%s\" by \"%s\", product \"%s\", vendor version %ld\n", effect->EffectName().c_str(),
              effect->VendorString().c_str(), effect->ProductString().c_str(),
              static_cast<long>(effect->VendorVersion()));
  std::printf("unique ID   '%s' (0x%08X), version %d, VST version %ld, category %ld\n",
              FourCharacters(record.uniqueID).c_str(), static_cast<unsigned>(record.uniqueID), record.version,
              static_cast<long>(effect->VstVersion()), static_cast<long>(effect->Category()));
  std::printf("magic       '%s'\n", FourCharacters(record.magic).c_str());
  std::printf("channels    %d in, %d out, initial delay %d\n", record.numInputs, record.numOutputs,
              record.initialDelay);
  std::printf("flags       0x%X: %s\n", static_cast<unsigned>(record.flags), FlagNames(record.flags).c_str());

  std::printf("programs    %d, current %d\n", record.numPrograms, effect->CurrentProgram());
  for (int i = 0; i < record.numPrograms; ++i)
    std::printf("  %3d  %s\n", i, effect->ProgramName(i).c_str());

  std::printf("parameters  %d\n", record.numParams);
  // The widths pad but do not cut, so a longer name pushes the columns after it to the right.
  std::printf("  %3s  %-16s %-8s %-10s %-6s %s\n", "#", "name", "short", "display", "label", "normalised");
  for (int i = 0; i < record.numParams; ++i)
    std::printf("  %3d  %-16s %-8s %-10s %-6s %.6f\n", i, effect->ParamLongName(i).c_str(), effect->ParamName(i).c_str(),
                effect->ParamDisplay(i).c_str(), effect->ParamLabel(i).c_str(),
                static_cast<double>(effect->GetParameter(i)));
  return 0;
}

int Fail(const std::string& message)
{
  // Every error line gets the "vst2host: " prefix. Status 1 is kept apart from the usage status 2
  // that main returns.
  std::fprintf(stderr, "vst2host: %s\n", message.c_str());
  return 1;
}
