/*
 * Reads recorded path primitives back into the shapes they draw. ReadShapes replays the calls
 * while keeping a path for the editor and one for each open layer. At each fill or stroke it hands
 * the top path to ReadShape, which tries fixed patterns of primitives and otherwise gives Other.
 * Floats are compared exactly, so corners and centres must agree to the bit.
 */
#include "framework/graphics/recording/DrawnShape.h"

#include "framework/graphics/recording/DescribeValues.h"

namespace
{
bool Is(const DrawCall& call, EDrawOp op) { return call.op == op; }

// An arc counts only when drawn clockwise with exactly these start and end angles.
bool IsArcFrom(const DrawCall& call, float a1, float a2)
{
  return Is(call, EDrawOp::PathArc) && call.values[3] == a1 && call.values[4] == a2 && call.winding == EWinding::CW;
}

// The last two numbers are the end point for PathMoveTo, PathLineTo and PathCubicTo alike.
float X(const DrawCall& call) { return call.values[call.values.size() - 2]; }
float Y(const DrawCall& call) { return call.values[call.values.size() - 1]; }

bool ReadRect(const std::vector<DrawCall>& p, DrawnShape& shape)
{
  if (p.size() != 5 || !Is(p[0], EDrawOp::PathMoveTo) || !Is(p[1], EDrawOp::PathLineTo) ||
      !Is(p[2], EDrawOp::PathLineTo) || !Is(p[3], EDrawOp::PathLineTo) || !Is(p[4], EDrawOp::PathClose))
    return false;
  // The path must move to top-left, draw lines to top-right, bottom-right and bottom-left, then
  // close. For example (0,0),(100,0),(100,50),(0,50) gives rect (0,0,100,50); the checks below
  // reject any other order or a skewed quadrilateral.
  const IRECT r(X(p[0]), Y(p[0]), X(p[2]), Y(p[2]));
  if (Y(p[1]) != r.T || X(p[1]) != r.R || X(p[3]) != r.L || Y(p[3]) != r.B)
    return false;
  shape.shape = EShape::Rect;
  shape.rect = r;
  return true;
}

// Move to the end of the top-left corner, then each corner clockwise (a quarter arc about its centre
// or, without a radius, a line to the corner), then close.
bool ReadRoundRect(const std::vector<DrawCall>& p, DrawnShape& shape)
{
  if (p.size() != 6 || !Is(p[0], EDrawOp::PathMoveTo) || !Is(p[5], EDrawOp::PathClose))
    return false;
  // Without any arc the path is just four lines, and it is not taken as a round rect with zero
  // radii.
  bool anyArc = false;
  float radii[4] = {};
  float edges[4] = {}; // R, B, L, T from the corners
  const float kFrom[4] = {0.f, 90.f, 180.f, 270.f};
  for (int corner = 0; corner < 4; ++corner)
  {
    const DrawCall& c = p[static_cast<std::size_t>(corner + 1)];
    // Without a radius, the end of the corner's line gives the edge: its x for corners 0 and 2
    // (right, left) and its y for corners 1 and 3 (bottom, top).
    const bool horizontalEdge = corner == 0 || corner == 2; // the corner's x gives R or L
    if (IsArcFrom(c, kFrom[corner], kFrom[corner] + 90.f))
    {
      anyArc = true;
      const float cx = c.values[0];
      const float cy = c.values[1];
      const float r = c.values[2];
      radii[corner] = r;
      switch (corner)
      {
        // Each centre sits one radius inside its edge: a top-right centre (90,10) with r 10 gives
        // R = 100, bottom-right (90,40) gives B = 50, bottom-left (10,40) gives L = 0, and
        // top-left (10,10) gives T = 0.
        case 0: edges[0] = cx + r; break;
        case 1: edges[1] = cy + r; break;
        case 2: edges[2] = cx - r; break;
        default: edges[3] = cy - r; break;
      }
    }
    else if (Is(c, EDrawOp::PathLineTo))
      edges[corner] = horizontalEdge ? X(c) : Y(c);
    else
      return false;
  }
  if (!anyArc)
    return false;
  shape.shape = EShape::RoundRect;
  // Corners in the order top-right, bottom-right, bottom-left, top-left were read; the radii are
  // given top-left first.
  shape.rect = IRECT(edges[2], Y(p[0]), edges[0], edges[1]);
  shape.values = {radii[3], radii[0], radii[1], radii[2]};
  return true;
}

bool ReadEllipse(const std::vector<DrawCall>& p, DrawnShape& shape)
{
  if (p.size() != 6 || !Is(p[0], EDrawOp::PathMoveTo) || !Is(p[5], EDrawOp::PathClose))
    return false;
  for (std::size_t i = 1; i <= 4; ++i)
  {
    if (!Is(p[i], EDrawOp::PathCubicTo))
      return false;
  }
  shape.shape = EShape::Ellipse;
  // The path moves to the top point, then four curves end at the right, bottom and left points and
  // back at the top. The first three ends give R, B and L, and the move gives T; the control
  // points are not read.
  shape.rect = IRECT(X(p[3]), Y(p[0]), X(p[1]), Y(p[2]));
  return true;
}

bool ReadCircleOrPie(const std::vector<DrawCall>& p, DrawnShape& shape)
{
  if (p.size() != 3 || !Is(p[0], EDrawOp::PathMoveTo) || !Is(p[1], EDrawOp::PathArc) || !Is(p[2], EDrawOp::PathClose))
    return false;
  const std::vector<float>& arc = p[1].values;
  const float cx = arc[0];
  const float cy = arc[1];
  const float r = arc[2];
  // A circle moves to the top point (cx, cy - r), draws one clockwise arc from 0 to 360, then
  // closes; move (100,60) with arc (100,100,40,0,360) gives [100,100,40]. A pie moves to the
  // centre, draws any arc, then closes.
  if (X(p[0]) == cx && Y(p[0]) == cy - r && IsArcFrom(p[1], 0.f, 360.f))
  {
    shape.shape = EShape::Circle;
    shape.values = {cx, cy, r};
    return true;
  }
  if (X(p[0]) == cx && Y(p[0]) == cy)
  {
    shape.shape = EShape::Pie;
    shape.values = arc;
    shape.winding = p[1].winding;
    return true;
  }
  return false;
}

bool ReadLines(const std::vector<DrawCall>& p, DrawnShape& shape)
{
  if (p.empty() || !Is(p[0], EDrawOp::PathMoveTo))
    return false;
  const bool closed = Is(p.back(), EDrawOp::PathClose);
  const std::size_t end = closed ? p.size() - 1 : p.size();
  std::vector<float> points;
  std::vector<int> breaks;
  int lines = 0;
  for (std::size_t i = 0; i < end; ++i)
  {
    // Each move after the first starts a sub-path and records the index of the point it adds. Move
    // (0,0), line (10,0), move (20,0), line (30,0) gives points [0,0,10,0,20,0,30,0] and breaks
    // [2].
    if (Is(p[i], EDrawOp::PathLineTo))
      ++lines;
    else if (!Is(p[i], EDrawOp::PathMoveTo))
      return false;
    else if (i > 0)
      breaks.push_back(static_cast<int>(points.size() / 2));
    points.push_back(X(p[i]));
    points.push_back(Y(p[i]));
  }
  // Moves alone draw no line, so the path is not read as lines.
  if (lines == 0)
    return false;
  if (closed)
  {
    // A closed path is read only as a triangle, one move and two lines, and anything else closed
    // becomes Other. Unclosed, one move and one line is a Line, and anything longer is a Polyline.
    if (end != 3 || !breaks.empty())
      return false;
    shape.shape = EShape::Triangle;
  }
  else if (end == 2 && breaks.empty())
    shape.shape = EShape::Line;
  else
    shape.shape = EShape::Polyline;
  shape.values = points;
  shape.breaks = breaks;
  return true;
}
} // namespace

