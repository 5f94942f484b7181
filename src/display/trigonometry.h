#pragma once
// The show's sines, cosines, tangents and arc tangents, computed from IEEE
// additions, multiplications and divisions only, so that every build (glibc
// natively, the browser's C library in the page) gets the same last bit and
// so the same frames. Accurate to within one unit in the last place (the
// classic fdlibm kernels and argument reduction). A single-precision argument
// is taken in double and the result stays double, as every expression of the
// show is evaluated (display/numeric.h).
namespace numeric {

double sin(double x);
double cos(double x);
// sin(x) and cos(x), the same two results, from one argument reduction.
struct SinCos {
    double sin, cos;
};
SinCos sinCos(double x);
double tan(double x);
double atan(double x);
double atan2(double y, double x);

}  // namespace numeric
