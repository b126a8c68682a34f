/*
 * Builds a fixed demo screen: file-local styles and two generated curves feed caption, graph and
 * radial-meter controls, placed at the rectangles the header declares. The captions are bound to
 * the two parameters GalleryDelegate declares, so the graphics need that delegate set before the
 * build. Each control is attached first and then configured or fed. The meters are fed and drawn
 * for a run of frames, so the next draw shows them settled.
 */
#include "tools/controls_gallery/ControlsGallery.h"

#include <cmath>
#include <vector>

#include "editor/EditorStyles.h"
#include "editor/QCaptionControl.h"
#include "editor/QVGraphDisplay.h"
#include "editor/QVMeterRadial.h"
#include "framework/core/IParam.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IPattern.h"

namespace
{
// Also the panel pattern and the radial meters' kBG, so the meters blend into the panel.
const IColor kBackground(255, 24, 24, 28);
const IText kCaptionText(18.f, COLOR_WHITE, "text", EAlign::Center, EVAlign::Middle);
const IText kLabelText(16.f, COLOR_GRAY, "text", EAlign::Center, EVAlign::Top);
const IVStyle kCaptionStyle = kDefaultStyle.WithColor(kBG, IColor(255, 30, 40, 60))
                                .WithColor(kFR, IColor(255, 255, 205, 67))
                                .WithColor(kSH, IColor(200, 0, 0, 0))
                                .WithRoundness(0.3f)
                                .WithDropShadow(3.f, 4.f, 4.f, 0.8f)
                                .WithLabelText(kLabelText);
const IVStyle kGraphStyle = kDefaultStyle.WithColor(kBG, COLOR_BLACK)
                              .WithColor(kFG, IColor(255, 255, 203, 67))
                              .WithColor(kFR, COLOR_DARK_GRAY)
                              .WithColor(kHL, IColor(255, 0, 160, 255))
                              .WithFrameThickness(2.f)
                              .WithLabelText(IText(12.f, COLOR_GRAY, "text", EAlign::Near, EVAlign::Top));
const IVStyle kRadialStyle = kMeterStyle.WithColor(kBG, kBackground)
                               .WithLabelText(IText(12.f, COLOR_WHITE, "text", EAlign::Near, EVAlign::Top));

// kSpectrumPoints and kLinearPoints size both the generated curves and the graphs built from them,
// which matters because SetValues is handed only a data pointer.
constexpr int kSampleRate = 48000;
constexpr int kSpectrumPoints = 512;
constexpr int kLinearPoints = 101;
// Frames drawn before the picture: the needles' held peaks and the covers settle.
constexpr int kSettleFrames = 40;

// A bass-like spectrum: a resonance near 80 Hz over a gentle slope, in dB.
std::vector<double> SpectrumDb()
{
  std::vector<double> db(kSpectrumPoints);
  // This is int division: 48000 / 1024 gives 46, so the points run from 0 to 511 * 46 = 23506 Hz.
  const double binHz = kSampleRate / (2 * kSpectrumPoints);
  for (int i = 0; i < kSpectrumPoints; ++i)
  {
    // Clamping to 1 Hz keeps bin 0 out of log2(0).
    const double f = std::max(1.0, i * binHz);
    const double octavesFromPeak = std::log2(f / 80.0);
    // A tilt centred on 1 kHz, minus a dip of up to 18 dB that vanishes at 80 Hz. At 80 Hz this
    // gives -12 - 3 * 3.64, about -22.9 dB. At 1 kHz it gives -12 - 18, about -30 dB.
    db[static_cast<std::size_t>(i)] = -12.0 - 6.0 * std::fabs(std::log2(f / 1000.0)) * 0.5 -
                                      18.0 * (1.0 - std::exp(-octavesFromPeak * octavesFromPeak));
  }
  return db;
}

// A damped oscillation as linear magnitudes.
std::vector<double> DampedMagnitudes()
{
  std::vector<double> values(kLinearPoints);
  for (int i = 0; i < kLinearPoints; ++i)
  {
    // t runs from 0 to 10 in steps of 0.1, the linear graph's horizontal range. Values start at
    // 2.2 at t = 0 and stay above zero, because 1.2 + cos is at least 0.2.
    const double t = i / 10.0;
    values[static_cast<std::size_t>(i)] = std::exp(-0.25 * t) * (1.2 + std::cos(2.0 * t));
  }
  return values;
}
} // namespace

