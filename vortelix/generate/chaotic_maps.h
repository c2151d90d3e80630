// The two chaotic maps among the test signals, as pure functions: the logistic map
//   x <- (a x) (1 - x)
// and the Henon map
//   x <- (1 - (A x) x) + y,   y <- B x (the old x).
// Each runs `discard` iterations first (none when it is 0 or negative), then takes
// one sample after each of `points` iterations, and leaves its end state in the
// state it was given. Nothing checks that the values stay finite.
#pragma once

#include <vector>

namespace generate {

// The logistic orbit from x; the samples are the one column of its data file.
std::vector<double> logistic_orbit(double& x, double a, int discard, int points);

struct HenonParameters {
    double A = 1.4;
    double B = 0.3;
};

struct HenonPoint {
    double x = 0.314;
    double y = 0.314;
};

// The two columns of a Henon data file, x (the TimeSeries) and y.
struct HenonOrbit {
    std::vector<double> x, y;
};

HenonOrbit henon_orbit(HenonPoint& point, const HenonParameters& parameters, int discard, int points);

}  // namespace generate
