// The straight-line least-squares fit over consecutive values, with the adjusted
// coefficient of determination as its goodness of fit. Used for the local slopes of
// every trace and for the fit between the two cursors of the analysis views.
#pragma once

#include <span>

namespace exponents {

struct LineFit {
    double slope = 0.0;
    double intercept = 0.0;
    double goodness = 0.0;  // adjusted R^2; 1 when all values are equal
};

// Fits y = intercept + slope * x to values y_0 .. y_{n-1} at the abscissas
// x = 0 .. n-1, with sums accumulated in index order in double precision:
//   D = n Sxx - Sx^2, slope = (n Sxy - Sx Sy) / D, intercept = (Sxx Sy - Sx Sxy) / D,
//   q = Sy^2 / n, R = (intercept Sy + slope Sxy - q) / (Syy - q),
//   goodness = 1 - (1 - R)(n - 1)/(n - 2)   (or 1 when all values are equal).
// The adjusted value needs n >= 3; for fewer values every field is 0.
LineFit fit_line(std::span<const double> values);

}  // namespace exponents
