/*
 * Reads the editor command's arguments into EditorOptions, and writes a captured editor picture to
 * a PNG file when one was asked for. ShowEditor calls WriteEditorPicture after it captures the
 * frame.
 */
#include "tools/vst2host/app/EditorOptions.h"

#include <cstdio>

#include "tools/vst2host/PngPicture.h"
#include "tools/vst2host/app/CommandLine.h"

bool ParseEditorOptions(const std::vector<std::string>& args, EditorOptions& options, std::string& error)
{
  CommandLine line;
  if (!line.Parse(args, {"png", "seconds"}, {}, error))
    return false;
  // Exactly one positional word, the module, is allowed. "--png" and "--seconds" take values, and
  // since no flags are allowed, any bare flag makes Parse fail.
  if (line.Positional().size() != 1)
  {
    error = "editor takes one module";
    return false;
  }
  options.module = line.Positional()[0];
  options.png = line.Value("png");
  // A picture alone needs the editor shown only long enough to draw; otherwise it stays until closed.
  if (!line.DoubleValue("seconds", options.png.empty() ? 0.0 : 1.0, options.seconds, error))
    return false;
  if (options.seconds < 0.0)
  {
    error = "--seconds must not be negative";
    return false;
  }
  return true;
}

bool WriteEditorPicture(const EditorOptions& options, const std::vector<std::uint32_t>& pixels, int width,
                        int height, std::string& error)
{
  // With no path asked for, this succeeds without writing anything.
  if (options.png.empty())
    return true;
  if (!WritePngPicture(options.png, pixels, width, height))
  {
    error = "cannot write " + options.png;
    return false;
  }
  std::printf("editor picture: %s (%d x %d)\n", options.png.c_str(), width, height);
  return true;
}
