// Direct O(N^2) Fourier sums in long double, written from the definitions of the
// transforms and sharing no code with the fast transforms they check.
#pragma once

#include <cmath>
#include <vector>

namespace direct_dft {

inline constexpr long double pi = 3.141592653589793238462643383279502884L;

// cos and sin of 2 pi r/n for r = 0 .. n-1; the sums index it with jk mod n, so
// every angle is exact before its cosine is taken.
struct UnitCircle {
    explicit UnitCircle(long n) : cos_of(n), sin_of(n) {
        for (long r = 0; r < n; ++r) {
            cos_of[r] = std::cos(2 * pi * r / n);
            sin_of[r] = std::sin(2 * pi * r / n);
        }
    }
    std::vector<long double> cos_of, sin_of;
};

// (1/nn) sum_j z_j e^(+2 pi i jk/nn) (forward) or sum_k X_k e^(-2 pi i jk/nn)
// (inverse), on interleaved real and imaginary parts.
inline std::vector<double> complex_transform(const std::vector<double>& z, int isign) {
    const long nn = static_cast<long>(z.size() / 2);
    const UnitCircle circle(nn);
    std::vector<double> out(z.size());
    for (long k = 0; k < nn; ++k) {
        long double re = 0, im = 0;
        for (long j = 0; j < nn; ++j) {
            const long double c = circle.cos_of[(j * k) % nn];
            const long double s = isign * circle.sin_of[(j * k) % nn];
            re += z[2 * j] * c - z[2 * j + 1] * s;
            im += z[2 * j] * s + z[2 * j + 1] * c;
        }
        const long double scale = isign > 0 ? 1.0L / nn : 1.0L;
        out[2 * k] = static_cast<double>(re * scale);
        out[2 * k + 1] = static_cast<double>(im * scale);
    }
    return out;
}

// The packed half spectrum of n real samples: [0] = (2/n) sum x, [1] = (2/n)
// sum x (-1)^j, [2k], [2k+1] = (2/n) sum x cos, (2/n) sum x sin of 2 pi jk/n.
inline std::vector<double> packed_half_spectrum(const std::vector<double>& x) {
    const long n = static_cast<long>(x.size());
    std::vector<double> out(n);
    long double sum = 0, alternating = 0;
    for (long j = 0; j < n; ++j) {
        sum += x[j];
        alternating += (j % 2 == 0) ? x[j] : -x[j];
    }
    out[0] = static_cast<double>(2 * sum / n);
    out[1] = static_cast<double>(2 * alternating / n);
    const UnitCircle circle(n);
    for (long k = 1; k < n / 2; ++k) {
        long double re = 0, im = 0;
        for (long j = 0; j < n; ++j) {
            re += x[j] * circle.cos_of[(j * k) % n];
            im += x[j] * circle.sin_of[(j * k) % n];
        }
        out[2 * k] = static_cast<double>(2 * re / n);
        out[2 * k + 1] = static_cast<double>(2 * im / n);
    }
    return out;
}

// The samples of a packed array P: P0/2 + (P1/2)(-1)^j + sum_k (P_2k cos + P_2k+1 sin).
inline std::vector<double> samples_of_packed(const std::vector<double>& p) {
    const long n = static_cast<long>(p.size());
    const UnitCircle circle(n);
    std::vector<double> out(n);
    for (long j = 0; j < n; ++j) {
        long double x = p[0] / 2.0L + ((j % 2 == 0) ? p[1] : -p[1]) / 2.0L;
        for (long k = 1; k < n / 2; ++k) {
            x += p[2 * k] * circle.cos_of[(j * k) % n] + p[2 * k + 1] * circle.sin_of[(j * k) % n];
        }
        out[j] = static_cast<double>(x);
    }
    return out;
}

}  // namespace direct_dft
