/*
 * Implements the state command. It makes an instance, optionally selects a program and loads a
 * program file. It then checks that the program and bank chunks restore into fresh instances, and
 * with "--save" that a saved program file loads back with the same parameters. Parameters are
 * compared as exact float values in index order. The exit status is 0 only when every check
 * passes.
 */
#include "tools/vst2host/HostProgramFile.h"
#include "tools/vst2host/app/CommandLine.h"
#include "tools/vst2host/app/Commands.h"
#include "tools/vst2host/app/HostSession.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
std::vector<float> ParameterValues(EffectInstance& effect)
{
  std::vector<float> values;
  for (int i = 0; i < effect.NumParams(); ++i)
    values.push_back(effect.GetParameter(i));
  return values;
}

const char* Verdict(bool ok)
{
  return ok ? "equal" : "DIFFERENT";
}

// Restores the chunk of `kind` taken from source into a new instance and compares both ways.
bool RoundTripChunk(HostSession& session, EffectInstance& source, EChunkKind kind, const char* what)
{
  const std::vector<std::uint8_t> chunk = source.GetChunk(kind);
  std::string error;
  const std::unique_ptr<EffectInstance> copy = session.NewInstance(error);
  if (!copy)
  {
    std::printf("  %s chunk: %s\n", what, error.c_str());
    return false;
  }
  copy->SetChunk(chunk, kind);
  // Compares element by element with exact float equality. Instances with different parameter
  // counts count as different.
  const bool sameParameters = ParameterValues(*copy) == ParameterValues(source);
  const bool sameChunk = copy->GetChunk(kind) == chunk;
  std::printf("  %s chunk: %s bytes; restored into a new instance: parameters %s, chunk %s\n", what,
              std::to_string(chunk.size()).c_str(), Verdict(sameParameters), Verdict(sameChunk));
  // An empty chunk counts as a failure even when both comparisons say equal.
  return !chunk.empty() && sameParameters && sameChunk;
}
} // namespace

int RunState(const std::vector<std::string>& args)
{
  CommandLine line;
  std::string error;
  if (!line.Parse(args, {"program", "load", "save"}, {}, error))
    return Fail(error);
  if (line.Positional().size() != 1)
    return Fail("state takes one module");
  // -1 means no program was asked for, and it keeps the effect's current program.
  int program = -1;
  if (!line.IntValue("program", -1, program, error))
    return Fail(error);

  HostSession session;
  if (!session.Open(line.Positional()[0], error))
    return Fail(error);
  const std::unique_ptr<EffectInstance> effect = session.NewInstance(error);
  if (!effect)
    return Fail(error);
  // Negative numbers pass this check and are then skipped by the next test. For example,
  // "--program -3" leaves the current program selected.
  if (program >= effect->NumPrograms())
    return Fail("the effect has programs 0 to " + std::to_string(effect->NumPrograms() - 1));
  if (program >= 0)
    effect->SelectProgram(program);
  // The file is loaded after the program is selected, so its contents apply on top of the chosen
  // program.
  if (line.Has("load"))
  {
    if (!LoadProgramFile(*effect, line.Value("load"), error))
      return Fail(error);
    std::printf("loaded %s\n", line.Value("load").c_str());
  }

  std::printf("state of program %d \"%s\"\n", effect->CurrentProgram(), effect->CurrentProgramName().c_str());
  bool ok = RoundTripChunk(session, *effect, EChunkKind::kProgram, "program");
  // The bank round trip runs even when the program one failed, because "&& ok" comes last and
  // cannot short-circuit the call.
  ok = RoundTripChunk(session, *effect, EChunkKind::kBank, "bank") && ok;

  if (line.Has("save"))
  {
    const std::string path = line.Value("save");
    if (!SaveProgramFile(*effect, path, error))
      return Fail(error);
    // A separate instance loads the saved file, so the comparison sees only what the file
    // restores.
    const std::unique_ptr<EffectInstance> loaded = session.NewInstance(error);
    if (!loaded)
      return Fail(error);
    if (!LoadProgramFile(*loaded, path, error))
      return Fail(error);
    const bool same = ParameterValues(*loaded) == ParameterValues(*effect);
    std::printf("  saved %s; loaded into a new instance as \"%s\": parameters %s\n", path.c_str(),
                loaded->CurrentProgramName().c_str(), Verdict(same));
    ok = ok && same;
  }

  std::printf("parameters\n");
  for (int i = 0; i < effect->NumParams(); ++i)
    std::printf("  %3d  %-16s %10s %s\n", i, effect->ParamLongName(i).c_str(), effect->ParamDisplay(i).c_str(),
                effect->ParamLabel(i).c_str());
  // Exit status 1 means a check said DIFFERENT or got an empty chunk; set-up failures have already
  // returned through Fail.
  return ok ? 0 : 1;
}
