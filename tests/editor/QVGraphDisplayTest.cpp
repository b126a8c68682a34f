/*
 * Exercises QVGraphDisplay, a plot of per-point heights with an optional dB grid, frequency grid,
 * marks, and a linear or logarithmic x axis. GraphSetup holds the constructor arguments with small
 * defaults (4 points, x 0 to 10, -60 to 0 dB, no grids, linear axis), and Make builds and attaches
 * one display. The checks feed values with SetValues and then read back the stored normalised
 * heights, the x fractions, or the recorded draw calls. LinesIn separates lines by colour: the
 * frame colour (dark grey) marks grid lines and the highlight colour (red) marks the marks.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "editor/QVGraphDisplay.h"
#include "tests/editor/ControlLibraryTestSupport.h"

namespace
{
// The label size sets the label strip widths and the smallest dB grid step, which is 14 + 4 = 18
// pixels.
constexpr float kLabelSize = 14.f;
// Curve green, grid grey 70, marks red, background black.
const IVStyle kGraphStyle = IVStyle()
                              .WithColor(kBG, COLOR_BLACK)
                              .WithColor(kFG, COLOR_GREEN)
                              .WithColor(kFR, COLOR_DARK_GRAY)
                              .WithColor(kHL, COLOR_RED)
                              .WithFrameThickness(2.f)
                              .WithLabelText(IText(kLabelSize, COLOR_GRAY, "text", EAlign::Near, EVAlign::Top));
// The plot is 300 x 200: 42 pixels of labels on the left, 28 at the bottom.
const IRECT kBounds(8, 12, 350, 240);
// The plot is the bounds less the label strips: 8 + 42 = 50 on the left and 240 - 28 = 212 at the
// bottom, so it is 300 wide and 200 high.
const IRECT kPlot(50, 12, 350, 212);
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Aggregate defaults, so GraphSetup{1} changes only numPoints.
struct GraphSetup
{
  int numPoints = 4;
  float minFreq = 0.f;
  float maxFreq = 10.f;
  float minDb = -60.f;
  float maxDb = 0.f;
  bool freqGrid = false;
  bool dbGrid = false;
  bool logAxis = false;
};

struct GraphFixture : LibraryFixture
{
  QVGraphDisplay* Make(const GraphSetup& s, const IVStyle& style = kGraphStyle)
  {
    return Attach(new QVGraphDisplay(kBounds, s.numPoints, s.minFreq, s.maxFreq, s.minDb, s.maxDb, s.freqGrid,
                                     s.dbGrid, s.logAxis, style));
  }
  static std::vector<LineShape> LinesIn(const std::vector<DrawCall>& calls, const IColor& color)
  {
    std::vector<LineShape> picked;
    for (const LineShape& line : Lines(calls))
    {
      if (line.color == color)
        picked.push_back(line);
    }
    return picked;
  }
};

// Fraction across a log axis that starts at 10 Hz: ln(f / 10) / ln(maxFreq / 10). For example, 100
// Hz with a 500 Hz end gives ln 10 / ln 50 ≈ 0.589. maxFreq's log is taken in single precision and
// then widened.
float LogX(double f, float maxFreq)
{
  return static_cast<float>((std::log(f) - std::log(10.0)) / (static_cast<double>(std::log(maxFreq)) - std::log(10.0)));
}
} // namespace

TEST_F(GraphFixture, PlotLeavesRoomForTheLabelsAndStartsFlatAtTheBottom)
{
  QVGraphDisplay* graph = Make(GraphSetup{});
  EXPECT_EQ(kPlot, graph->GetPlotRect());
  // No sample rate yet, and every height starts at 0, the bottom of the plot.
  EXPECT_EQ(0, graph->GetSampleRate());
  EXPECT_EQ(4, graph->GetNumPoints());
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(0.f, graph->GetValues()[i]);
  EXPECT_EQ(kNoParameter, graph->GetParamIdx());
  // The plot stays where the constructor put it.
  graph->SetTargetAndDrawRECTs(IRECT(0, 0, 100, 100));
  EXPECT_EQ(kPlot, graph->GetPlotRect());

  const struct
  {
    int asked;
    int kept;
  } counts[] = {{0, 1}, {-5, 1}, {1, 1}, {512, 512}};
  // Counts below 1 are kept as 1. The last kept height reads 0, so a resize leaves no undefined
  // entries.
  for (const auto& c : counts)
  {
    graph->SetNumPoints(c.asked);
    EXPECT_EQ(c.kept, graph->GetNumPoints());
    EXPECT_EQ(0.f, graph->GetValues()[c.kept - 1]);
  }
}

// A height is (dB - minDb) / (maxDb - minDb), clamped at 0 but not at 1: +6 dB gives 66 / 60 =
// 1.1. Linear values are converted by their magnitude, so the factor turns ln 0.1 into -20 dB,
// which gives 40 / 60.
TEST_F(GraphFixture, HeightsAreDbOfTheRangeClampedAtTheBottomOnly)
{
  const struct
  {
    const char* what;
    double value;
    bool isDb;
    float height; // NaN: passes through as NaN
  } cases[] = {
    {"linear 1 is 0 dB: top", 1.0, false, 1.f},
    {"linear -0.1 is -20 dB", -0.1, false, static_cast<float>((static_cast<float>(std::log(0.1) * 8.685889638065037) + 60.f) / 60.f)},
    {"linear 0 is minus infinity: bottom", 0.0, false, 0.f},
    {"linear 10 is +20 dB: above the top", 10.0, false, static_cast<float>((static_cast<float>(std::log(10.0) * 8.685889638065037) + 60.f) / 60.f)},
    {"-30 dB: middle", -30.0, true, 0.5f},
    {"-90 dB: bottom", -90.0, true, 0.f},
    {"minus infinity dB: bottom", -kInf, true, 0.f},
    {"+6 dB: above the top", 6.0, true, 1.1f},
    {"NaN passes", kNaN, true, std::nanf("")},
    {"NaN linear passes", kNaN, false, std::nanf("")},
  };
  for (const auto& c : cases)
  {
    QVGraphDisplay* graph = Make(GraphSetup{1});
    graph->SetClean();
    graph->SetValues(&c.value, c.isDb);
    // Every SetValues call marks the display dirty, whatever the value.
    EXPECT_TRUE(graph->IsDirty()) << c.what;
    if (std::isnan(c.height))
      EXPECT_TRUE(std::isnan(graph->GetValues()[0])) << c.what;
    else
      EXPECT_FLOAT_EQ(c.height, graph->GetValues()[0]) << c.what;
  }
}

// With minDb equal to maxDb, the heights come out 0 instead of a division by zero. A null array
// leaves the heights as they were.
TEST_F(GraphFixture, EmptyDbRangeOrNoValuesLeaveDefinedHeights)
{
  GraphSetup flat;
  flat.numPoints = 2;
  flat.minDb = flat.maxDb = -6.f;
  QVGraphDisplay* graph = Make(flat);
  const double values[] = {-6.0, 3.0};
  graph->SetValues(values, true);
  EXPECT_EQ(0.f, graph->GetValues()[0]);
  EXPECT_EQ(0.f, graph->GetValues()[1]);
  graph->SetValues(nullptr, true);
  EXPECT_EQ(0.f, graph->GetValues()[1]);
}

TEST_F(GraphFixture, DrawsBackgroundGridCurveAndFrameInThisOrder)
{
  GraphSetup setup;
  setup.dbGrid = true;
  setup.freqGrid = true;
  QVGraphDisplay* graph = Make(setup);
  // Heights 0, 0.5, 1 and 0.75, drawn at y = 212 - 200 × height.
  const double values[] = {-60.0, -30.0, 0.0, -15.0};
  graph->SetValues(values, true);
  const std::vector<DrawCall> calls = DrawOnce(*graph);
  const std::vector<DrawnShape> shapes = ReadShapes(calls);
  ASSERT_GE(shapes.size(), 3u);
  EXPECT_TRUE(shapes.front().filled);
  EXPECT_EQ(EShape::Rect, shapes.front().shape);
  EXPECT_EQ(COLOR_BLACK, shapes.front().color);
  EXPECT_EQ(kBounds, shapes.front().rect);

  // The curve: the first point at the plot's left edge, the others at their x fractions.
  const DrawnShape& curve = shapes[shapes.size() - 2];
  // The frame is the last shape, so the curve is the one before it.
  ASSERT_EQ(EShape::Polyline, curve.shape);
  EXPECT_FALSE(curve.filled);
  EXPECT_EQ(COLOR_GREEN, curve.color);
  const float third = 1.f / 3.f;
  // Four points on the linear axis sit at x = 50 + 300 × i / 3, and the polyline keeps this order.
  const std::vector<float> points = {50.f, 212.f,
                                     50.f + 300.f * third, 212.f - 200.f * 0.5f,
                                     50.f + 300.f * (2.f * third), 212.f - 200.f * 1.f,
                                     50.f + 300.f * (3.f * third), 212.f - 200.f * 0.75f};
  EXPECT_EQ(points, curve.values);
  EXPECT_TRUE(curve.breaks.empty());
  EXPECT_FALSE(curve.blend);
  EXPECT_EQ(2.f, curve.thickness);

  const DrawnShape& frame = shapes.back();
  ASSERT_EQ(EShape::Rect, frame.shape);
  EXPECT_FALSE(frame.filled);
  EXPECT_EQ(COLOR_DARK_GRAY, frame.color);
  EXPECT_EQ(kPlot, frame.rect);
  EXPECT_EQ(2.f, frame.thickness);

  // Every grid call lies between background and curve.
  const std::vector<std::string> ops = PictureOps(calls);
  // Between the background fill and the last two calls (curve and frame), only grid lines and
  // their labels are drawn.
  for (std::size_t i = 1; i + 2 < ops.size(); ++i)
    EXPECT_TRUE(ops[i] == "StrokeLine" || ops[i] == "DrawText") << i << " " << ops[i];

  // Without a frame, the curve is the last call.
  const std::vector<std::string> unframed = PictureOps(DrawOnce(*Make(setup, kGraphStyle.WithDrawFrame(false))));
  EXPECT_EQ("StrokePolyline", unframed.back());
}

TEST_F(GraphFixture, CurveBreaksWherePointsHaveNoPositionAndNeedsTwoPoints)
{
  GraphSetup setup;
  setup.numPoints = 4;
  QVGraphDisplay* graph = Make(setup);
  // The NaN point has no position. The polyline restarts at the next point, and its break list
  // holds 1.
  const double values[] = {-30.0, kNaN, -30.0, -30.0};
  graph->SetValues(values, true);
  const std::vector<DrawnShape> broken = Strokes(DrawOnce(*graph), EShape::Polyline);
  ASSERT_EQ(1u, broken.size());
  EXPECT_EQ(std::vector<int>{1}, broken[0].breaks) << "the line starts again after the NaN";

  graph->SetNumPoints(1);
  EXPECT_TRUE(Strokes(DrawOnce(*graph), EShape::Polyline).empty()) << "one point: no curve";
}

// Steps must be at least 18 pixels. Sixty dB on 200 pixels gives 11 steps of about 18.2 pixels (12
// would be 16.7), so there are 12 lines. Labels count dB down from the top, truncated: 60 × 3 / 11
// = 16.4 shows as 16. Ten dB needs only 10 whole-dB steps of 20 pixels.
TEST_F(GraphFixture, DbGridSpacesItsLinesByTheLabelSize)
{
  const struct
  {
    const char* what;
    float minDb;
    std::vector<int> labels;
  } cases[] = {
    {"60 dB on 200 pixels: 12 lines", -60.f, {0, 5, 10, 16, 21, 27, 32, 38, 43, 49, 54, 60}},
    {"10 dB on 200 pixels: one per dB", -10.f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const auto& c : cases)
  {
    GraphSetup setup;
    setup.minDb = c.minDb;
    setup.dbGrid = true;
    const std::vector<DrawCall> calls = DrawOnce(*Make(setup));
    const std::vector<LineShape> lines = LinesIn(calls, COLOR_DARK_GRAY);
    const std::vector<DrawCall> texts = Texts(calls);
    ASSERT_EQ(c.labels.size(), lines.size()) << c.what;
    ASSERT_EQ(c.labels.size(), texts.size()) << c.what;
    const int n = static_cast<int>(c.labels.size()) - 1;
    for (int i = 0; i <= n; ++i)
    {
      // Line heights are truncated: with n = 11, i = 1 gives 12 + 18.18, which becomes 30.
      const float y = std::trunc(static_cast<float>(12.0 + 200.0 * i / n));
      EXPECT_EQ(kBounds.L, lines[i].x1) << c.what << " line " << i;
      EXPECT_EQ(kBounds.R, lines[i].x2) << c.what;
      EXPECT_EQ(y, lines[i].y1) << c.what << " line " << i;
      EXPECT_EQ(y, lines[i].y2) << c.what;
      EXPECT_EQ(1.f, lines[i].thickness);
      EXPECT_FALSE(lines[i].blend);
      EXPECT_EQ(std::to_string(c.labels[i]), texts[i].text) << c.what;
      // Each label sits at its line's height, four label sizes wide and one tall, at the control's
      // left edge.
      EXPECT_EQ(IRECT(kBounds.L, y, kBounds.L + 4 * kLabelSize, y + kLabelSize), texts[i].rect) << c.what;
      EXPECT_FALSE(texts[i].blend);
    }
    // The last line is the plot's bottom edge.
    EXPECT_EQ(212.f, lines.back().y1) << c.what;
  }
}

TEST_F(GraphFixture, DbMarksLieOnTheControlsHeightAcrossThePlot)
{
  GraphSetup setup;
  setup.dbGrid = true;
  QVGraphDisplay* graph = Make(setup);
  graph->AddDbMark(-15.f);
  graph->AddDbMark(-60.f);
  // A repeated mark is not added a second time.
  graph->AddDbMark(-15.f);
  EXPECT_EQ((std::vector<double>{-15.0, -60.0}), graph->GetDbMarks());
  const std::vector<LineShape> marks = LinesIn(DrawOnce(*graph), COLOR_RED);
  ASSERT_EQ(2u, marks.size());
  // H = 228: -15 of 60 dB is a quarter down from the control's top.
  EXPECT_EQ(std::trunc(12.f + 228.f * 0.25f), marks[0].y1);
  EXPECT_EQ(240.f, marks[1].y1);
  EXPECT_EQ(kPlot.L, marks[0].x1);
  EXPECT_EQ(kPlot.R, marks[0].x2);

  graph->RemoveDbMark(-15.f);
  EXPECT_EQ((std::vector<double>{-60.0}), graph->GetDbMarks());
  graph->SetClean();
  // Clearing the marks does not mark the display dirty.
  graph->ClearDbMarks();
  EXPECT_TRUE(graph->GetDbMarks().empty());
  EXPECT_FALSE(graph->IsDirty());
}

TEST_F(GraphFixture, MarkListsKeepOneOfEachAndLoseEveryEqualEntry)
{
  QVGraphDisplay* graph = Make(GraphSetup{});
  for (float f : {100.f, 200.f, 100.f, 300.f})
    graph->AddFreqMark(f);
  EXPECT_EQ((std::vector<double>{100.0, 200.0, 300.0}), graph->GetFreqMarks());
  graph->RemoveFreqMark(200.f);
  // Removing a mark that is not in the list changes nothing.
  graph->RemoveFreqMark(999.f);
  EXPECT_EQ((std::vector<double>{100.0, 300.0}), graph->GetFreqMarks());
  graph->ClearFreqMarks();
  EXPECT_TRUE(graph->GetFreqMarks().empty());
}

TEST_F(GraphFixture, LogAxisPlacesPointsAsSpectrumBins)
{
  GraphSetup setup;
  setup.numPoints = 512;
  setup.maxFreq = 20000.f;
  setup.logAxis = true;
  QVGraphDisplay* graph = Make(setup);
  graph->SetSampleRate(48000);
  DrawOnce(*graph);
  // 48000 div 1024 = 46 Hz per point.
  const float* x = graph->GetXPositions();
  // Point i lies at 46 × i Hz. The integer spacing is 48000 / (2 × 512) = 46, so point 0 is 0 Hz
  // and its log is minus infinity.
  EXPECT_TRUE(std::isinf(x[0]) && x[0] < 0.f) << "0 Hz lies at minus infinity";
  for (int i : {1, 2, 100, 511})
    EXPECT_EQ(LogX(46.0 * i, 20000.f), x[i]) << i;
  EXPECT_NEAR(0.0, LogX(10.0, 20000.f), 1e-9);
  EXPECT_NEAR(1.0, LogX(20000.0, 20000.f), 1e-6);
}

TEST_F(GraphFixture, LogGridDrawsWholeDecadesWithTheirLabels)
{
  GraphSetup setup;
  setup.maxFreq = 500.f;
  setup.freqGrid = true;
  setup.logAxis = true;
  const std::vector<DrawCall> calls = DrawOnce(*Make(setup));
  const std::vector<LineShape> lines = LinesIn(calls, COLOR_DARK_GRAY);
  const std::vector<DrawCall> texts = Texts(calls);
  // With a 500 Hz end the decades are 10 to 90 and 100 to 900, nine lines each, including lines
  // past the plot's right edge.
  ASSERT_EQ(18u, lines.size());
  ASSERT_EQ(2u, texts.size());
  int index = 0;
  for (double decade : {10.0, 100.0})
  {
    for (int k = 1; k <= 9; ++k, ++index)
    {
      const float x = std::round(static_cast<float>(50.0 + 300.0 * LogX(k * decade, 500.f)));
      const LineShape& line = lines[static_cast<std::size_t>(index)];
      EXPECT_EQ(x, line.x1) << k * decade;
      EXPECT_EQ(x, line.x2) << k * decade;
      EXPECT_EQ(kBounds.T, line.y1);
      // A decade's first line reaches the bottom of the control. The others stop 1.5 label sizes
      // (21 pixels) above it.
      EXPECT_EQ(k == 1 ? kBounds.B : kBounds.B - 1.5f * kLabelSize, line.y2) << k * decade;
    }
  }
  EXPECT_EQ(50.f, lines[0].x1);
  // 100 Hz at ln 10 / ln 50 of the plot; 600 to 900 Hz beyond its right edge.
  EXPECT_EQ(std::round(50.f + 300.f * static_cast<float>(std::log(10.0) / std::log(50.0))), lines[9].x1);
  for (int i = 14; i < 18; ++i)
    EXPECT_GT(lines[static_cast<std::size_t>(i)].x1, kPlot.R) << i;
  EXPECT_EQ("10", texts[0].text);
  // Decade labels sit in the 28-pixel bottom strip, one label size wide per digit: "10" is 28 and
  // "100" is 42.
  EXPECT_EQ(IRECT(50, 240 - 28, 50 + 2 * kLabelSize, 240), texts[0].rect);
  EXPECT_EQ("100", texts[1].text);
  EXPECT_EQ(3 * kLabelSize, texts[1].rect.W());
}

TEST_F(GraphFixture, LinearAxisSpreadsPointsAndDrawsOneLinePerUnit)
{
  GraphSetup setup;
  setup.numPoints = 5;
  setup.freqGrid = true;
  QVGraphDisplay* graph = Make(setup);
  graph->AddFreqMark(5.f);
  graph->AddFreqMark(-2.5f);
  const std::vector<DrawCall> calls = DrawOnce(*graph);
  // Five points spread at i / 4 of the x range.
  EXPECT_EQ(0.5f, graph->GetXPositions()[2]);
  EXPECT_EQ(1.f, graph->GetXPositions()[4]);

  const std::vector<LineShape> lines = LinesIn(calls, COLOR_DARK_GRAY);
  // Ten units over 300 pixels gives one line every 30 pixels, from 0 to 9. The linear axis draws
  // no labels.
  ASSERT_EQ(10u, lines.size());
  for (int i = 0; i < 10; ++i)
  {
    EXPECT_EQ(50.f + 30.f * i, lines[static_cast<std::size_t>(i)].x1) << i;
    EXPECT_EQ(kBounds.T, lines[static_cast<std::size_t>(i)].y1);
    EXPECT_EQ(kBounds.B, lines[static_cast<std::size_t>(i)].y2);
  }
  EXPECT_TRUE(Texts(calls).empty());

  // Marks: |f / range| of the control's width, across the plot's height.
  const std::vector<LineShape> marks = LinesIn(calls, COLOR_RED);
  ASSERT_EQ(2u, marks.size());
  // A mark lies at |f / range| of the control's width from its left edge: 5 / 10 gives 8 + 171 =
  // 179, and -2.5 / 10 gives 8 + 85.5, truncated to 93.
  EXPECT_EQ(std::trunc(8.f + 342.f * 0.5f), marks[0].x1);
  EXPECT_EQ(std::trunc(8.f + 342.f * 0.25f), marks[1].x1);
  EXPECT_EQ(kPlot.T, marks[0].y1);
  EXPECT_EQ(kPlot.B, marks[0].y2);
}

TEST_F(GraphFixture, DegenerateInputDrawsADefinedPictureAndEnds)
{
  struct Case
  {
    const char* what;
    GraphSetup setup;
    int sampleRate;
    std::size_t gridLines;  // frame-coloured lines
    std::size_t markLines;  // highlight-coloured lines (one dB mark and one x mark are set)
  };
  // Starts from both grids on, then applies the case's change. With defaults this gives 12 dB
  // lines plus 10 x lines, as in the one-point case.
  const auto with = [](auto change) {
    GraphSetup s;
    s.dbGrid = true;
    s.freqGrid = true;
    change(s);
    return s;
  };
  const Case cases[] = {
    {"range below 1 dB: no dB lines or marks", with([](GraphSetup& s) { s.minDb = -0.5f; }), 0, 10, 1},
    {"more x units than pixels: no x lines", with([](GraphSetup& s) { s.maxFreq = 1000.f; }), 0, 12, 2},
    {"empty x range: no x lines or marks", with([](GraphSetup& s) { s.maxFreq = 0.f; }), 0, 12, 1},
    {"inverted x range: no x lines", with([](GraphSetup& s) { s.minFreq = 10.f; s.maxFreq = 0.f; }), 0, 12, 2},
    // ln of 10 in single precision is not ln 10: the axis is very narrow, its lines far right but finite.
    {"log axis ending at 10 Hz", with([](GraphSetup& s) { s.logAxis = true; s.maxFreq = 10.f; }), 48000, 12 + 9, 1},
    {"log axis without end: decades stop", with([](GraphSetup& s) { s.logAxis = true; s.maxFreq = INFINITY; }), 48000, 12 + 17 * 9, 1},
    {"log axis below 0 Hz: no x lines", with([](GraphSetup& s) { s.logAxis = true; s.maxFreq = -1.f; }), 48000, 12, 1},
    {"log axis without sample rate", with([](GraphSetup& s) { s.logAxis = true; s.maxFreq = 20000.f; }), 0, 12 + 36, 1},
    {"one point", with([](GraphSetup& s) { s.numPoints = 1; }), 0, 22, 2},
  };
  for (const Case& c : cases)
  {
    QVGraphDisplay* graph = Make(c.setup);
    graph->SetSampleRate(c.sampleRate);
    // One dB mark and one x mark per case, so markLines counts which kinds survived the degenerate
    // setup.
    graph->AddDbMark(-6.f);
    graph->AddFreqMark(2.f);
    const std::vector<DrawCall> calls = DrawOnce(*graph);
    EXPECT_EQ(c.gridLines, LinesIn(calls, COLOR_DARK_GRAY).size()) << c.what;
    EXPECT_EQ(c.markLines, LinesIn(calls, COLOR_RED).size()) << c.what;
    // Whatever the input, every line and label position must be finite.
    for (const LineShape& line : Lines(calls))
      EXPECT_TRUE(std::isfinite(line.x1) && std::isfinite(line.y1) && std::isfinite(line.x2) && std::isfinite(line.y2))
        << c.what;
    for (const DrawCall& call : Texts(calls))
      EXPECT_TRUE(std::isfinite(call.rect.L) && std::isfinite(call.rect.T)) << c.what;
  }
}

TEST_F(GraphFixture, PlotTooLowForOneLabelStepDrawsNoDbLines)
{
  // A plot 17 pixels high (below 14 + 4) leaves no room for a step.
  QVGraphDisplay* graph = Attach(new QVGraphDisplay(IRECT(0, 0, 300, 45), 2, 0.f, 10.f, -60.f, 0.f, false, true,
                                                    false, kGraphStyle));
  // 45 - 28 = 17 pixels, less than the 18-pixel minimum step.
  ASSERT_EQ(17.f, graph->GetPlotRect().H());
  const std::vector<DrawCall> calls = DrawOnce(*graph);
  EXPECT_TRUE(LinesIn(calls, COLOR_DARK_GRAY).empty());
  EXPECT_TRUE(Texts(calls).empty());
}

TEST_F(GraphFixture, WithoutSampleRateNoPointHasAPositionOnTheLogAxis)
{
  GraphSetup setup;
  setup.numPoints = 8;
  setup.maxFreq = 20000.f;
  setup.logAxis = true;
  QVGraphDisplay* graph = Make(setup);
  DrawOnce(*graph);
  // Without a sample rate the spacing is 0 Hz, so every point lies at ln 0.
  for (int i = 0; i < 8; ++i)
    EXPECT_FALSE(std::isfinite(graph->GetXPositions()[i])) << i;
  // 100 points at 150 Hz: 150 div 200 = 0 Hz per point, the same.
  graph->SetNumPoints(100);
  // 150 / (2 × 100) is 0 in integer division, so the spacing is again 0 Hz.
  graph->SetSampleRate(150);
  DrawOnce(*graph);
  EXPECT_FALSE(std::isfinite(graph->GetXPositions()[99]));
}
