// A VST 2.4 host for the command line: loads a plug-in module as a host does and lists it, renders
// audio files through it, or round-trips its state.

#include "tools/vst2host/app/Commands.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Writes the usage text to stderr, one entry per command with its options and what it does.
void PrintUsage()
{
  std::fputs("usage:\n"
             "  vst2host info <module> [--programs]\n"
             "      identity, flags, programs and parameters; --programs lists only \"index<TAB>name\"\n"
             "  vst2host render <module> <in.wav> <out.wav> [--program N] [--rate HZ] [--block FRAMES]\n"
             "                  [--precision 32|64] [--format f32|f64|s16|s24] [--fxp FILE]\n"
             "      renders a mono or stereo file through a program (or a program file), printing the levels\n"
             "  vst2host state <module> [--program N] [--load FILE] [--save FILE]\n"
             "      saves the state as chunks and restores it into new instances; loads and saves program files\n"
             "  vst2host editor <module> [--png FILE] [--seconds N]\n"
             "      opens the editor in a window as a host does (Win32; X11 on Linux), for N seconds or until\n"
             "      closed; --png writes a picture of the editor's window\n",
             stderr);
}
} // namespace

int main(int argc, char** argv)
{
  // With no command word, usage is printed and the status is 2, which is kept apart from the 1 a
  // command returns when it fails.
  if (argc < 2)
  {
    PrintUsage();
    return 2;
  }
  const std::string command = argv[1];
  // The words after the command go to it unchanged, and each command parses its own options.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "info")
    return RunInfo(args);
  if (command == "render")
    return RunRender(args);
  if (command == "state")
    return RunState(args);
  if (command == "editor")
    return RunEditor(args);
  // An unknown command word gets the same usage text and status as a missing one.
  PrintUsage();
  return 2;
}
