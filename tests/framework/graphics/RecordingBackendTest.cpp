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

TEST_F(RecordingFixture, KeepsEveryCallWithItsArgumentsInOrder)
{
  const IBlend half(EBlend::Default, 0.4f);
  IStrokeOptions round;
  round.mCapOption = ELineCap::Round;

  graphics->BeginFrame();
  graphics->FillRect(COLOR_BLACK, IRECT(0.f, 0.f, 800.f, 600.f));
  graphics->DrawArc(kTrack, 667.f, 110.f, 25.f, -135.f, 135.f, nullptr, 8.f);
  graphics->DrawArc(kOrange, 667.f, 110.f, 25.f, -135.f, 0.f, &half, 8.f, round);
  graphics->DrawRadialLine(kOrange, 667.f, 110.f, 0.f, 10.f, 30.f, nullptr, 4.f);
  graphics->FillArc(COLOR_GREEN, 100.f, 50.f, 40.f, -135.f, -45.f, &half);
  graphics->DrawLine(COLOR_YELLOW, 34.f, 100.f, 49.f, 100.f, &half, 2.f);
  graphics->FillTriangle(IColor(128, 255, 205, 67), 781.f, 599.f, 799.f, 581.f, 799.f, 599.f);
  graphics->FillRoundRect(COLOR_DARK_GRAY, IRECT(340.f, 540.f, 380.f, 580.f), 4.f);
  graphics->EndFrame();

  const std::vector<std::string> expected = {
    "BeginFrame",
    "FillRect color=(255,0,0,0) rect=(0,0,800,600) blend=none",
    "DrawArc color=(127,70,70,70) values=[667,110,25,-135,135] blend=none thickness=8",
    "DrawArc color=(255,255,203,67) values=[667,110,25,-135,0] blend=default@0.4 thickness=8",
    "DrawRadialLine color=(255,255,203,67) values=[667,110,0,10,30] blend=none thickness=4",
    "FillArc color=(255,0,255,0) values=[100,50,40,-135,-45] blend=default@0.4",
    "DrawLine color=(255,255,255,0) values=[34,100,49,100] blend=default@0.4 thickness=2",
    "FillTriangle color=(128,255,205,67) values=[781,599,799,581,799,599] blend=none",
    "FillRoundRect color=(255,70,70,70) rect=(340,540,380,580) values=[4,4,4,4] blend=none",
    "EndFrame",
  };
  EXPECT_EQ(expected, recorder->Descriptions());
  EXPECT_EQ(round, recorder->Calls()[3].stroke);
  EXPECT_EQ(IStrokeOptions(), recorder->Calls()[2].stroke);
}

TEST_F(RecordingFixture, PathsAndGradientFills)
{
  const IRECT bar(34.f, 46.f, 49.f, 168.f);
  graphics->PathRect(bar);
  graphics->PathFill(IPattern::CreateLinearGradient(bar, EDirection::Vertical,
                                                    {{IColor(0, 0, 0, 0), 0.f}, {IColor(178, 0, 0, 0), 1.f}}));
  graphics->PathClear();
  graphics->PathMoveTo(800.f, 300.f);
  graphics->PathArc(800.f, 300.f, 202.f, -116.6f, -63.4f);
  graphics->PathClose();
  graphics->PathFill(IPattern::CreateRadialGradient(800.f, 300.f, 200.f, {{COLOR_TRANSPARENT, 0.3f}, {IColor(255, 32, 32, 32), 1.f}}),
                     IFillOptions(EFillRule::Winding), nullptr);
  graphics->PathRoundRect(IRECT(0.f, 0.f, 100.f, 20.f), 5.f);
  graphics->PathStroke(IPattern(COLOR_DARK_GRAY), 2.f);

  const std::vector<std::string> expected = {
    "PathRect rect=(34,46,49,168)",
    "PathFill pattern=linear(41.5,46->41.5,168) 0:(0,0,0,0) 1:(178,0,0,0) winding blend=none",
    "PathClear",
    "PathMoveTo values=[800,300]",
    "PathArc values=[800,300,202,-116.6,-63.4] cw",
    "PathClose",
    "PathFill pattern=radial(800,300 r200) 0.3:(0,0,0,0) 1:(255,32,32,32) winding blend=none",
    "PathRoundRect rect=(0,0,100,20) values=[5,5,5,5]",
    "PathStroke pattern=solid(255,70,70,70) blend=none thickness=2",
  };
  EXPECT_EQ(expected, recorder->Descriptions());
}

