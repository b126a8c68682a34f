#include "framework/graphics/recording/DrawCall.h"

#include <cstdio>

namespace
{
std::string Number(float value)
{
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
  return buffer;
}

std::string ColorText(const IColor& color)
{
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "(%d,%d,%d,%d)", color.A, color.R, color.G, color.B);
  return buffer;
}

std::string RectText(const IRECT& rect)
{
  char buffer[128];
  std::snprintf(buffer, sizeof(buffer), "(%g,%g,%g,%g)", static_cast<double>(rect.L), static_cast<double>(rect.T),
                static_cast<double>(rect.R), static_cast<double>(rect.B));
  return buffer;
}

std::string ListText(const std::vector<float>& values)
{
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i)
  {
    if (i)
      text += ",";
    text += Number(values[i]);
  }
  text += "]";
  return text;
}

const char* BlendName(EBlend method)
{
  switch (method)
  {
    case EBlend::Default: return "default";
    case EBlend::Clobber: return "clobber";
    case EBlend::SourceIn: return "source-in";
    case EBlend::SourceOut: return "source-out";
    case EBlend::SourceAtop: return "source-atop";
    case EBlend::DestOver: return "dest-over";
    case EBlend::DestIn: return "dest-in";
    case EBlend::DestOut: return "dest-out";
    case EBlend::DestAtop: return "dest-atop";
    case EBlend::Add: return "add";
    case EBlend::XOR: return "xor";
  }
  return "?";
}

std::string BlendText(const std::optional<IBlend>& blend)
{
  if (!blend)
    return "none";
  return std::string(BlendName(blend->mMethod)) + "@" + Number(blend->mWeight);
}

std::string PatternText(const IPattern& pattern)
{
  char buffer[160];
  switch (pattern.Type())
  {
    case EPatternType::Solid:
      std::snprintf(buffer, sizeof(buffer), "solid");
      break;
    case EPatternType::Linear:
      std::snprintf(buffer, sizeof(buffer), "linear(%g,%g->%g,%g)", static_cast<double>(pattern.X1()),
                    static_cast<double>(pattern.Y1()), static_cast<double>(pattern.X2()),
                    static_cast<double>(pattern.Y2()));
      break;
    case EPatternType::Radial:
      std::snprintf(buffer, sizeof(buffer), "radial(%g,%g r%g)", static_cast<double>(pattern.X1()),
                    static_cast<double>(pattern.Y1()), static_cast<double>(pattern.Radius()));
      break;
  }
  std::string text = buffer;
  if (pattern.Type() == EPatternType::Solid)
  {
    text += ColorText(pattern.ColorAtOffset(0.f));
    return text;
  }
  for (const IColorStop& stop : pattern.Stops())
  {
    text += " ";
    text += Number(stop.mOffset);
    text += ":";
    text += ColorText(stop.mColor);
  }
  return text;
}

bool HasColor(EDrawOp op)
{
  switch (op)
  {
    case EDrawOp::FillRect:
    case EDrawOp::DrawRect:
    case EDrawOp::FillRoundRect:
    case EDrawOp::DrawRoundRect:
    case EDrawOp::FillEllipse:
    case EDrawOp::DrawEllipse:
    case EDrawOp::FillCircle:
    case EDrawOp::DrawCircle:
    case EDrawOp::FillTriangle:
    case EDrawOp::DrawTriangle:
    case EDrawOp::DrawLine:
    case EDrawOp::DrawRadialLine:
    case EDrawOp::DrawArc:
    case EDrawOp::FillArc:
    case EDrawOp::DrawData: return true;
    default: return false;
  }
}

bool HasRect(EDrawOp op)
{
  switch (op)
  {
    case EDrawOp::DrawText:
    case EDrawOp::FillRect:
    case EDrawOp::DrawRect:
    case EDrawOp::FillRoundRect:
    case EDrawOp::DrawRoundRect:
    case EDrawOp::FillEllipse:
    case EDrawOp::DrawEllipse:
    case EDrawOp::DrawData:
    case EDrawOp::PathRect:
    case EDrawOp::PathRoundRect:
    case EDrawOp::PathEllipse:
    case EDrawOp::ClipRegion:
    case EDrawOp::StartLayer:
    case EDrawOp::EndLayer:
    case EDrawOp::ApplyLayerDropShadow:
    case EDrawOp::DrawLayer: return true;
    default: return false;
  }
}

bool HasBlend(EDrawOp op)
{
  return HasColor(op) || op == EDrawOp::DrawText || op == EDrawOp::PathFill || op == EDrawOp::PathStroke ||
         op == EDrawOp::DrawLayer;
}

bool HasThickness(EDrawOp op)
{
  switch (op)
  {
    case EDrawOp::DrawRect:
    case EDrawOp::DrawRoundRect:
    case EDrawOp::DrawEllipse:
    case EDrawOp::DrawCircle:
    case EDrawOp::DrawTriangle:
    case EDrawOp::DrawLine:
    case EDrawOp::DrawRadialLine:
    case EDrawOp::DrawArc:
    case EDrawOp::DrawData:
    case EDrawOp::PathStroke: return true;
    default: return false;
  }
}

