#pragma once

#include "framework/graphics/IRECT.h"
#include "framework/graphics/IText.h"

// The measured extent of one line of text: its advance width and the font's ascent above and
// descent below the baseline (both positive), in editor pixels.
struct ITextMetrics
{
  float width = 0.f;
  float ascent = 0.f;
  float descent = 0.f;

  float Height() const { return ascent + descent; }
};

// The box a line of text with these metrics takes when drawn in bounds with the style's alignment:
// left edge, centre or right edge (near, centre, far), and the line's top at the top edge, its
// middle on the middle or its bottom at the bottom edge (top, middle, bottom). The baseline lies at
// the box's top plus the ascent. The box may stand out of bounds when the text is larger.
IRECT PlaceText(const IText& text, const IRECT& bounds, const ITextMetrics& metrics);
