#pragma once

#include "framework/graphics/IActionFunction.h"

class IGraphics;

// What the editor's three buttons run; each receives the clicked button.
struct EditorButtonActions
{
  IActionFunction about;
  IActionFunction load;
  IActionFunction save;
};

// Fonts the editor registers: ID and TrueType file.
inline constexpr const char* kDefaultFontFile = "Roboto-Regular.ttf";
inline constexpr const char* kTextFontFile = "TitilliumWeb-Regular.ttf";
inline constexpr const char* kTitleFontFile = "Oxanium-Medium.ttf";

// The corner resizer's side in screen pixels.
inline constexpr float kCornerResizerSize = 20.f;

// Builds the whole editor on g: corner resizer, black background, fonts, footer, buttons, and the
// five section panels with their knobs, switches and meters, each control bound to its parameter
// or tagged with its ECtrlTags tag. Every rectangle is a formula of g's width and height. Keeps
// nothing: g owns every control from its attachment on. UI thread.
void LayoutEditor(IGraphics& g, const EditorButtonActions& actions);
