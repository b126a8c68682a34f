#pragma once

// Angles handed to the drawing operations are in degrees, 0 pointing straight up and growing
// clockwise on screen (90 right, 180 down, -90 left); y grows downwards.

struct IVec2
{
  float x = 0.f;
  float y = 0.f;
};

// The point at angleDegrees on the circle of radius r about (cx, cy).
IVec2 PointOnCircle(float cx, float cy, float r, float angleDegrees);

// The same direction as a back end's radians: measured from the +x axis towards +y (clockwise on
// screen), as cairo and GDI+ count them.
double ToScreenRadians(float angleDegrees);

// The end of a clockwise arc that starts at a1 and is asked to end at a2: a2 raised by whole turns
// while it lies below a1 (so a2 < a1 runs the long way round), and the sweep capped at one full
// turn. a2 == a1 is an empty arc.
float ClockwiseArcEnd(float a1, float a2);
// The end of an anticlockwise arc from a1 to a2: a2 lowered by whole turns while above a1, the
// sweep capped at one full turn.
float AnticlockwiseArcEnd(float a1, float a2);

// All given values finite (no NaN, no infinity).
bool AllFinite(float a, float b);
bool AllFinite(float a, float b, float c);
bool AllFinite(float a, float b, float c, float d);
