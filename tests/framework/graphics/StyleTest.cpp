/*
 * Pins the default values of IText and IVStyle and checks how they are built. It covers every
 * field of a default IVStyle, the order of IText's constructor arguments, how an IVColorSpec fills
 * colour roles from a list, and that each chained With... call returns a changed copy touching one
 * field while the style it was called on stays as it was. Equality of whole IText and IVStyle
 * values carries most checks, so any field changing unexpectedly fails them.
 */
#include <gtest/gtest.h>

#include "framework/graphics/IText.h"
#include "framework/graphics/IVStyle.h"
#include "tests/framework/graphics/GraphicsPrinters.h"

TEST(IText, Defaults)
{
  const IText text;
  EXPECT_FLOAT_EQ(14.f, text.mSize);
  EXPECT_EQ(COLOR_BLACK, text.mFGColor);
  EXPECT_EQ("Roboto-Regular", text.mFont);
  EXPECT_EQ(EAlign::Center, text.mAlign);
  EXPECT_EQ(EVAlign::Middle, text.mVAlign);
  EXPECT_FLOAT_EQ(0.f, text.mAngle);
  EXPECT_EQ(COLOR_WHITE, text.mTextEntryBGColor);
  EXPECT_EQ(COLOR_BLACK, text.mTextEntryFGColor);
}

TEST(IText, ConstructorArgumentsInOrder)
{
  const IText title(22.f, COLOR_GRAY, "title", EAlign::Near, EVAlign::Bottom, 90.f, COLOR_RED, COLOR_BLUE);
  EXPECT_FLOAT_EQ(22.f, title.mSize);
  EXPECT_EQ(COLOR_GRAY, title.mFGColor);
  EXPECT_EQ("title", title.mFont);
  EXPECT_EQ(EAlign::Near, title.mAlign);
  EXPECT_EQ(EVAlign::Bottom, title.mVAlign);
  EXPECT_FLOAT_EQ(90.f, title.mAngle);
  EXPECT_EQ(COLOR_RED, title.mTextEntryBGColor);
  EXPECT_EQ(COLOR_BLUE, title.mTextEntryFGColor);
  // The chained With... setters applied to a default IText must give exactly the same value as the
  // full constructor.
  EXPECT_EQ(title, IText().WithSize(22.f).WithFGColor(COLOR_GRAY).WithFont("title").WithAlign(EAlign::Near)
                     .WithVAlign(EVAlign::Bottom).WithAngle(90.f).WithTEColors(COLOR_RED, COLOR_BLUE));
}

TEST(IVStyle, DefaultsOfEveryField)
{
  const IVStyle style;
  EXPECT_TRUE(style.hideCursor);
  EXPECT_TRUE(style.showLabel);
  EXPECT_TRUE(style.showValue);
  EXPECT_TRUE(style.drawFrame);
  EXPECT_TRUE(style.drawShadows);
  EXPECT_FALSE(style.emboss);
  EXPECT_FLOAT_EQ(0.f, style.roundness);
  EXPECT_FLOAT_EQ(1.f, style.frameThickness);
  EXPECT_FLOAT_EQ(1.f, style.pointerThickness);
  EXPECT_FLOAT_EQ(3.f, style.shadowOffset);
  EXPECT_FLOAT_EQ(3.f, style.dropShadowXOffset);
  EXPECT_FLOAT_EQ(3.f, style.dropShadowYOffset);
  EXPECT_FLOAT_EQ(0.f, style.dropShadowBlur);
  EXPECT_FLOAT_EQ(1.f, style.dropShadowOpacity);
  EXPECT_FLOAT_EQ(1.f, style.widgetFrac);
  EXPECT_FLOAT_EQ(0.2f, style.pointerInnerFrac);
  EXPECT_FLOAT_EQ(0.8f, style.pointerOuterFrac);
  EXPECT_FLOAT_EQ(0.f, style.angle);
  EXPECT_FLOAT_EQ(2.f, style.valueArcThickness);
  EXPECT_FLOAT_EQ(2.f, style.trackArcThickness);
  EXPECT_FLOAT_EQ(0.f, style.anchorFrac);
  EXPECT_FLOAT_EQ(-135.f, style.startAngle);
  EXPECT_FLOAT_EQ(135.f, style.endAngle);
  // Each of the three stroke option sets starts with the same defaults: miter limit 10, no dash,
  // butt caps and miter joins.
  for (const IStrokeOptions* options : {&style.arcStrokeOptions, &style.pointerStrokeOptions, &style.spareStrokeOptions})
  {
    EXPECT_FLOAT_EQ(10.f, options->mMiterLimit);
    EXPECT_TRUE(options->mDash.mLengths.empty());
    EXPECT_EQ(ELineCap::Butt, options->mCapOption);
    EXPECT_EQ(ELineJoin::Miter, options->mJoinOption);
  }

  const IVColorSpec& colors = style.colorSpec;
  // The default background is fully transparent. The other roles are opaque except the highlight
  // and shadow, whose alpha is only 10 and 60.
  EXPECT_EQ(IColor(0, 0, 0, 0), colors.GetColor(kBG));
  EXPECT_EQ(IColor(255, 200, 200, 200), colors.GetColor(kFG));
  EXPECT_EQ(IColor(255, 240, 240, 240), colors.GetColor(kPR));
  EXPECT_EQ(IColor(255, 70, 70, 70), colors.GetColor(kFR));
  EXPECT_EQ(IColor(10, 0, 0, 0), colors.GetColor(kHL));
  EXPECT_EQ(IColor(60, 0, 0, 0), colors.GetColor(kSH));
  EXPECT_EQ(IColor(255, 0, 0, 0), colors.GetColor(kX1));
  EXPECT_EQ(IColor(255, 0, 255, 0), colors.GetColor(kX2));
  EXPECT_EQ(IColor(255, 0, 0, 255), colors.GetColor(kX3));

  // The default label text is 19 high and top-aligned. The value text differs only in size 14 and
  // bottom alignment, checked by deriving it from the label.
  const IText label(19.f, COLOR_BLACK, "Roboto-Regular", EAlign::Center, EVAlign::Top, 0.f, IColor(255, 255, 255, 255),
                    IColor(255, 0, 0, 0));
  EXPECT_EQ(label, style.labelText);
  EXPECT_EQ(label.WithSize(14.f).WithVAlign(EVAlign::Bottom), style.valueText);
  // A default-constructed style equals kDefaultStyle, so tests may use either.
  EXPECT_EQ(style, kDefaultStyle);
}

