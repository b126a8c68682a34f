#pragma once

#include "editor/QVMeter.h"

// The level meter drawn as a fan-shaped dial with a needle: the same level, ballistics, held peak,
// zones, reversed mode and marks as QVMeter, fed the same way through SetLevel. The dial turns
// about a pivot in the middle of the right edge and opens to the left (mirrored: pivot on the left
// edge, opening to the right); its radius is the control's width. 0 dB lies at the dial's top end,
// the range's bottom at its bottom end. The needle shows the held peak; marks draw as radial lines
// with their labels in a column on the edge opposite the pivot. UI thread only.
class QVMeterRadial : public QVMeter
{
public:
  QVMeterRadial(const IRECT& bounds, const IVStyle& style, float minDb, float maxDb, bool showScale);
  ~QVMeterRadial() override;

  void Draw(IGraphics& g) override;

  // Takes effect at the next redraw; requests none.
  virtual void SetMirrored(bool mirrored) { mMirrored = mirrored; }
  bool IsMirrored() const { return mMirrored; }

  // Angle between straight up and the direction from the pivot to a far corner, in degrees.
  float CornerAngle() const;
  // Dial angle of the fraction p of the way from the bottom end (0) to the top end (1).
  float DialAngle(double p) const;

protected:
  // The dial angle where the cover's sector ends.
  float CoverEdge(double cover) const override;

private:
  bool mMirrored = false;
};
