#pragma once

// A colour as 8-bit alpha, red, green and blue (0 to 255 each), not premultiplied. The constructor
// takes them in that order: IColor(alpha, red, green, blue).
struct IColor
{
  int A = 255;
  int R = 0;
  int G = 0;
  int B = 0;

  constexpr IColor() = default;
  constexpr IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}

  constexpr bool operator==(const IColor& other) const
  {
    return A == other.A && R == other.R && G == other.G && B == other.B;
  }
  constexpr bool operator!=(const IColor& other) const { return !(*this == other); }

  // Every channel forced into 0..255.
  void Clamp();
  constexpr bool IsTransparent() const { return A <= 0; }

  // The same colour with the alpha replaced by a (clamped to 0..255).
  IColor WithAlpha(int a) const;
  // The same colour with the alpha replaced by opacity x 255 (opacity clamped to 0..1, truncated).
  IColor WithOpacity(float opacity) const;
  // The same colour with the alpha multiplied by factor (clamped to 0..1), truncated to an integer.
  IColor WithScaledAlpha(float factor) const;
  // Red, green and blue moved by contrast x 255 (contrast -1..1: darker below 0, lighter above),
  // clamped; the alpha is kept.
  IColor WithContrast(float contrast) const;

  // Alpha, red, green and blue as 0..1 floats.
  float Af() const { return static_cast<float>(A) / 255.f; }
  float Rf() const { return static_cast<float>(R) / 255.f; }
  float Gf() const { return static_cast<float>(G) / 255.f; }
  float Bf() const { return static_cast<float>(B) / 255.f; }

  // Rec. 601 luma of the colour, 0..255 (alpha ignored).
  int GetLuminosity() const;

  // Each channel start + progress x (dest - start), rounded to the nearest integer; progress is
  // clamped to 0..1.
  static IColor LinearInterpolateBetween(const IColor& start, const IColor& dest, float progress);
};

// The framework's named colours.
inline constexpr IColor COLOR_TRANSPARENT(0, 0, 0, 0);
inline constexpr IColor COLOR_TRANSLUCENT(10, 0, 0, 0);
inline constexpr IColor COLOR_BLACK(255, 0, 0, 0);
inline constexpr IColor COLOR_BLACK_DROP_SHADOW(128, 0, 0, 0);
inline constexpr IColor COLOR_DARK_GRAY(255, 70, 70, 70);
inline constexpr IColor COLOR_GRAY(255, 127, 127, 127);
inline constexpr IColor COLOR_MID_GRAY(255, 200, 200, 200);
inline constexpr IColor COLOR_LIGHT_GRAY(255, 240, 240, 240);
inline constexpr IColor COLOR_WHITE(255, 255, 255, 255);
inline constexpr IColor COLOR_RED(255, 255, 0, 0);
inline constexpr IColor COLOR_GREEN(255, 0, 255, 0);
inline constexpr IColor COLOR_BLUE(255, 0, 0, 255);
inline constexpr IColor COLOR_YELLOW(255, 255, 255, 0);
inline constexpr IColor COLOR_ORANGE(255, 255, 127, 0);
