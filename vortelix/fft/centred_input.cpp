/*
 * Copies the series into a zeroed array while summing it, then subtracts the mean from the copied
 * part alone, so the padding stays exactly 0.
 */
#include "vortelix/fft/centred_input.h"

namespace fft {

std::vector<double> centred_and_padded(std::span<const double> series, std::int32_t size) {
    std::vector<double> array(size, 0.0);
    double sum = 0;
    for (std::size_t i = 0; i < series.size(); ++i) {
        array[i] = series[i];
        sum += series[i];
    }
    const double mean = sum / static_cast<double>(series.size());
    for (std::size_t i = 0; i < series.size(); ++i) array[i] -= mean;
    return array;
}

}  // namespace fft
