#include "vortelix/fft/fft.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cmath>
#include <utility>

namespace fft {
namespace {

constexpr double two_pi = 6.283185307179586;

void report_progress(const ProgressReport& report, double percent) {
    if (report) report(percent);
}

// A unit complex number advanced by a fixed angle theta per step through the
// recurrence w <- w + w (wpr + i wpi), wpr = -2 sin^2(theta/2) = cos(theta) - 1,
// wpi = sin(theta). Writing cos(theta) - 1 through the half angle keeps the small
// increment accurate where cos(theta) itself would round to 1.
struct Twiddle {
    explicit Twiddle(double theta) {
        const double half_sine = std::sin(0.5 * theta);
        wpr = -2.0 * half_sine * half_sine;
        wpi = std::sin(theta);
    }
    void advance() {
        const double wr_old = wr;
        wr = wr * wpr - wi * wpi + wr;
        wi = wi * wpr + wr_old * wpi + wi;
    }
    double wpr, wpi;
    double wr = 1.0, wi = 0.0;
};

// Exchanges complex value i with complex value r(i), r reversing the bits of i,
// once per pair.
void reverse_bit_order(double* z, std::int32_t nn) {
    std::int32_t r = 0;
    for (std::int32_t i = 0; i < nn; ++i) {
        if (r > i) {
            std::swap(z[2 * i], z[2 * r]);
            std::swap(z[2 * i + 1], z[2 * r + 1]);
        }
        // Add 1 to r in bit-reversed order: clear the leading ones, set the next bit.
        std::int32_t bit = nn >> 1;
        while (bit >= 1 && (r & bit)) {
            r ^= bit;
            bit >>= 1;
        }
        r |= bit;
    }
}

// One stage: for every q = 0 .. h - 1, with the twiddle w_q (q advances of the
// recurrence from 1), the butterfly of each pair (i, i + h), i = q + 2hk:
// t = w_q z[i + h], z[i + h] = z[i] - t, z[i] += t.
//
// The butterflies of a stage are independent, so their order is free. Going q by q
// down the whole array (stride 2h) would pass over it h times; instead the twiddles
// of up to twiddle_run values of q are taken from the recurrence into a short run,
// and each block of 2h values is worked through for that run: the array passes
// through the cache once per run, and every butterfly, twiddle and rounding is the
// same as in the q-by-q order.
constexpr std::int32_t twiddle_run = 256;

void butterfly_stage(double* z, std::int32_t nn, std::int32_t h, Twiddle w) {
    double wr[twiddle_run], wi[twiddle_run];
    for (std::int32_t q0 = 0; q0 < h; q0 += twiddle_run) {
        const std::int32_t run = std::min(twiddle_run, h - q0);
        for (std::int32_t r = 0; r < run; ++r) {
            wr[r] = w.wr;
            wi[r] = w.wi;
            w.advance();
        }
        for (std::int32_t block = 0; block < nn; block += 2 * h) {
            double* a = z + 2 * static_cast<std::ptrdiff_t>(block + q0);
            double* b = a + 2 * static_cast<std::ptrdiff_t>(h);
            for (std::int32_t r = 0; r < run; ++r) {
                const double tr = wr[r] * b[2 * r] - wi[r] * b[2 * r + 1];
                const double ti = wr[r] * b[2 * r + 1] + wi[r] * b[2 * r];
                b[2 * r] = a[2 * r] - tr;
                b[2 * r + 1] = a[2 * r + 1] - ti;
                a[2 * r] += tr;
                a[2 * r + 1] += ti;
            }
        }
    }
}

// log2(nn): one butterfly stage per doubling.
int stage_count(std::int32_t nn) {
    int stages = 0;
    for (std::int32_t h = 1; h < nn; h *= 2) ++stages;
    return stages;
}

// Every stage costs the same, so for a long transform the bar advances evenly,
// stage by stage; transforms of up to geometric_progress_limit complex values
// report 5 + 95 h / nn as they always did.
double stage_progress(std::int32_t h, int stage, std::int32_t nn, int stages) {
    if (nn <= geometric_progress_limit) return 5.0 + 95.0 * h / nn;
    return 5.0 + 95.0 * stage / stages;
}

}  // namespace

bool is_power_of_two(std::int32_t n, std::int32_t smallest) {
    return n >= smallest && (n & (n - 1)) == 0;
}

void fft_complex(std::span<double> data, std::int32_t nn, int isign, const ProgressReport& report) {
    assert((isign == forward || isign == inverse) && "isign is +1 or -1");
    if (!is_power_of_two(nn, 1) || data.size() < 2 * static_cast<std::size_t>(nn)) return;
    double* z = data.data();
    reverse_bit_order(z, nn);

    const int stages = stage_count(nn);
    for (std::int32_t h = 1, stage = 0; h < nn; h *= 2, ++stage) {
        report_progress(report, stage_progress(h, stage, nn, stages));
        butterfly_stage(z, nn, h, Twiddle(isign * (two_pi / (2 * h))));
    }

    if (isign == forward) {
        for (std::int32_t i = 0; i < 2 * nn; ++i) z[i] /= nn;
    }
    report_progress(report, 100.0);
}

// The n real samples are transformed as n/2 complex values (even samples real,
// odd samples imaginary); the two interleaved half spectra are then separated
// (forward) or recombined (inverse) pairwise for bins k and n/2 - k.
void fft_real(std::span<double> data, std::int32_t n, int isign, const ProgressReport& report) {
    assert((isign == forward || isign == inverse) && "isign is +1 or -1");
    if (!is_power_of_two(n, 2) || data.size() < static_cast<std::size_t>(n)) return;
    double* d = data.data();
    report_progress(report, -1.0);
    if (isign == forward) fft_complex(data, n / 2, forward, report);

    Twiddle w(isign * (two_pi / n));
    w.wr = 1.0 + w.wpr;
    w.wi = w.wpi;
    for (std::int32_t k = 1; k < n / 4; ++k) {
        const double ur = d[2 * k], ui = d[2 * k + 1];
        const double vr = d[n - 2 * k], vi = d[n - 2 * k + 1];
        const double h1r = (ur + vr) / 2, h1i = (ui - vi) / 2;
        const double h2r = isign * (ui + vi) / 2, h2i = isign * (vr - ur) / 2;
        d[2 * k] = h1r + w.wr * h2r - w.wi * h2i;
        d[2 * k + 1] = h1i + w.wr * h2i + w.wi * h2r;
        d[n - 2 * k] = h1r - w.wr * h2r + w.wi * h2i;
        d[n - 2 * k + 1] = w.wr * h2i + w.wi * h2r - h1i;
        w.advance();
    }

    const double t = d[0];
    d[0] = t + d[1];
    d[1] = t - d[1];
    if (isign == inverse) {
        d[0] *= 0.5;
        d[1] *= 0.5;
        fft_complex(data, n / 2, inverse, report);
    }
    report_progress(report, 101.0);
}

}  // namespace fft
