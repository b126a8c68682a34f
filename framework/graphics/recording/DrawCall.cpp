/*
 * Names each drawing operation and builds one-line descriptions of recorded calls. Describe
 * appends only the fields that the call's operation uses, in a fixed order, so equal calls
 * describe equally and the unused default fields stay out of the text.
 */
#include "framework/graphics/recording/DrawCall.h"


#include "framework/graphics/recording/DescribeValues.h"

namespace
{
// These are the operations whose rect field carries a meaning; the other operations leave it
// default and it is not printed.
bool HasRect(EDrawOp op)
{
  switch (op)
  {
    case EDrawOp::DrawText:
    case EDrawOp::ClipRegion:
    case EDrawOp::BeginPartialFrame:
    case EDrawOp::StartLayer:
    case EDrawOp::EndLayer:
    case EDrawOp::ApplyLayerDropShadow:
    case EDrawOp::DrawLayer: return true;
    default: return false;
  }
}

// These operations take an optional blend, and for them "blend=none" is printed when none was
// passed.
bool HasBlend(EDrawOp op)
{
  return op == EDrawOp::DrawText || op == EDrawOp::PathFill || op == EDrawOp::PathStroke || op == EDrawOp::DrawLayer;
}

// Any value other than Near or Center reads as "far"; in the same way, VAlignName prints anything
// other than Top or Middle as "bottom".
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
    case EDrawOp::BeginPartialFrame: return "BeginPartialFrame";
    case EDrawOp::EndFrame: return "EndFrame";
    case EDrawOp::LoadFont: return "LoadFont";
    case EDrawOp::DrawText: return "DrawText";
    case EDrawOp::PathClear: return "PathClear";
    case EDrawOp::PathMoveTo: return "PathMoveTo";
    case EDrawOp::PathLineTo: return "PathLineTo";
    case EDrawOp::PathCubicTo: return "PathCubicTo";
    case EDrawOp::PathArc: return "PathArc";
    case EDrawOp::PathClose: return "PathClose";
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
  // A plain red fill gives "PathFill pattern=solid(255,255,0,0) winding blend=none", and a stroke
  // inside one layer ends with " thickness=2 layer=1".
  std::string text = DrawOpName(call.op);
  if (HasRect(call.op))
    text += " rect=" + DescribeRect(call.rect);
  // Path points, arc parameters, shadow numbers and a font's data size all come out through
  // values.
  if (!call.values.empty())
    text += " values=" + DescribeNumbers(call.values);
  if (call.op == EDrawOp::PathArc)
    text += call.winding == EWinding::CW ? " cw" : " ccw";
  if (call.op == EDrawOp::PathFill || call.op == EDrawOp::PathStroke || call.op == EDrawOp::ApplyLayerDropShadow)
    text += " pattern=" + DescribePattern(call.pattern);
  if (call.op == EDrawOp::PathFill)
    text += call.fill.mFillRule == EFillRule::Winding ? " winding" : " even-odd";
  if (call.op == EDrawOp::DrawText)
  {
    text += " text=\"";
    text += call.text;
    text += "\" font=";
    text += call.textStyle.mFont;
    text += " size=";
    text += DescribeNumber(call.textStyle.mSize);
    text += " fg=";
    text += DescribeColor(call.textStyle.mFGColor);
    text += " align=";
    text += AlignName(call.textStyle.mAlign);
    text += "/";
    text += VAlignName(call.textStyle.mVAlign);
  }
  if (call.op == EDrawOp::LoadFont)
    text += " id=" + call.text;
  // The flag field means something different per operation, so it is spelled out by operation.
  if (call.op == EDrawOp::StartLayer)
    text += call.flag ? " cacheable" : " uncached";
  if (call.op == EDrawOp::ApplyLayerDropShadow)
    text += call.flag ? " with-foreground" : " shadow-only";
  if (HasBlend(call.op))
    text += " blend=" + DescribeBlend(call.blend);
  if (call.op == EDrawOp::PathStroke)
    text += " thickness=" + DescribeNumber(call.thickness);
  // Calls made on the editor itself, at depth 0, carry no layer part.
  if (call.layerDepth > 0)
    text += " layer=" + std::to_string(call.layerDepth);
  return text;
}