const char* ShapeName(EShape shape)
{
  switch (shape)
  {
    case EShape::Rect: return "Rect";
    case EShape::RoundRect: return "RoundRect";
    case EShape::Ellipse: return "Ellipse";
    case EShape::Circle: return "Circle";
    case EShape::Pie: return "Pie";
    case EShape::Arc: return "Arc";
    case EShape::Line: return "Line";
    case EShape::Triangle: return "Triangle";
    case EShape::Polyline: return "Polyline";
    case EShape::Other: return "Path";
  }
  return "?";
}

void ReadShape(const std::vector<DrawCall>& path, DrawnShape& shape)
{
  // Every shape field is reset first, so a reused DrawnShape keeps nothing from an earlier path.
  shape.shape = EShape::Other;
  shape.rect = IRECT();
  shape.values.clear();
  shape.breaks.clear();
  shape.winding = EWinding::CW;
  // A lone arc with no move is an Arc, and an empty path fails every reader and ends as Other.
  if (path.size() == 1 && Is(path[0], EDrawOp::PathArc))
  {
    shape.shape = EShape::Arc;
    shape.values = path[0].values;
    shape.winding = path[0].winding;
    return;
  }
  // Each reader writes to shape only after all its checks pass, so a failed reader leaves nothing
  // behind for the next one.
  if (ReadRect(path, shape) || ReadRoundRect(path, shape) || ReadEllipse(path, shape) || ReadCircleOrPie(path, shape) ||
      ReadLines(path, shape))
    return;
  shape.shape = EShape::Other;
  shape.values.clear();
  shape.breaks.clear();
}

