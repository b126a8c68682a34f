#pragma once

// Mouse buttons and modifier keys held during a mouse event: left, right, Shift, Control, Alt
// (Option), and whether the event comes from a touch.
struct IMouseMod
{
  bool L = false;
  bool R = false;
  bool S = false;
  bool C = false;
  bool A = false;
  bool touch = false;

  constexpr IMouseMod() = default;
  constexpr IMouseMod(bool l, bool r = false, bool s = false, bool c = false, bool a = false, bool isTouch = false)
    : L(l), R(r), S(s), C(c), A(a), touch(isTouch)
  {
  }

  constexpr bool operator==(const IMouseMod& other) const
  {
    return L == other.L && R == other.R && S == other.S && C == other.C && A == other.A && touch == other.touch;
  }
};
