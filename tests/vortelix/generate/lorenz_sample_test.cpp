// The sample series shipped in examples/ is exactly what the Lorenz code writes.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "examples/lorenz_sample.h"

TEST(LorenzSample, ShippedFileEqualsGeneratedText) {
    std::ifstream file(TOOLKIT_SOURCE_DIR "/examples/LORENZ.DAT", std::ios::binary);
    ASSERT_TRUE(file) << "examples/LORENZ.DAT is missing";
    std::stringstream shipped;
    shipped << file.rdbuf();
    EXPECT_TRUE(shipped.str() == examples::lorenz_sample_text())
        << "examples/LORENZ.DAT differs from what make_lorenz_sample writes";
}

TEST(LorenzFlow, FirstStepFromStartMatchesHandComputedStages) {
    // One step from (1, 1, 1) with h = 0.01, sigma 10, R 28, b 8/3, against the
    // stages written out by hand in the same operation order.
    generate::LorenzPoint p{1, 1, 1};
    generate::LorenzParameters q{10, 28, 8.0 / 3.0};
    generate::LorenzStepSize h(0.01);
    auto f = [&](double x, double y, double z, double out[3]) {
        out[0] = q.sigma * (y - x);
        out[1] = (q.R - z) * x - y;
        out[2] = x * y - q.b * z;
    };
    double k1[3], k2[3], k3[3], k4[3];
    f(1, 1, 1, k1);
    f(1 + h.half * k1[0], 1 + h.half * k1[1], 1 + h.half * k1[2], k2);
    f(1 + h.half * k2[0], 1 + h.half * k2[1], 1 + h.half * k2[2], k3);
    f(1 + h.h * k3[0], 1 + h.h * k3[1], 1 + h.h * k3[2], k4);
    generate::lorenz_step(p, q, h);
    EXPECT_EQ(p.x, ((k2[0] + k3[0]) * 2 + k1[0] + k4[0]) * h.sixth + 1);
    EXPECT_EQ(p.y, ((k2[1] + k3[1]) * 2 + k1[1] + k4[1]) * h.sixth + 1);
    EXPECT_EQ(p.z, ((k2[2] + k3[2]) * 2 + k1[2] + k4[2]) * h.sixth + 1);
}