std::vector<DrawnShape> ReadShapes(const std::vector<DrawCall>& calls)
{
  std::vector<DrawnShape> shapes;
  // The path of the editor, then of each open layer: each has its own.
  std::vector<std::vector<DrawCall>> paths(1);
  for (const DrawCall& call : calls)
  {
    switch (call.op)
    {
      case EDrawOp::BeginFrame:
      case EDrawOp::BeginPartialFrame:
        // A new frame drops every layer's path, including those of layers left open.
        paths.assign(1, {});
        break;
      case EDrawOp::StartLayer:
        paths.emplace_back();
        break;
      case EDrawOp::EndLayer:
        // An unmatched EndLayer never pops the editor's own path.
        if (paths.size() > 1)
          paths.pop_back();
        break;
      case EDrawOp::PathClear:
        paths.back().clear();
        break;
      case EDrawOp::PathMoveTo:
      case EDrawOp::PathLineTo:
      case EDrawOp::PathCubicTo:
      case EDrawOp::PathArc:
      case EDrawOp::PathClose:
        paths.back().push_back(call);
        break;
      case EDrawOp::PathFill:
      case EDrawOp::PathStroke:
      {
        DrawnShape& shape = shapes.emplace_back();
        ReadShape(paths.back(), shape);
        shape.path = paths.back();
        shape.filled = call.op == EDrawOp::PathFill;
        shape.pattern = call.pattern;
        shape.color = call.pattern.ColorAtOffset(0.f);
        shape.blend = call.blend;
        shape.thickness = call.thickness;
        shape.stroke = call.stroke;
        shape.fill = call.fill;
        shape.layerDepth = call.layerDepth;
        // With preserve set, the next fill or stroke reads the same path again, so a fill and then
        // a stroke of one rect give two Rect shapes.
        const bool preserve = shape.filled ? call.fill.mPreserve : call.stroke.mPreserve;
        if (!preserve)
          paths.back().clear();
        break;
      }
      default: break;
    }
  }
  return shapes;
}

std::string Describe(const DrawnShape& shape)
{
  std::string text = shape.filled ? "Fill" : "Stroke";
  text += ShapeName(shape.shape);
  if (shape.pattern.Type() == EPatternType::Solid)
    text += " color=" + DescribeColor(shape.color);
  else
    text += " pattern=" + DescribePattern(shape.pattern);
  if (shape.shape == EShape::Rect || shape.shape == EShape::RoundRect || shape.shape == EShape::Ellipse)
    text += " rect=" + DescribeRect(shape.rect);
  if (!shape.values.empty())
    text += " values=" + DescribeNumbers(shape.values);
  if ((shape.shape == EShape::Arc || shape.shape == EShape::Pie) && shape.winding == EWinding::CCW)
    text += " ccw";
  // Other carries no geometry, so only the count of its primitives is shown.
  if (shape.shape == EShape::Other)
    text += " primitives=" + std::to_string(shape.path.size());
  text += " blend=" + DescribeBlend(shape.blend);
  if (!shape.filled)
    text += " thickness=" + DescribeNumber(shape.thickness);
  if (shape.layerDepth > 0)
    text += " layer=" + std::to_string(shape.layerDepth);
  return text;
}
