#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The editor command's arguments: one module, and how long to show the editor and where to write
// its picture.
struct EditorOptions
{
  std::string module;
  std::string png; // empty: no picture
  double seconds = 0.0; // 0: until the editor is closed
};

// Reads "<module> [--png file] [--seconds s]"; false, with a reason, for anything else.
bool ParseEditorOptions(const std::vector<std::string>& args, EditorOptions& options, std::string& error);

// Writes the editor's picture to options.png, when one is asked for, and says where it went; false,
// with a reason, when it cannot be written.
bool WriteEditorPicture(const EditorOptions& options, const std::vector<std::uint32_t>& pixels, int width,
                        int height, std::string& error);

// Keeps an open editor frame on screen for the options' time (until it is closed, without one),
// then writes its picture when one is asked for.
template <typename Frame>
bool ShowEditor(Frame& frame, const EditorOptions& options, std::string& error)
{
  if (options.seconds > 0.0)
    frame.Pump(static_cast<int>(options.seconds * 1000.0));
  else
    while (frame.Pump(1000))
    {
    }
  if (options.png.empty())
    return true;
  int width = 0;
  int height = 0;
  const std::vector<std::uint32_t> pixels = frame.Capture(width, height);
  return WriteEditorPicture(options, pixels, width, height, error);
}
