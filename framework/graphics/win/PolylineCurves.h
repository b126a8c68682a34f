#pragma once

#include <vector>

#include "framework/graphics/GraphicsGeometry.h"

// Arcs and cubic curves as runs of straight segments, for handing to GDI+.
// GDI+ must never see a curve: wine's GDI+ flattens curves for a stroke by a recursion whose
// flatness test loses to float rounding on a very short curve (a knob's value arc a hair away
// from its start, at window coordinates of a few hundred), and it recurses until the stack
// overflows. Flattening here is bounded and exact to a small fraction of a pixel.

// The largest distance, in window pixels, that a segment may stray from its curve.
inline constexpr float kCurveTolerancePixels = 0.05f;
// Upper bound on the segments of one curve, whatever its size.
inline constexpr int kMaxCurveSegments = 1024;

// Appends the points after the first of the arc about (cx, cy) with radius r from angle a1 to
// angle end (degrees, 0 straight up, clockwise on screen; end < a1 runs anticlockwise). scale is
// window pixels per editor unit.
void AppendArcPoints(float cx, float cy, float r, float a1, float end, float scale, std::vector<IVec2>& points);

// Appends the points after p0 of the cubic curve p0, c1, c2, p3.
void AppendCubicPoints(IVec2 p0, IVec2 c1, IVec2 c2, IVec2 p3, float scale, std::vector<IVec2>& points);
