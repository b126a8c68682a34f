#pragma once

// Exponential, logarithm, power and the circular functions, computed by this code alone from
// IEEE double additions, multiplications and divisions (the build forbids fused multiply-add), so
// that every platform and compiler gets the same bits. The C libraries differ in the last bit of
// these functions, which made the Linux and Windows builds sound a few parts in 10^11 apart.
//
// Accuracy: within 2 ulp of the exact result, checked against long double over wide samples of the
// ranges the engine, the filter designs and the parameters use; Pow keeps that while
// |y log x| <= 64 and drifts towards 3 ulp for results near the ends of the double range. The circular
// functions reduce their argument exactly for |x| < 2^19 pi/2; beyond, they reduce by the double
// nearest 2 pi and are only approximate. Special values follow the C library: NaN in gives NaN,
// Exp overflows to infinity and underflows to 0, Log(0) is -infinity and Log of a negative is NaN.
namespace PortableMath {

double Exp(double x);
double Log(double x);
// x^y for any x and y; a negative x gives a real result only for a whole-number y.
double Pow(double x, double y);
// 10^y, correctly rounded but for a rare few arguments: the level and shelf designs' A.
double Exp10(double y);
double Sin(double x);
double Cos(double x);
// Sin(x) and Cos(x), bit for bit, reducing the argument once for both.
void SinCos(double x, double& sine, double& cosine);
double Tan(double x);

} // namespace PortableMath
