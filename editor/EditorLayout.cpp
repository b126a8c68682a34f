/*
 * Builds the whole editor in one pass over an IGraphics: a corner resizer, background and fonts,
 * then the footer with its buttons and five panels (input, drive, equaliser, compressor, output)
 * whose knobs, switches and meters each bind to a parameter or a control tag. Every rectangle is a
 * fraction of the window's width W and height H plus fixed pixel offsets, so the layout follows
 * the size it is called with. The meters and the threshold knob get control tags that other code
 * can look up; all other controls take kNoTag. The button actions come from the caller.
 */
#include "editor/EditorLayout.h"

#include "editor/EditorStyles.h"
#include "editor/QLICornerResizerControl.h"
#include "editor/QThresholdKnobControl.h"
#include "editor/QVMeter.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/ITextControl.h"
#include "framework/graphics/IVButtonControl.h"
#include "framework/graphics/IVKnobControl.h"
#include "framework/graphics/IVPanelControl.h"
#include "framework/graphics/IVToggleControl.h"
#include "model/PluginTags.h"

namespace
{
// Shared by every knob made by Knob and by the threshold knob, so all drags behave alike.
constexpr double kKnobGearing = 4.0;
// Meter ranges, dB.
constexpr float kLevelMeterMinDb = -36.f;
// Gain reduction spans 20 dB, the level meters 36 dB; both top out at 0 dB.
constexpr float kGainReductionMeterMinDb = -20.f;
constexpr float kMeterMaxDb = 0.f;

// IColor takes alpha first, so this is an opaque grey.
const IColor kFooterTextColor(255, 127, 127, 127);

// Every knob: editable value text below the widget, vertical drag, gearing 4.
IVKnobControl* Knob(const IRECT& bounds, int paramIdx, const char* label, const IVStyle& style)
{
  return new IVKnobControl(bounds, paramIdx, label, style, true, false, EDirection::Vertical, kKnobGearing);
}

// Every switch: the parameter's name as label (where the style shows one), "OFF" / "ON" inside.
IVToggleControl* Switch(const IRECT& bounds, int paramIdx, const IVStyle& style)
{
  return new IVToggleControl(bounds, paramIdx, "", style, "OFF", "ON");
}
} // namespace