const char* AlignName(EAlign align)
{
  return align == EAlign::Near ? "near" : align == EAlign::Center ? "center" : "far";
}

const char* VAlignName(EVAlign valign)
{
  return valign == EVAlign::Top ? "top" : valign == EVAlign::Middle ? "middle" : "bottom";
}
} // namespace

const char* DrawOpName(EDrawOp op)
{
  switch (op)
  {
    case EDrawOp::BeginFrame: return "BeginFrame";
    case EDrawOp::EndFrame: return "EndFrame";
    case EDrawOp::LoadFont: return "LoadFont";
    case EDrawOp::DrawText: return "DrawText";
    case EDrawOp::FillRect: return "FillRect";
    case EDrawOp::DrawRect: return "DrawRect";
    case EDrawOp::FillRoundRect: return "FillRoundRect";
    case EDrawOp::DrawRoundRect: return "DrawRoundRect";
    case EDrawOp::FillEllipse: return "FillEllipse";
    case EDrawOp::DrawEllipse: return "DrawEllipse";
    case EDrawOp::FillCircle: return "FillCircle";
    case EDrawOp::DrawCircle: return "DrawCircle";
    case EDrawOp::FillTriangle: return "FillTriangle";
    case EDrawOp::DrawTriangle: return "DrawTriangle";
    case EDrawOp::DrawLine: return "DrawLine";
    case EDrawOp::DrawRadialLine: return "DrawRadialLine";
    case EDrawOp::DrawArc: return "DrawArc";
    case EDrawOp::FillArc: return "FillArc";
    case EDrawOp::DrawData: return "DrawData";
    case EDrawOp::PathClear: return "PathClear";
    case EDrawOp::PathMoveTo: return "PathMoveTo";
    case EDrawOp::PathLineTo: return "PathLineTo";
    case EDrawOp::PathCubicTo: return "PathCubicTo";
    case EDrawOp::PathArc: return "PathArc";
    case EDrawOp::PathClose: return "PathClose";
    case EDrawOp::PathRect: return "PathRect";
    case EDrawOp::PathRoundRect: return "PathRoundRect";
    case EDrawOp::PathEllipse: return "PathEllipse";
    case EDrawOp::PathCircle: return "PathCircle";
    case EDrawOp::PathTriangle: return "PathTriangle";
    case EDrawOp::PathFill: return "PathFill";
    case EDrawOp::PathStroke: return "PathStroke";
    case EDrawOp::ClipRegion: return "ClipRegion";
    case EDrawOp::StartLayer: return "StartLayer";
    case EDrawOp::EndLayer: return "EndLayer";
    case EDrawOp::ApplyLayerDropShadow: return "ApplyLayerDropShadow";
    case EDrawOp::DrawLayer: return "DrawLayer";
  }
  return "?";
}

std::string Describe(const DrawCall& call)
{
  std::string text = DrawOpName(call.op);
  if (HasColor(call.op))
    text += " color=" + ColorText(call.color);
  if (HasRect(call.op))
    text += " rect=" + RectText(call.rect);
  if (!call.values.empty())
    text += " values=" + ListText(call.values);
  if (!call.xValues.empty())
    text += " x=" + ListText(call.xValues);
  if (call.op == EDrawOp::PathArc)
    text += call.winding == EWinding::CW ? " cw" : " ccw";
  if (call.op == EDrawOp::PathFill || call.op == EDrawOp::PathStroke || call.op == EDrawOp::ApplyLayerDropShadow)
    text += " pattern=" + PatternText(call.pattern);
  if (call.op == EDrawOp::PathFill)
    text += call.fill.mFillRule == EFillRule::Winding ? " winding" : " even-odd";
  if (call.op == EDrawOp::DrawText)
  {
    text += " text=\"";
    text += call.text;
    text += "\" font=";
    text += call.textStyle.mFont;
    text += " size=";
    text += Number(call.textStyle.mSize);
    text += " fg=";
    text += ColorText(call.textStyle.mFGColor);
    text += " align=";
    text += AlignName(call.textStyle.mAlign);
    text += "/";
    text += VAlignName(call.textStyle.mVAlign);
  }
  if (call.op == EDrawOp::LoadFont)
    text += " id=" + call.text;
  if (call.op == EDrawOp::StartLayer)
    text += call.flag ? " cacheable" : " uncached";
  if (call.op == EDrawOp::ApplyLayerDropShadow)
    text += call.flag ? " with-foreground" : " shadow-only";
  if (HasBlend(call.op))
    text += " blend=" + BlendText(call.blend);
  if (HasThickness(call.op))
    text += " thickness=" + Number(call.thickness);
  if (call.layerDepth > 0)
    text += " layer=" + std::to_string(call.layerDepth);
  return text;
}
