#pragma once

#include <memory>
#include <vector>

#include "framework/graphics/IControl.h"
#include "framework/graphics/IVectorBase.h"

// One curve of levels over a frequency axis: a plot area with an optional dB grid labelled down
// the left side (0 at the top, counting the range's dB downwards), an optional frequency grid
// labelled along the bottom, marker lines, and the curve in the foreground colour.
//
// Heights arrive as linear magnitudes or as dB and are shown between mMinDb (plot bottom) and
// mMaxDb (plot top); below the range they sit on the bottom, above it they leave the plot. The x
// axis is either logarithmic, 10 Hz at the plot's left edge to mMaxFreq at its right, the points
// standing for frequencies spread evenly from 0 Hz towards half the sample rate (as the bins of a
// spectrum), or linear, the points spread evenly across the plot. Bound to no parameter; UI
// thread only.
class QVGraphDisplay : public IControl, public IVectorBase
{
public:
  // numPoints below 1 count as 1.
  QVGraphDisplay(const IRECT& bounds, int numPoints, float minFreq, float maxFreq, float minDb, float maxDb,
                 bool showFreqGrid, bool showDbGrid, bool logFreqAxis, const IVStyle& style);
  ~QVGraphDisplay() override;

  void Draw(IGraphics& g) override;
  // Draw only shows what the control holds.
  bool DrawStepsState() const override { return false; }
  // The x positions, grids, labels and marks (everything but background, curve and frame).
  void DrawGraph(IGraphics& g);

  // Takes mNumPoints heights (linear magnitudes, or dB when valuesAreDb) and redraws. Null is
  // ignored.
  void SetValues(const double* values, bool valuesAreDb);
  // A new point count (below 1 counts as 1); the heights start at the plot's bottom.
  void SetNumPoints(int numPoints);
  void SetSampleRate(int sampleRate) { mSampleRate = sampleRate; }
  void SetMinFreq(float minFreq);
  void SetMaxFreq(float maxFreq);
  void SetMinDb(float minDb);
  void SetMaxDb(float maxDb);

  // Marks: added once (an equal value already there is not added again), removed with every
  // equal entry; shown from the next redraw.
  void AddFreqMark(float freq);
  void AddDbMark(float db);
  void RemoveFreqMark(float freq);
  void RemoveDbMark(float db);
  void ClearFreqMarks() { mFreqMarks.clear(); }
  void ClearDbMarks() { mDbMarks.clear(); }

  int GetNumPoints() const { return mNumPoints; }
  int GetSampleRate() const { return mSampleRate; }
  const float* GetValues() const { return mValues.get(); }
  const float* GetXPositions() const { return mXPositions.get(); }
  const IRECT& GetPlotRect() const { return mPlotRect; }
  const std::vector<double>& GetFreqMarks() const { return mFreqMarks; }
  const std::vector<double>& GetDbMarks() const { return mDbMarks; }

private:
  void AllocatePoints(int numPoints);
  void ComputeXPositions();
  void DrawDbGrid(IGraphics& g);
  void DrawLogFreqGrid(IGraphics& g);
  void DrawLinearFreqGrid(IGraphics& g);

  int mNumPoints = 1;
  int mSampleRate = 0;
  std::unique_ptr<float[]> mValues;
  std::unique_ptr<float[]> mXPositions;
  float mMinFreq;
  float mMaxFreq;
  float mMinDb;
  float mMaxDb;
  bool mShowFreqGrid;
  bool mShowDbGrid;
  bool mLogFreqAxis;
  IRECT mPlotRect;
  std::vector<double> mFreqMarks;
  std::vector<double> mDbMarks;
};
