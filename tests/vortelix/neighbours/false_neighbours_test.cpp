// The false-nearest-neighbour counts against their definition, and the published
// behaviour: the fraction falls below 1% at m = 2 for the Henon map and at m = 3
// for the Lorenz x of the sample series; on noise it rests on few points.
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/random_series.h"
#include "tests/vortelix/neighbours/direct_neighbours.h"
#include "vortelix/generate/chaotic_maps.h"
#include "vortelix/generate/lorenz_flow.h"
#include "vortelix/neighbours/false_neighbours.h"

namespace {

using neighbours::FalseNeighbourCount;
using neighbours::FalseNeighbourSettings;

std::vector<double> henon_x(int n) {
    generate::HenonPoint start;
    return generate::henon_orbit(start, generate::HenonParameters{}, 1000, n).x;
}

// The sample series' x: 5000 points at 100 Hz after 1000 discarded.
std::vector<double> lorenz_sample_x() {
    generate::LorenzPoint start;
    return generate::lorenz_orbit(start, generate::LorenzParameters{}, 0.01, 1000, 5000).x;
}

std::vector<double> first_points(const std::vector<double>& x, int n) { return {x.begin(), x.begin() + n}; }

std::vector<double> gaussian_noise(int n, unsigned seed) { return test_support::gaussian_series(n, seed); }

std::string percentages(const std::vector<FalseNeighbourCount>& counts) {
    std::string text;
    for (const FalseNeighbourCount& c : counts) {
        text += " m" + std::to_string(c.dimension) + ": " +
                (c.fraction() ? std::to_string(100 * *c.fraction()) : std::string("none")) + "% of " +
                std::to_string(c.tested);
    }
    return text;
}

TEST(FalseNeighbours, CountsMatchTheDefinition) {
    struct Case {
        const char* name;
        std::vector<double> series;
        FalseNeighbourSettings settings;
    };
    const Case cases[] = {
        {"henon R 10", henon_x(800), {1, 0, 5, 10.0}},
        {"henon R 2 mp 3", henon_x(800), {1, 3, 4, 2.0}},
        {"noise J 2 R 3", gaussian_noise(600, 4), {2, 1, 4, 3.0}},
        {"lorenz J 11 mp 114", first_points(lorenz_sample_x(), 1500), {11, 114, 5, 10.0}},
    };
    for (const Case& c : cases) {
        const std::vector<FalseNeighbourCount> found = neighbours::false_nearest_neighbours(c.series, c.settings);
        const std::vector<direct_neighbours::Count> expected = direct_neighbours::false_neighbours(
            c.series, c.settings.delay, c.settings.mean_period, c.settings.largest_dimension, c.settings.ratio);
        ASSERT_EQ(found.size(), expected.size()) << c.name;
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_EQ(found[k].dimension, static_cast<int>(k) + 1) << c.name;
            EXPECT_EQ(found[k].vectors, static_cast<long>(c.series.size()) - static_cast<long>(k + 1) * c.settings.delay)
                << c.name << " m = " << k + 1 << ": N - m J";
            EXPECT_EQ(found[k].tested, expected[k].tested) << c.name << " m = " << k + 1;
            EXPECT_EQ(found[k].false_neighbours, expected[k].false_neighbours) << c.name << " m = " << k + 1;
        }
    }
}

TEST(FalseNeighbours, HenonUnfoldsAtDimensionTwo) {
    const std::vector<FalseNeighbourCount> counts = neighbours::false_nearest_neighbours(henon_x(5000), {1, 1, 4, 10.0});
    ASSERT_TRUE(counts[0].fraction() && counts[1].fraction()) << percentages(counts);
    EXPECT_GT(*counts[0].fraction(), 0.2) << "m = 1 folds the map" << percentages(counts);
    EXPECT_LT(*counts[1].fraction(), 0.01) << percentages(counts);
    EXPECT_TRUE(counts[1].well_founded());
    EXPECT_EQ(neighbours::first_dimension_below(counts, 0.01), 2) << percentages(counts);
}

TEST(FalseNeighbours, LorenzSampleUnfoldsAtDimensionThree) {
    const std::vector<FalseNeighbourCount> counts =
        neighbours::false_nearest_neighbours(lorenz_sample_x(), {11, 114, 6, 10.0});
    ASSERT_TRUE(counts[1].fraction() && counts[2].fraction()) << percentages(counts);
    EXPECT_GE(*counts[1].fraction(), 0.01) << "m = 2 still crosses itself" << percentages(counts);
    EXPECT_LT(*counts[2].fraction(), 0.01) << percentages(counts);
    EXPECT_TRUE(counts[2].well_founded());
    EXPECT_EQ(neighbours::first_dimension_below(counts, 0.01), 3) << percentages(counts);
}

// The first criterion alone is known to let noise look low-dimensional, its
// fraction falling as m grows. Counted only among the points with a neighbour
// closer than sigma / R, the fraction of noise stays high wherever it rests on
// many points, while those points dwindle to a handful and then to none: hardly
// any point of a cloud filling m dimensions has so close a neighbour.
TEST(FalseNeighbours, OnNoiseTheFractionStaysHighOnEverFewerPoints) {
    const std::vector<double> x = gaussian_noise(16384, 11);
    const std::vector<FalseNeighbourCount> counts = neighbours::false_nearest_neighbours(x, {1, 1, 10, 10.0});
    EXPECT_GT(counts[0].tested, 16000) << "m = 1: nearly every value has a close neighbour" << percentages(counts);
    for (const FalseNeighbourCount& c : counts) {
        if (c.well_founded()) {
            EXPECT_GT(*c.fraction(), 0.3) << "m = " << c.dimension << percentages(counts);
        }
        if (c.dimension > 1) {
            EXPECT_LE(c.tested, counts[c.dimension - 2].tested) << percentages(counts);
        }
    }
    EXPECT_LT(counts[5].tested, 164) << "m = 6: under 1% of the points" << percentages(counts);
    EXPECT_FALSE(counts[5].well_founded()) << "so its fraction is not read" << percentages(counts);
}

TEST(FalseNeighbours, AFractionIsWellFoundedOnOnePercentOfTheVectorsAndTenPoints) {
    struct Case {
        std::int64_t vectors, tested;
        bool founded;
    };
    const Case cases[] = {{5000, 50, true}, {5000, 49, false}, {500, 10, true}, {500, 9, false}, {0, 0, false}};
    for (const Case& c : cases) {
        FalseNeighbourCount count;
        count.vectors = c.vectors;
        count.tested = c.tested;
        EXPECT_EQ(count.well_founded(), c.founded) << c.tested << " of " << c.vectors;
    }
}

TEST(FalseNeighbours, DimensionsWithoutVectorsTestNothing) {
    const std::vector<double> x = henon_x(30);
    const std::vector<FalseNeighbourCount> counts = neighbours::false_nearest_neighbours(x, {10, 0, 4, 10.0});
    ASSERT_EQ(counts.size(), 4u);
    // m = 3 leaves 30 - 30 = 0 vectors, m = 4 fewer still.
    EXPECT_EQ(counts[2].tested, 0);
    EXPECT_FALSE(counts[3].fraction());
    for (const FalseNeighbourCount& c : neighbours::false_nearest_neighbours(x, {0, 0, 3, 10.0})) {
        EXPECT_EQ(c.tested, 0) << "a delay of 0 compares nothing";
        EXPECT_EQ(c.vectors, 0);
    }
}

}  // namespace