GalleryDelegate::GalleryDelegate() : IEditorDelegate(kNumGalleryParams)
{
  GetParam(kGain)->InitGain("Gain", -12.5, -60.0, 0.0, 0.5);
  GetParam(kShape)->InitEnum("Shape", 2, {"Sine", "Triangle", "Saw"});
}

void BuildControlsGallery(IGraphics& graphics)
{
  // Fonts load before any control is attached, since the styles name the "text" font.
  graphics.LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
  graphics.LoadFont("text", "TitilliumWeb-Regular.ttf");
  graphics.AttachPanelBackground(IPattern(kBackground));

  graphics.AttachControl(new QCaptionControl(kGalleryShadowCaption, GalleryDelegate::kGain, kCaptionText,
                                             kCaptionStyle, true, "Gain"));
  graphics.AttachControl(new QCaptionControl(kGalleryListCaption, GalleryDelegate::kShape, kCaptionText,
                                             kCaptionStyle.WithDrawShadows(false).WithRoundness(0.5f), false, "Shape"));
  IControl* disabled = graphics.AttachControl(new QCaptionControl(
    kGalleryDisabledCaption, GalleryDelegate::kGain, kCaptionText, kCaptionStyle.WithDrawShadows(false), true, "Off"));
  disabled->SetDisabled(true);
  // Bound to no parameter, so its string comes only from SetCaptionText, called once it is
  // attached.
  auto* text = new QCaptionControl(kGalleryTextCaption, nullptr, kCaptionText,
                                   kCaptionStyle.WithRoundness(0.f).WithDrawShadows(false), true, "Name");
  graphics.AttachControl(text);
  text->SetCaptionText("Bass DI");

  auto* spectrum = new QVGraphDisplay(kGalleryLogGraph, kSpectrumPoints, 0.f, 20000.f, -60.f, 0.f, true, true, true,
                                      kGraphStyle);
  graphics.AttachControl(spectrum);
  // Configured only after AttachControl; SpectrumDb's 512 values fill the 512 points.
  spectrum->SetSampleRate(kSampleRate);
  spectrum->AddDbMark(-24.f);
  const std::vector<double> spectrumDb = SpectrumDb();
  spectrum->SetValues(spectrumDb.data(), true);

  auto* linear =
    new QVGraphDisplay(kGalleryLinearGraph, kLinearPoints, 0.f, 10.f, -30.f, 6.f, true, true, false, kGraphStyle);
  graphics.AttachControl(linear);
  linear->AddFreqMark(2.5f);
  linear->AddDbMark(-6.f);
  const std::vector<double> magnitudes = DampedMagnitudes();
  // The flag is true for the dB spectrum and false here for plain magnitudes, shown against -30 to
  // 6 with a mark at 2.5 on the 0 to 10 axis.
  linear->SetValues(magnitudes.data(), false);

  auto* radial = new QVMeterRadial(kGalleryRadial, kRadialStyle, -60.f, 0.f, true);
  auto* mirrored = new QVMeterRadial(kGalleryMirroredRadial, kRadialStyle, -60.f, 0.f, true);
  // The gain-reduction meter spans only -20 to 0 dB and swaps the library style's kBG for the
  // panel colour.
  auto* reversed = new QVMeterRadial(kGalleryReversedRadial, kGainReductionMeterStyle.WithColor(kBG, kBackground),
                                     -20.f, 0.f, false);
  auto* off = new QVMeterRadial(kGalleryDisabledRadial, kRadialStyle, -60.f, 0.f, false);
  for (QVMeterRadial* meter : {radial, mirrored, reversed, off})
    graphics.AttachControl(meter);
  radial->SetMarks({0.0, -6.0, -12.0, -24.0, -48.0});
  mirrored->SetMirrored(true);
  mirrored->SetMarks({0.0, -12.0, -24.0});
  reversed->SetReversed(true);
  off->SetDisabled(true);

  for (int frame = 0; frame < kSettleFrames; ++frame)
  {
    // Levels are set again before each of the 40 draws, not once; the disabled meter is fed -20 dB
    // like the rest.
    radial->SetLevel(kGalleryRadialLevel);
    mirrored->SetLevel(kGalleryMirroredLevel);
    reversed->SetLevel(kGalleryReversedLevel);
    off->SetLevel(-20.0);
    graphics.Draw();
  }
}
