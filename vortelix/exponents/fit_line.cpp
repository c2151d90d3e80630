#include "vortelix/exponents/fit_line.h"

namespace exponents {

LineFit fit_line(std::span<const double> values) {
    LineFit fit;
    if (values.size() < 3) return fit;

    double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
    bool all_equal = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = static_cast<double>(i);
        const double y = values[i];
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
        if (y != values[0]) all_equal = false;
    }
    const double n = static_cast<double>(values.size());
    const double d = n * sxx - sx * sx;  // > 0 for n >= 2
    fit.slope = (n * sxy - sx * sy) / d;
    fit.intercept = (sxx * sy - sx * sxy) / d;

    const double q = sy * sy / n;
    // Equal values make Syy - q zero in exact arithmetic but not always in rounded
    // sums, where R would become a quotient of two rounding errors.
    if (all_equal || q == syy) {
        fit.goodness = 1.0;
    } else {
        const double r = (fit.intercept * sy + fit.slope * sxy - q) / (syy - q);
        fit.goodness = 1.0 - (1.0 - r) * (n - 1.0) / (n - 2.0);
    }
    return fit;
}

}  // namespace exponents