void LayoutEditor(IGraphics& g, const EditorButtonActions& actions)
{
  // As floats, every rectangle below is computed in float; for example with W = 800, 2 * W / 5 is
  // exactly 320.
  const float W = static_cast<float>(g.Width());
  const float H = static_cast<float>(g.Height());

  // In Scale mode a resize scales what is drawn, so this layout, computed once from W and H, keeps
  // its proportions.
  g.AttachCornerResizer(new QLICornerResizerControl(IRECT(0.f, 0.f, W, H), kCornerResizerSize),
                        EUIResizerMode::Scale, false);
  g.AttachPanelBackground(IPattern(COLOR_BLACK));
  // The fonts are loaded before the text controls and styles that name their IDs are attached.
  g.LoadFont(kDefaultFontID, kDefaultFontFile);
  g.LoadFont(kTextFontID, kTextFontFile);
  g.LoadFont(kTitleFontID, kTitleFontFile);

  // Footer.
  g.AttachControl(new ITextControl(IRECT(0.f, H - 80.f, 2.f * W / 5.f, H - 32.f), "Vardel Q5870 Bass Channel",
                                   IText(22.f, kFooterTextColor, kTitleFontID, EAlign::Center, EVAlign::Middle),
                                   COLOR_TRANSPARENT, true),
                  kNoTag, "");
  // The title fills H - 80 .. H - 32 and this line H - 32 .. H, both over the left two fifths of
  // the width.
  g.AttachControl(new ITextControl(IRECT(0.f, H - 32.f, 2.f * W / 5.f, H), "Made in Italy",
                                   IText(16.f, kFooterTextColor, kTextFontID, EAlign::Center, EVAlign::Middle),
                                   COLOR_TRANSPARENT, true),
                  kNoTag, "");
  g.EnableTooltips(true);

  // Unlabelled and attached after the footer text, this button covers the lower part of the
  // title's rectangle (H - 60 .. H - 32).
  g.AttachControl(new IVButtonControl(IRECT(0.f, H - 60.f, 2.f * W / 5.f, H - 32.f), actions.about, "",
                                      kAboutButtonStyle, false, false, EVShape::Rectangle),
                  kNoTag, "");
  // LOAD and SAVE are each 2/40 of the width with a 2/40 gap centred on W / 2: at W = 800, 340 ..
  // 380 and 420 .. 460.
  g.AttachControl(new IVButtonControl(IRECT(17.f * W / 40.f, H - 60.f, 19.f * W / 40.f, H - 20.f), actions.load,
                                      "LOAD", kButtonStyle, true, true, EVShape::Rectangle),
                  kNoTag, "");
  g.AttachControl(new IVButtonControl(IRECT(21.f * W / 40.f, H - 60.f, 23.f * W / 40.f, H - 20.f), actions.save,
                                      "SAVE", kButtonStyle, true, true, EVShape::Rectangle),
                  kNoTag, "");

  // Input.
  g.AttachControl(new IVPanelControl(IRECT(18.f, 10.f, W / 4.f + 6.f, H / 3.f + 38.f), " Input", kPanelStyle), kNoTag,
                  "");
  // The knob's rectangle starts exactly where the meter's ends, at W / 16 - 1, so the two share
  // the panel's upper row.
  g.AttachControl(new QVMeter(IRECT(34.f, 46.f, W / 16.f - 1.f, H / 3.f - 32.f), kMeterStyle, kLevelMeterMinDb,
                              kMeterMaxDb, false),
                  kCtrlTagInputMeter, "");
  g.AttachControl(Knob(IRECT(W / 16.f - 1.f, 46.f, W / 4.f - 10.f, H / 3.f - 32.f), kInputGain, "Input gain", kKnobStyle),
                  kNoTag, "");
  // Pad and phase switches split the bottom row of the input panel: at W = 800, 42 .. 100 and 124
  // .. 182.
  g.AttachControl(Switch(IRECT(42.f, H / 3.f - 28.f, W / 8.f, H / 3.f + 26.f), kInputPad, kSwitchStyle), kNoTag, "");
  g.AttachControl(Switch(IRECT(W / 8.f + 24.f, H / 3.f - 28.f, W / 4.f - 18.f, H / 3.f + 26.f), kPhaseReverse,
                         kSwitchStyle),
                  kNoTag, "");

  // Drive.
  g.AttachControl(new IVPanelControl(IRECT(16.f, H / 3.f + 36.f, W / 4.f + 4.f, H - 88.f), " Drive", kPanelStyle),
                  kNoTag, "");
  // Amount and Dry / Wet stack in one column; at H = 600 they span 268 .. 372 and 396 .. 500.
  g.AttachControl(Knob(IRECT(28.f, H / 3.f + 68.f, W / 4.f - 8.f, 2.f * H / 3.f - 28.f), kDriveLevel, "Amount",
                       kKnobStyle),
                  kNoTag, "");
  g.AttachControl(Knob(IRECT(28.f, 2.f * H / 3.f - 4.f, W / 4.f - 8.f, H - 100.f), kDriveDryWet, "Dry / Wet",
                       kKnobStyle),
                  kNoTag, "");
  // The enable switch is a 32-pixel square at the drive panel's top right, its right edge on the
  // panel's at W / 4 + 4.
  g.AttachControl(Switch(IRECT(W / 4.f - 28.f, H / 3.f + 56.f, W / 4.f + 4.f, H / 3.f + 88.f), kDriveEnable,
                         kEnableSwitchStyle),
                  kNoTag, "");

  // The two free switches above the equaliser.
  g.AttachControl(Switch(IRECT(W / 4.f + 76.f, 24.f, W / 2.f - 64.f, 82.f), kBassBoost, kSwitchStyle), kNoTag, "");
  // The two switches mirror each other about W / 2: at W = 800, 276 .. 336 and 464 .. 524.
  g.AttachControl(Switch(IRECT(W / 2.f + 64.f, 24.f, 3.f * W / 4.f - 76.f, 82.f), kTransient, kSwitchStyle), kNoTag,
                  "");

  // Equalizer.
  g.AttachControl(new IVPanelControl(IRECT(W / 4.f + 12.f, 90.f, 3.f * W / 4.f - 12.f, H - 88.f), " Equalizer",
                                     kPanelStyle),
                  kNoTag, "");
  // A 32-pixel square whose right edge is the equaliser panel's right edge, 3W / 4 - 12.
  g.AttachControl(Switch(IRECT(3.f * W / 4.f - 44.f, 110.f, 3.f * W / 4.f - 12.f, 142.f), kEQEnable,
                         kEnableSwitchStyle),
                  kNoTag, "");
  // The equaliser has three columns split at twelfths of the width; frequencies form the top row,
  // gains the middle and, below, high pass, Q and low pass.
  g.AttachControl(Knob(IRECT(W / 4.f + 28.f, 126.f, 5.f * W / 12.f - 12.f, H / 3.f + 28.f), kEQLowFreq, "Low freq.",
                       kKnobStyle),
                  kNoTag, "");
  g.AttachControl(Knob(IRECT(5.f * W / 12.f + 20.f, 126.f, 7.f * W / 12.f - 20.f, H / 3.f + 28.f), kEQMidFreq,
                       "Mid freq.", kKnobStyle),
                  kNoTag, "");
  g.AttachControl(Knob(IRECT(7.f * W / 12.f + 12.f, 126.f, 3.f * W / 4.f - 28.f, H / 3.f + 28.f), kEQHighFreq,
                       "High freq.", kKnobStyle),
                  kNoTag, "");
  // Gain knobs take their own style, separate from the frequency and Q knobs.
  g.AttachControl(Knob(IRECT(W / 4.f + 28.f, H / 3.f + 60.f, 5.f * W / 12.f - 12.f, 2.f * H / 3.f - 38.f), kEQLowGain,
                       "Low gain", kEqGainKnobStyle),
                  kNoTag, "");
  g.AttachControl(Knob(IRECT(5.f * W / 12.f + 20.f, H / 3.f + 60.f, 7.f * W / 12.f - 20.f, 2.f * H / 3.f - 38.f),
                       kEQMidGain, "Mid gain", kEqGainKnobStyle),
                  kNoTag, "");
  g.AttachControl(Knob(IRECT(7.f * W / 12.f + 12.f, H / 3.f + 60.f, 3.f * W / 4.f - 28.f, 2.f * H / 3.f - 38.f),
                       kEQHighGain, "High gain", kEqGainKnobStyle),
                  kNoTag, "");
  // Only the middle band has a Q knob; the outer columns of this row hold the pass filters.
  g.AttachControl(Knob(IRECT(5.f * W / 12.f + 20.f, 2.f * H / 3.f - 6.f, 7.f * W / 12.f - 20.f, H - 104.f), kEQMidQ,
                       "Mid Q", kKnobStyle),
                  kNoTag, "");
  // The pass-filter knobs sit 2 pixels further in and lower than the knobs above them.
  g.AttachControl(Knob(IRECT(W / 4.f + 30.f, 2.f * H / 3.f - 4.f, 5.f * W / 12.f - 14.f, H - 106.f), kHiPassFreq,
                       "High pass", kKnobStyle),
                  kNoTag, "");
  g.AttachControl(Knob(IRECT(7.f * W / 12.f + 14.f, 2.f * H / 3.f - 4.f, 3.f * W / 4.f - 30.f, H - 106.f),
                       kLowPassFreq, "Low pass", kKnobStyle),
                  kNoTag, "");

  // Compressor.
  g.AttachControl(new IVPanelControl(IRECT(3.f * W / 4.f - 8.f, 8.f, W - 16.f, 2.f * H / 3.f - 56.f), " Compressor",
                                     kPanelStyle),
                  kNoTag, "");
  // Built directly instead of through Knob, with the same value-text, vertical-drag and gearing
  // arguments, and tagged so other code can reach it.
  g.AttachControl(new QThresholdKnobControl(IRECT(13.f * W / 16.f - 14.f, 66.f, 29.f * W / 32.f - 27.f, H / 3.f - 22.f),
                                            kCompThreshold, "Threshold", kThresholdKnobStyle, true, false,
                                            EDirection::Vertical, kKnobGearing),
                  kCtrlTagThresholdKnob, "");
  g.AttachControl(Knob(IRECT(13.f * W / 16.f - 14.f, H / 3.f + 24.f, 29.f * W / 32.f - 27.f, 2.f * H / 3.f - 64.f),
                       kCompRatio, "Ratio", kKnobStyle),
                  kNoTag, "");
  g.AttachControl(Knob(IRECT(29.f * W / 32.f - 11.f, 66.f, W - 24.f, H / 3.f - 22.f), kCompOutGain, "Out gain",
                       kKnobStyle),
                  kNoTag, "");
  g.AttachControl(Knob(IRECT(29.f * W / 32.f - 11.f, H / 3.f + 24.f, W - 24.f, 2.f * H / 3.f - 64.f), kCompDryWet,
                       "Dry / Wet", kKnobStyle),
                  kNoTag, "");
  // The lookup right after relies on this tag naming exactly this control and on that control
  // being a QVMeter.
  g.AttachControl(new QVMeter(IRECT(3.f * W / 4.f + 4.f, 40.f, 13.f * W / 16.f - 22.f, 2.f * H / 3.f - 68.f),
                              kGainReductionMeterStyle, kGainReductionMeterMinDb, kMeterMaxDb, true),
                  kCtrlTagGainReductionMeter, "");
  // Gain reduction: the bar hangs from the top and the held peak is the deepest reduction.
  static_cast<QVMeter*>(g.GetControlWithTag(kCtrlTagGainReductionMeter))->SetReversed(true);
  // A 32-pixel square in the compressor panel's top right, 16 pixels from the window's right edge.
  g.AttachControl(Switch(IRECT(W - 48.f, 28.f, W - 16.f, 60.f), kCompEnable, kEnableSwitchStyle), kNoTag, "");

  // Output.
  g.AttachControl(new IVPanelControl(IRECT(3.f * W / 4.f - 8.f, 2.f * H / 3.f - 56.f, W - 16.f, H - 88.f), " Output",
                                     kPanelStyle),
                  kNoTag, "");
  // The output panel starts at 2H / 3 - 56, where the compressor panel ends; this meter ends at
  // 13W / 16 - 26, where the knob begins.
  g.AttachControl(new QVMeter(IRECT(3.f * W / 4.f + 8.f, 2.f * H / 3.f - 20.f, 13.f * W / 16.f - 26.f, H - 104.f),
                              kMeterStyle, kLevelMeterMinDb, kMeterMaxDb, false),
                  kCtrlTagOutputMeter, "");
  // The gain knob runs from the meter's right edge to 32 pixels short of the window's right edge.
  g.AttachControl(Knob(IRECT(13.f * W / 16.f - 26.f, 2.f * H / 3.f - 20.f, W - 32.f, H - 104.f), kOutputGain,
                       "Output gain", kKnobStyle),
                  kNoTag, "");
}