TEST(IVStyle, ColorSpecFromAListFillsRolesInOrder)
{
  const IVColorSpec colors{COLOR_RED, COLOR_GREEN};
  EXPECT_EQ(COLOR_RED, colors.GetColor(kBG));
  EXPECT_EQ(COLOR_GREEN, colors.GetColor(kFG));
  // Roles the list does not reach keep their default colours.
  EXPECT_EQ(kDefaultPRColor, colors.GetColor(kPR));
  EXPECT_EQ(kDefaultX3Color, colors.GetColor(kX3));
}

// Each With... changes its own field and nothing else.
TEST(IVStyle, DerivingChangesOnlyTheNamedFields)
{
  const IVStyle base;
  const IVStyle knob = base.WithDrawFrame(false)
                         .WithDrawShadows(false)
                         .WithFrameThickness(4.f)
                         .WithPointerThickness(4.f)
                         .WithDropShadow(0.f, 5.f, 5.f, 0.8f)
                         .WithWidgetFrac(0.8f)
                         .WithPointerInnerFrac(0.4f)
                         .WithValueArcThickness(8.f)
                         .WithTrackArcThickness(8.f)
                         .WithColor(kFG, IColor(255, 70, 70, 70))
                         .WithColor(kX1, IColor(255, 255, 203, 67))
                         .WithLabelText(IText(20.f, COLOR_GRAY, "text", EAlign::Center, EVAlign::Middle));

  // The expected style is built by assigning fields directly, so the equality below also fails if
  // any With... call touched a field it does not name.
  IVStyle expected;
  expected.drawFrame = false;
  expected.drawShadows = false;
  expected.frameThickness = 4.f;
  expected.pointerThickness = 4.f;
  expected.dropShadowXOffset = 0.f;
  expected.dropShadowYOffset = 5.f;
  expected.dropShadowBlur = 5.f;
  expected.dropShadowOpacity = 0.8f;
  expected.widgetFrac = 0.8f;
  expected.pointerInnerFrac = 0.4f;
  expected.valueArcThickness = 8.f;
  expected.trackArcThickness = 8.f;
  expected.colorSpec.SetColor(kFG, IColor(255, 70, 70, 70));
  expected.colorSpec.SetColor(kX1, IColor(255, 255, 203, 67));
  expected.labelText = IText(20.f, COLOR_GRAY, "text", EAlign::Center, EVAlign::Middle);
  EXPECT_EQ(expected, knob);

  const IVStyle eqGain = knob.WithAnchorFrac(0.5f);
  EXPECT_FLOAT_EQ(0.5f, eqGain.anchorFrac);
  // Resetting the anchor to 0, its default, restores equality, so WithAnchorFrac changes nothing
  // else.
  EXPECT_EQ(knob, eqGain.WithAnchorFrac(0.f));
  // A pointer outer fraction above 1 is stored as given.
  EXPECT_FLOAT_EQ(1.2f, knob.WithPointerOuterFrac(1.2f).pointerOuterFrac);
  EXPECT_EQ(IColor(255, 255, 203, 67), knob.GetColor(kX1));
  // The base it was derived from is untouched.
  EXPECT_EQ(kDefaultStyle, base);
}

TEST(IVStyle, SweepAndStrokeSetters)
{
  IStrokeOptions dashed;
  dashed.mDash.mLengths = {2.f, 2.f};
  dashed.mCapOption = ELineCap::Round;
  const IVStyle style = IVStyle().WithStartAngle(-90.f).WithEndAngle(90.f).WithArcStrokeOptions(dashed)
                          .WithShowLabel(false).WithShowValue(false).WithEmboss(true).WithHideCursor(false)
                          .WithRoundness(0.05f).WithShadowOffset(2.f).WithAngle(45.f);
  EXPECT_FLOAT_EQ(-90.f, style.startAngle);
  EXPECT_FLOAT_EQ(90.f, style.endAngle);
  EXPECT_EQ(dashed, style.arcStrokeOptions);
  // Setting the arc stroke options leaves the pointer's at their defaults.
  EXPECT_EQ(IStrokeOptions(), style.pointerStrokeOptions);
  EXPECT_FALSE(style.showLabel);
  EXPECT_FALSE(style.showValue);
  EXPECT_TRUE(style.emboss);
  EXPECT_FALSE(style.hideCursor);
  EXPECT_FLOAT_EQ(0.05f, style.roundness);
  EXPECT_FLOAT_EQ(2.f, style.shadowOffset);
  EXPECT_FLOAT_EQ(45.f, style.angle);
}
