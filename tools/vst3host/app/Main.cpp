// A VST3 host for the command line: loads a plug-in module as a host does and lists it, renders
// audio files through it, round-trips its state, or opens its editor.

#include "tools/vst3host/app/Commands.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Written to standard error like Fail, so standard output carries only command results.
void PrintUsage()
{
  std::fputs("usage:\n"
             "  vst3host info <module>\n"
             "      factory, classes, buses and parameters with their texts\n"
             "  vst3host render <module> <in.wav> <out.wav> [--rate HZ] [--block FRAMES] [--precision 32|64]\n"
             "                  [--format f32|f64|s16|s24] [--state FILE]\n"
             "      renders a mono or stereo file, with a saved state or a VST program file (.fxp) loaded\n"
             "  vst3host state <module> [--load FILE] [--save FILE]\n"
             "      loads a state (or .fxp), saves the component state and restores it into a new instance\n"
             "  vst3host editor <module> [--png FILE] [--seconds N]\n"
             "      opens the editor view in a window until it is closed, or for N seconds; --png writes its\n"
             "      picture (Windows build)\n"
             "<module> is the bundle folder (VardelQ5870.vst3) or the binary inside it.\n",
             stderr);
}
} // namespace

// Every command reports its errors through this. Exit code 1 therefore means a command failed,
// while main's 2 means no known command was named.
int Fail(const std::string& message)
{
  std::fprintf(stderr, "vst3host: %s\n", message.c_str());
  return 1;
}

int main(int argc, char** argv)
{
  // A missing or unknown command prints the usage and returns 2, which keeps usage errors apart
  // from command failures.
  if (argc < 2)
  {
    PrintUsage();
    return 2;
  }
  const std::string command = argv[1];
  // The program and command names are dropped. For example, "vst3host info X.vst3" passes just
  // {"X.vst3"} to RunInfo.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "info")
    return RunInfo(args);
  if (command == "render")
    return RunRender(args);
  if (command == "state")
    return RunState(args);
  if (command == "editor")
    return RunEditor(args);
  PrintUsage();
  return 2;
}
