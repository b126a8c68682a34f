#pragma once

#include "framework/graphics/IVStyle.h"

// The looks of the editor's vector controls, each the framework's default style with a few
// fields changed. Built once; the controls copy them.

// Font IDs the layout registers (EditorLayout.h names their files).
inline constexpr const char* kTextFontID = "text";
inline constexpr const char* kTitleFontID = "title";

// Orange of the knobs' arcs and pointers (green 203); the switches and buttons use 205.
inline constexpr IColor kKnobOrange(255, 255, 203, 67);
inline constexpr IColor kSwitchOrange(255, 255, 205, 67);
inline constexpr IColor kEditorGray(255, 127, 127, 127);

// The knobs: a dark grey handle, a translucent grey track and an orange value arc and pointer.
inline const IVStyle kKnobStyle =
  kDefaultStyle.WithDrawFrame(false)
    .WithDrawShadows(false)
    .WithFrameThickness(4.f)
    .WithPointerThickness(4.f)
    .WithDropShadow(0.f, 5.f, 5.f, 0.8f)
    .WithWidgetFrac(0.8f)
    .WithPointerInnerFrac(0.4f)
    .WithValueArcThickness(8.f)
    .WithTrackArcThickness(8.f)
    .WithColor(kFG, IColor(255, 70, 70, 70))
    .WithColor(kPR, IColor(255, 127, 127, 127))
    .WithColor(kFR, IColor(255, 32, 32, 32))
    .WithColor(kHL, IColor(255, 127, 127, 127))
    .WithColor(kSH, IColor(255, 0, 0, 0))
    .WithColor(kX1, kKnobOrange)
    .WithColor(kX2, kKnobOrange)
    .WithColor(kX3, IColor(127, 70, 70, 70))
    .WithLabelText(IText(20.f, kEditorGray, kTextFontID, EAlign::Center, EVAlign::Middle))
    .WithValueText(IText(20.f, kEditorGray, kTextFontID, EAlign::Center, EVAlign::Bottom));

// The EQ gain knobs: the value arc grows from the top of the sweep to either side.
inline const IVStyle kEqGainKnobStyle = kKnobStyle.WithAnchorFrac(0.5f);

// The compressor threshold knob: its level arc in blue-grey, its pointer reaching onto the arcs.
inline const IVStyle kThresholdKnobStyle =
  kKnobStyle.WithColor(kX1, IColor(255, 128, 128, 200)).WithPointerOuterFrac(1.2f);

// The labelled switches: a fully rounded dark grey body, orange while on, black text inside.
inline const IVStyle kSwitchStyle =
  kDefaultStyle.WithDrawShadows(false)
    .WithRoundness(1.f)
    .WithDropShadowXOffset(0.f)
    .WithDropShadowBlur(3.f)
    .WithDropShadowOpacity(0.8f)
    .WithColor(kFG, IColor(255, 70, 70, 70))
    .WithColor(kPR, kSwitchOrange)
    .WithColor(kSH, IColor(255, 0, 0, 0))
    .WithLabelText(IText(20.f, kEditorGray, kTextFontID, EAlign::Center, EVAlign::Middle))
    .WithValueText(IText(18.f, COLOR_BLACK, kTextFontID, EAlign::Center, EVAlign::Middle));

// The enable switches in the panels' corners: no label.
inline const IVStyle kEnableSwitchStyle = kSwitchStyle.WithShowLabel(false);

// The section panels: a transparent body with a 2-pixel grey frame and the title at the top left.
inline const IVStyle kPanelStyle =
  kDefaultStyle.WithRoundness(0.05f)
    .WithFrameThickness(2.f)
    .WithColor(kFG, IColor(0, 0, 0, 0))
    .WithLabelText(IText(20.f, kEditorGray, kTitleFontID, EAlign::Near, EVAlign::Middle));

// The input and output meters: green, yellow from -12 dB, red from -6 dB.
inline const IVStyle kMeterStyle = kDefaultStyle.WithColor(kFG, COLOR_GREEN)
                                     .WithColor(kX1, COLOR_YELLOW)
                                     .WithColor(kX2, COLOR_RED);

// The gain-reduction meter: one yellow-green throughout, its dB scale in grey.
inline constexpr IColor kGainReductionColor(255, 205, 255, 0);
inline const IVStyle kGainReductionMeterStyle =
  kDefaultStyle.WithColor(kFG, kGainReductionColor)
    .WithColor(kX1, kGainReductionColor)
    .WithColor(kX2, kGainReductionColor)
    .WithLabelText(IText(16.f, kEditorGray, kTextFontID, EAlign::Center, EVAlign::Middle));

// LOAD and SAVE: a dark grey rounded rectangle, grey 139 while pressed, no hover highlight.
inline const IVStyle kButtonStyle =
  kDefaultStyle.WithDrawFrame(false)
    .WithDrawShadows(false)
    .WithRoundness(0.2f)
    .WithColor(kBG, IColor(0, 255, 205, 67))
    .WithColor(kFG, IColor(255, 70, 70, 70))
    .WithColor(kPR, IColor(255, 139, 139, 139))
    .WithColor(kHL, IColor(0, 255, 205, 67))
    .WithLabelText(IText(20.f, kEditorGray, kTextFontID, EAlign::Center, EVAlign::Middle))
    .WithValueText(IText(20.f, kEditorGray, kTextFontID, EAlign::Center, EVAlign::Middle));

// The about button over the title: invisible in every state.
inline const IVStyle kAboutButtonStyle = kDefaultStyle.WithDrawFrame(false)
                                           .WithDrawShadows(false)
                                           .WithColor(kFG, COLOR_TRANSPARENT)
                                           .WithColor(kPR, COLOR_TRANSPARENT)
                                           .WithColor(kHL, COLOR_TRANSPARENT);
