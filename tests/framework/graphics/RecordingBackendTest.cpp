/*
 * Checks that RecordingBackend, behind IGraphics, records every call and reads the primitives back
 * as the shapes they draw. Calls() keeps the raw calls with their arguments, and Descriptions()
 * lists each path primitive as text. Picture() gives one line per frame call, layer call or
 * finished shape, and Shapes() gives the same shapes as DrawnShape records that tests can filter
 * by kind and by fill or stroke. Colours print in A,R,G,B order, blends print as "none" or
 * "mode@weight", and Clear() empties the recording between cases.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/IGraphics.h"
#include "framework/graphics/recording/RecordingBackend.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

namespace
{
struct RecordingFixture : ::testing::Test
{
  // The backend is moved into IGraphics, so a raw pointer to it is kept first for reading the
  // recording back.
  RecordingFixture()
  {
    auto backend = std::make_unique<RecordingBackend>();
    recorder = backend.get();
    graphics = std::make_unique<IGraphics>(std::move(backend), 800, 600);
  }

  RecordingBackend* recorder = nullptr;
  std::unique_ptr<IGraphics> graphics;
};

const IColor kOrange(255, 255, 203, 67);
const IColor kTrack(127, 70, 70, 70);
} // namespace

TEST_F(RecordingFixture, ReadsEveryShapeBackFromItsPathInPaintingOrder)
{
  const IBlend half(EBlend::Default, 0.4f);
  IStrokeOptions round;
  round.mCapOption = ELineCap::Round;

  graphics->BeginFrame();
  graphics->FillRect(COLOR_BLACK, IRECT(0.f, 0.f, 800.f, 600.f));
  graphics->DrawArc(kTrack, 667.f, 110.f, 25.f, -135.f, 135.f, nullptr, 8.f);
  // Only the orange arc gets round caps, so its options can be told apart from the track arc's
  // defaults below.
  graphics->DrawArc(kOrange, 667.f, 110.f, 25.f, -135.f, 0.f, &half, 8.f, round);
  graphics->DrawRadialLine(kOrange, 667.f, 110.f, 0.f, 10.f, 30.f, nullptr, 4.f);
  graphics->FillArc(COLOR_GREEN, 100.f, 50.f, 40.f, -135.f, -45.f, &half);
  graphics->DrawLine(COLOR_YELLOW, 34.f, 100.f, 49.f, 100.f, &half, 2.f);
  graphics->FillTriangle(IColor(128, 255, 205, 67), 781.f, 599.f, 799.f, 581.f, 799.f, 599.f);
  graphics->FillRoundRect(COLOR_DARK_GRAY, IRECT(340.f, 540.f, 380.f, 580.f), 4.f);
  graphics->EndFrame();

  // The radial line at 0 degrees points straight up from the centre: from 10 to 30 above it.
  const std::vector<std::string> expected = {
    "BeginFrame",
    "FillRect color=(255,0,0,0) rect=(0,0,800,600) blend=none",
    "StrokeArc color=(127,70,70,70) values=[667,110,25,-135,135] blend=none thickness=8",
    "StrokeArc color=(255,255,203,67) values=[667,110,25,-135,0] blend=default@0.4 thickness=8",
    "StrokeLine color=(255,255,203,67) values=[667,100,667,80] blend=none thickness=4",
    "FillPie color=(255,0,255,0) values=[100,50,40,-135,-45] blend=default@0.4",
    "StrokeLine color=(255,255,255,0) values=[34,100,49,100] blend=default@0.4 thickness=2",
    "FillTriangle color=(128,255,205,67) values=[781,599,799,581,799,599] blend=none",
    "FillRoundRect color=(255,70,70,70) rect=(340,540,380,580) values=[4,4,4,4] blend=none",
    "EndFrame",
  };
  // Each shape drawn from a path is read back with its own arguments. The radial line at 0 degrees
  // becomes a plain line from (667,100) to (667,80), and the filled arc becomes a pie.
  EXPECT_EQ(expected, recorder->Picture());
  const std::vector<DrawnShape> shapes = recorder->Shapes();
  ASSERT_EQ(8u, shapes.size());
  // Shapes() skips the frame calls, so index 2 is the orange arc and index 1 the track arc with
  // default stroke options.
  EXPECT_EQ(round, shapes[2].stroke);
  EXPECT_EQ(IStrokeOptions(), shapes[1].stroke);
  EXPECT_EQ(2u, recorder->Strokes(EShape::Arc).size());
  EXPECT_EQ(1u, recorder->Fills(EShape::Pie).size());
  // A filled arc is recorded as a pie, so no shape counts as a filled arc.
  EXPECT_TRUE(recorder->Fills(EShape::Arc).empty());
}

// Every shape IGraphics offers is read back as what it was asked to draw.
TEST_F(RecordingFixture, ShapeReadingCoversEveryShape)
{
  struct Case
  {
    const char* name;
    std::function<void(IGraphics&)> draw;
    EShape shape;
    bool filled;
    IRECT rect;
    std::vector<float> values;
  };
  const float heights[4] = {0.f, NAN, 1.f, 0.5f};
  // The expected values come out after limiting: in the mixed round rect the 50 becomes 10, half
  // the 20-pixel height. For the data line, 4 points over a width of 30 sit 10 apart; the NaN
  // point is dropped, leaving (0,100), (20,0) and (30,50).
  const Case cases[] = {
    {"rect", [](IGraphics& g) { g.DrawRect(COLOR_RED, IRECT(1, 2, 30, 40), nullptr, 2.f); }, EShape::Rect, false,
     IRECT(1, 2, 30, 40), {}},
    {"round rect, mixed corners",
     [](IGraphics& g) { g.FillRoundRect(COLOR_RED, IRECT(0, 0, 100, 20), 3.f, 0.f, 50.f, 2.f); }, EShape::RoundRect, true,
     IRECT(0, 0, 100, 20), {3, 0, 10, 2}},
    {"round rect, no corners is a rect",
     [](IGraphics& g) { g.DrawRoundRect(COLOR_RED, IRECT(0, 0, 100, 20), 0.f); }, EShape::Rect, false,
     IRECT(0, 0, 100, 20), {}},
    {"ellipse", [](IGraphics& g) { g.FillEllipse(COLOR_RED, IRECT(10, 20, 50, 40)); }, EShape::Ellipse, true,
     IRECT(10, 20, 50, 40), {}},
    {"circle", [](IGraphics& g) { g.DrawCircle(COLOR_RED, 50.f, 60.f, 20.f); }, EShape::Circle, false, IRECT(),
     {50, 60, 20}},
    {"triangle", [](IGraphics& g) { g.DrawTriangle(COLOR_RED, 1, 2, 3, 4, 5, 6); }, EShape::Triangle, false, IRECT(),
     {1, 2, 3, 4, 5, 6}},
    {"pie", [](IGraphics& g) { g.FillArc(COLOR_RED, 10, 20, 5, 90, 180); }, EShape::Pie, true, IRECT(),
     {10, 20, 5, 90, 180}},
    {"data, broken at the gap",
     [&](IGraphics& g) { g.DrawData(COLOR_RED, IRECT(0, 0, 30, 100), heights, 4); }, EShape::Polyline, false, IRECT(),
     {0, 100, 20, 0, 30, 50}},
    {"free path", [](IGraphics& g) {
       // A cubic curve matches no simple shape, so the path is recorded as Other.
       g.PathMoveTo(0, 0);
       g.PathCubicTo(1, 1, 2, 2, 3, 0);
       g.PathStroke(IPattern(COLOR_RED), 1.f);
     },
     EShape::Other, false, IRECT(), {}},
  };
  for (const Case& c : cases)
  {
    recorder->Clear();
    c.draw(*graphics);
    const std::vector<DrawnShape> shapes = recorder->Shapes();
    // Each case must produce exactly one shape, so a draw that split into two recorded shapes
    // would fail here.
    ASSERT_EQ(1u, shapes.size()) << c.name;
    EXPECT_EQ(c.shape, shapes[0].shape) << c.name;
    EXPECT_EQ(c.filled, shapes[0].filled) << c.name;
    EXPECT_EQ(c.rect, shapes[0].rect) << c.name;
    EXPECT_EQ(c.values, shapes[0].values) << c.name;
    EXPECT_EQ(COLOR_RED, shapes[0].color) << c.name;
  }
  // The data line began again at its second point, after the gap.
  recorder->Clear();
  graphics->DrawData(COLOR_RED, IRECT(0, 0, 30, 100), heights, 4);
  // Breaks hold indices into the kept points: the run restarts at kept point 1, the first point
  // after the NaN.
  EXPECT_EQ((std::vector<int>{1}), recorder->Shapes()[0].breaks);
}

TEST_F(RecordingFixture, KeepsEveryPrimitiveAndReadsPathsWithGradients)
{
  const IRECT bar(34.f, 46.f, 49.f, 168.f);
  graphics->PathRect(bar);
  // The vertical gradient runs from the middle of the top edge to the middle of the bottom edge: x
  // = (34 + 49) / 2 = 41.5, from y 46 to 168.
  graphics->PathFill(IPattern::CreateLinearGradient(bar, EDirection::Vertical,
                                                    {{IColor(0, 0, 0, 0), 0.f}, {IColor(178, 0, 0, 0), 1.f}}));
  // Clearing removes the rectangle's path, so the pie that follows starts on an empty path.
  graphics->PathClear();
  graphics->PathMoveTo(800.f, 300.f);
  graphics->PathArc(800.f, 300.f, 202.f, -116.6f, -63.4f);
  graphics->PathClose();
  graphics->PathFill(IPattern::CreateRadialGradient(800.f, 300.f, 200.f, {{COLOR_TRANSPARENT, 0.3f}, {IColor(255, 32, 32, 32), 1.f}}),
                     IFillOptions(EFillRule::EvenOdd, true), nullptr);
  // A radius of 5 on a 100 by 20 box gives four corner arcs centred 5 in from each corner, added
  // clockwise from the top edge.
  graphics->PathRoundRect(IRECT(0.f, 0.f, 100.f, 20.f), 5.f);
  graphics->PathStroke(IPattern(COLOR_DARK_GRAY), 2.f);

  const std::vector<std::string> primitives = {
    "PathMoveTo values=[34,46]",
    "PathLineTo values=[49,46]",
    "PathLineTo values=[49,168]",
    "PathLineTo values=[34,168]",
    "PathClose",
    "PathFill pattern=linear(41.5,46->41.5,168) 0:(0,0,0,0) 1:(178,0,0,0) winding blend=none",
    "PathClear",
    "PathMoveTo values=[800,300]",
    "PathArc values=[800,300,202,-116.6,-63.4] cw",
    "PathClose",
    "PathFill pattern=radial(800,300 r200) 0.3:(0,0,0,0) 1:(255,32,32,32) even-odd blend=none",
    "PathMoveTo values=[5,0]",
    "PathArc values=[95,5,5,0,90] cw",
    "PathArc values=[95,15,5,90,180] cw",
    "PathArc values=[5,15,5,180,270] cw",
    "PathArc values=[5,5,5,270,360] cw",
    "PathClose",
    "PathStroke pattern=solid(255,70,70,70) blend=none thickness=2",
  };
  EXPECT_EQ(primitives, recorder->Descriptions());

  // The pie's fill preserved its path, so the round rectangle was added to it.
  const std::vector<std::string> picture = {
    "FillRect pattern=linear(41.5,46->41.5,168) 0:(0,0,0,0) 1:(178,0,0,0) rect=(34,46,49,168) blend=none",
    "FillPie pattern=radial(800,300 r200) 0.3:(0,0,0,0) 1:(255,32,32,32) values=[800,300,202,-116.6,-63.4] blend=none",
    "StrokePath color=(255,70,70,70) primitives=9 blend=none thickness=2",
  };
  // The stroke covers the kept pie primitives plus the round rect's, 3 + 6 = 9. A path mixing two
  // shapes is recorded only as a generic path.
  EXPECT_EQ(picture, recorder->Picture());
  EXPECT_EQ(EFillRule::EvenOdd, recorder->Shapes()[1].fill.mFillRule);
}

TEST_F(RecordingFixture, LayersRecordTheirDepthAndTheShadow)
{
  const IRECT knob(636.f, 66.f, 698.f, 178.f);
  // A null layer argument and no cache flag make an uncached layer covering the knob's bounds.
  graphics->StartLayer(nullptr, knob);
  graphics->FillCircle(COLOR_DARK_GRAY, 667.f, 122.f, 20.f);
  ILayerPtr layer = graphics->EndLayer();
  ASSERT_NE(nullptr, layer);
  EXPECT_EQ(knob, layer->Bounds());
  EXPECT_FALSE(layer->IsCacheable());
  graphics->ApplyLayerDropShadow(layer, IShadow(IPattern(COLOR_BLACK), 5.f, 0.f, 5.f, 0.8f, true));
  graphics->DrawLayer(layer);

  // Shapes drawn inside the layer carry their depth, layer=1.
  const std::vector<std::string> expected = {
    "StartLayer rect=(636,66,698,178) uncached",
    "FillCircle color=(255,70,70,70) values=[667,122,20] blend=none layer=1",
    "EndLayer rect=(636,66,698,178)",
    "ApplyLayerDropShadow rect=(636,66,698,178) values=[5,0,5,0.8] pattern=solid(255,0,0,0) with-foreground",
    "DrawLayer rect=(636,66,698,178) blend=none",
  };
  EXPECT_EQ(expected, recorder->Picture());
  // EndLayer closed the only layer, so none is left open.
  EXPECT_EQ(0, recorder->OpenLayers());
}

TEST_F(RecordingFixture, UnbalancedLayersAreHarmless)
{
  // EndLayer with no open layer returns null. Shadow and draw calls on a null layer record
  // nothing.
  EXPECT_EQ(nullptr, graphics->EndLayer());
  ILayerPtr none;
  graphics->ApplyLayerDropShadow(none, IShadow());
  graphics->DrawLayer(none);
  EXPECT_TRUE(recorder->Calls().empty());

  graphics->BeginFrame();
  graphics->StartLayer(nullptr, IRECT(0.f, 0.f, 10.f, 10.f), true);
  graphics->StartLayer(nullptr, IRECT(0.f, 0.f, 5.f, 5.f));
  EXPECT_TRUE(graphics->LayerOpen());
  // EndFrame closes both layers left open, one EndLayer each, before recording itself as the last
  // call.
  graphics->EndFrame();
  EXPECT_FALSE(graphics->LayerOpen());
  EXPECT_EQ(0, recorder->OpenLayers());
  EXPECT_EQ(2, recorder->Count(EDrawOp::EndLayer));
  EXPECT_EQ(EDrawOp::EndFrame, recorder->Calls().back().op);
}

TEST_F(RecordingFixture, TextCallsKeepStringStyleAndBox)
{
  const IText title(22.f, COLOR_GRAY, "title", EAlign::Center, EVAlign::Middle);
  graphics->DrawText(title, "Vardel Q5870 Bass Channel", IRECT(0.f, 520.f, 320.f, 568.f));
  // A null string is recorded as empty text.
  graphics->DrawText(title, nullptr, IRECT());
  ASSERT_EQ(2u, recorder->Calls().size());
  const DrawCall& call = recorder->Calls()[0];
  EXPECT_EQ(EDrawOp::DrawText, call.op);
  EXPECT_EQ("Vardel Q5870 Bass Channel", call.text);
  EXPECT_EQ(title, call.textStyle);
  EXPECT_EQ(IRECT(0.f, 520.f, 320.f, 568.f), call.rect);
  // No blend was passed, so the call holds no blend value at all.
  EXPECT_FALSE(call.blend.has_value());
  EXPECT_EQ("", recorder->Calls()[1].text);
}

TEST_F(RecordingFixture, DrawDataPlacesHeightsAtTheirXFractions)
{
  const float heights[3] = {0.f, 0.5f, 1.f};
  const float xs[3] = {0.f, 0.25f, 1.f};
  // The x fractions 0, 0.25 and 1 of the 200-wide box give 42, 92 and 242. The heights 0, 0.5 and
  // 1 of 186 give y values of 186, 93 and 0.
  graphics->DrawData(COLOR_GREEN, IRECT(42.f, 0.f, 242.f, 186.f), heights, 3, xs, nullptr, 2.f);
  // Without x fractions the three points spread evenly over the 40 width at 0, 20 and 40, and the
  // default thickness is 1.
  graphics->DrawData(COLOR_GREEN, IRECT(0.f, 0.f, 40.f, 100.f), heights, 3);
  EXPECT_EQ((std::vector<std::string>{
              "StrokePolyline color=(255,0,255,0) values=[42,186,92,93,242,0] blend=none thickness=2",
              "StrokePolyline color=(255,0,255,0) values=[0,100,20,50,40,0] blend=none thickness=1",
            }),
            recorder->Picture());
}

// Measuring places the text's box in the rectangle by the style's alignment; the recording back
// end's characters are half the size wide and its lines as high as the size.
TEST_F(RecordingFixture, MeasureTextPlacesTheBoxByAlignment)
{
  struct Case
  {
    EAlign align;
    EVAlign valign;
    IRECT expected;
  };
  const IRECT bounds(0.f, 520.f, 320.f, 568.f);
  const Case cases[] = {
    {EAlign::Center, EVAlign::Middle, IRECT(140.f, 534.f, 180.f, 554.f)},
    {EAlign::Near, EVAlign::Top, IRECT(0.f, 520.f, 40.f, 540.f)},
    {EAlign::Far, EVAlign::Bottom, IRECT(280.f, 548.f, 320.f, 568.f)},
  };
  for (const Case& c : cases)
  {
    IRECT box = bounds;
    // At size 20 each character is 10 wide, so ABCD measures 40 and one line is 20 high. Centred
    // in 320 by 48 at y 520 the box is x (320 - 40) / 2 = 140 to 180 and y 520 + (48 - 20) / 2 =
    // 534 to 554.
    const float width = graphics->MeasureText(IText(20.f, COLOR_GRAY, "text", c.align, c.valign), "ABCD", box);
    EXPECT_FLOAT_EQ(40.f, width);
    EXPECT_EQ(c.expected, box);
  }
  IRECT utf8 = bounds;
  // The width counts characters, not bytes: these four bytes are three characters, giving 3 * 10 =
  // 30.
  EXPECT_FLOAT_EQ(30.f, graphics->MeasureText(IText(20.f), "d\xc3\xa9j", utf8));
}

TEST_F(RecordingFixture, ClipRegionIsRecorded)
{
  graphics->PathClipRegion(IRECT(10.f, 10.f, 20.f, 20.f));
  // With no argument the clip region is recorded as an empty rectangle.
  graphics->PathClipRegion();
  EXPECT_EQ("ClipRegion rect=(10,10,20,20)", recorder->Picture()[0]);
  EXPECT_TRUE(recorder->Calls()[1].rect.Empty());
}