TEST_F(RecordingFixture, LayersRecordTheirDepthAndTheShadow)
{
  const IRECT knob(636.f, 66.f, 698.f, 178.f);
  graphics->StartLayer(nullptr, knob);
  graphics->FillCircle(COLOR_DARK_GRAY, 667.f, 122.f, 20.f);
  ILayerPtr layer = graphics->EndLayer();
  ASSERT_NE(nullptr, layer);
  EXPECT_EQ(knob, layer->Bounds());
  EXPECT_FALSE(layer->IsCacheable());
  graphics->ApplyLayerDropShadow(layer, IShadow(IPattern(COLOR_BLACK), 5.f, 0.f, 5.f, 0.8f, true));
  graphics->DrawLayer(layer);

  const std::vector<std::string> expected = {
    "StartLayer rect=(636,66,698,178) uncached",
    "FillCircle color=(255,70,70,70) values=[667,122,20] blend=none layer=1",
    "EndLayer rect=(636,66,698,178)",
    "ApplyLayerDropShadow rect=(636,66,698,178) values=[5,0,5,0.8] pattern=solid(255,0,0,0) with-foreground",
    "DrawLayer rect=(636,66,698,178) blend=none",
  };
  EXPECT_EQ(expected, recorder->Descriptions());
  EXPECT_EQ(0, recorder->OpenLayers());
}

TEST_F(RecordingFixture, UnbalancedLayersAreHarmless)
{
  EXPECT_EQ(nullptr, graphics->EndLayer());
  ILayerPtr none;
  graphics->ApplyLayerDropShadow(none, IShadow());
  graphics->DrawLayer(none);
  EXPECT_TRUE(recorder->Calls().empty());

  graphics->BeginFrame();
  graphics->StartLayer(nullptr, IRECT(0.f, 0.f, 10.f, 10.f), true);
  graphics->StartLayer(nullptr, IRECT(0.f, 0.f, 5.f, 5.f));
  EXPECT_TRUE(graphics->LayerOpen());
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
  graphics->DrawText(title, nullptr, IRECT());
  ASSERT_EQ(2u, recorder->Calls().size());
  const DrawCall& call = recorder->Calls()[0];
  EXPECT_EQ(EDrawOp::DrawText, call.op);
  EXPECT_EQ("Vardel Q5870 Bass Channel", call.text);
  EXPECT_EQ(title, call.textStyle);
  EXPECT_EQ(IRECT(0.f, 520.f, 320.f, 568.f), call.rect);
  EXPECT_FALSE(call.blend.has_value());
  EXPECT_EQ("", recorder->Calls()[1].text);
}

TEST_F(RecordingFixture, DrawDataKeepsHeightsAndXFractions)
{
  const float heights[3] = {0.f, 0.5f, 1.f};
  const float xs[3] = {0.f, 0.25f, 1.f};
  graphics->DrawData(COLOR_GREEN, IRECT(42.f, 0.f, 242.f, 186.f), heights, 3, xs, nullptr, 2.f);
  graphics->DrawData(COLOR_GREEN, IRECT(), heights, 3);
  EXPECT_EQ("DrawData color=(255,0,255,0) rect=(42,0,242,186) values=[0,0.5,1] x=[0,0.25,1] blend=none thickness=2",
            Describe(recorder->Calls()[0]));
  EXPECT_TRUE(recorder->Calls()[1].xValues.empty());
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
    const float width = graphics->MeasureText(IText(20.f, COLOR_GRAY, "text", c.align, c.valign), "ABCD", box);
    EXPECT_FLOAT_EQ(40.f, width);
    EXPECT_EQ(c.expected, box);
  }
  IRECT utf8 = bounds;
  EXPECT_FLOAT_EQ(30.f, graphics->MeasureText(IText(20.f), "d\xc3\xa9j", utf8));
}

TEST_F(RecordingFixture, ClipRegionIsRecorded)
{
  graphics->PathClipRegion(IRECT(10.f, 10.f, 20.f, 20.f));
  graphics->PathClipRegion();
  EXPECT_EQ("ClipRegion rect=(10,10,20,20)", Describe(recorder->Calls()[0]));
  EXPECT_TRUE(recorder->Calls()[1].rect.Empty());
}
