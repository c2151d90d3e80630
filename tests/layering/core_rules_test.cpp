/*
 * Checks the manifest parser and the two judges on literal text and paths, so no build folder or
 * source tree is needed. The include cases ask only whether a reason comes back, not how it is
 * worded, so messages can change freely.
 */
#include "tests/layering/core_rules.h"

#include <gtest/gtest.h>

namespace layering {
namespace {

TEST(CoreManifest, ReadsEachCoresFolderSourcesAndLinks) {
    // The text covers the parser's edges: an absolute-style and a bare source name, empty source
    // and link entries, and a last line without a line feed, which must still be read.
    const auto cores = parse_core_manifest(
        "core vortelix_fft\n"
        "folder top/vortelix/fft\n"
        "source top/vortelix/fft/fft.cpp\n"
        "source centred_input.cpp\n"
        "link \n"
        "core vortelix_surrogate_core\n"
        "folder top/vortelix/surrogate\n"
        "source \n"
        "link vortelix_fft\n"
        "link vortelix_randomness");
    // ASSERT rather than EXPECT, because the lines below index both cores and must not run on a
    // shorter list.
    ASSERT_EQ(cores.size(), 2u);
    EXPECT_EQ(cores[0].name, "vortelix_fft");
    EXPECT_EQ(cores[0].folder, "top/vortelix/fft");
    EXPECT_EQ(cores[0].sources, (std::vector<std::string>{"top/vortelix/fft/fft.cpp", "centred_input.cpp"}));
    // The "link " line must leave no empty string behind, or the link check would be handed a
    // library with no name.
    EXPECT_TRUE(cores[0].links.empty());
    EXPECT_TRUE(cores[1].sources.empty());
    EXPECT_EQ(cores[1].links, (std::vector<std::string>{"vortelix_fft", "vortelix_randomness"}));
}

TEST(ForbiddenInCore, RefusesTheShellAndThePlatform) {
    struct Case {
        const char* file;
        const char* target;
        bool angled;
        bool forbidden;
    };
    // The generator header appears with two including files, and random_sources.h with two
    // platform headers: the exception holds only when file and target both match. The last row
    // takes the angled path, which permits the name before any prefix is tested.
    const Case cases[] = {
        {"vortelix/surrogate/surrogates.h", "vortelix/shell/workbench_state.h", false, true},
        {"vortelix/spectrum/spectrum_feature.h", "vortelix/shell/menu.h", false, true},
        {"vortelix/other/histogram.cpp", "platform/graphics/graphics_surface.h", false, true},
        {"vortelix/generate/lorenz_flow.cpp", "platform/clock.h", false, true},
        {"vortelix/delay/autocorrelation.cpp", "platform/files.h", false, true},
        {"vortelix/generate/noise.cpp", "platform/pseudo_random.h", false, true},
        // The random sources draw on the platform's generator, a header of its own.
        {"vortelix/randomness/random_sources.h", "platform/pseudo_random.h", false, false},
        {"vortelix/randomness/random_sources.h", "platform/clock.h", false, true},
        {"vortelix/surrogate/surrogates.h", "vortelix/randomness/random_sources.h", false, false},
        {"vortelix/delay/autocorrelation.cpp", "vortelix/fft/fft.h", false, false},
        {"vortelix/exponents/slopes.cpp", "vortelix/exponents/fit_line.h", false, false},
        {"vortelix/spectrum/spectrum.cpp", "common/allocation.h", false, false},
        {"vortelix/spectrum/spectrum.cpp", "vector", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(forbidden_in_core(c.file, c.target, c.angled).has_value(), c.forbidden)
            << c.file << " including " << c.target;
    }
}

TEST(ForbiddenCoreLink, OnlyCommonAndOtherCores) {
    const std::vector<NumericCore> cores = {{"vortelix_fft", "", {}, {}}, {"vortelix_randomness", "", {}, {}}};
    for (const char* allowed : {"common", "vortelix_fft", "vortelix_randomness"}) {
        EXPECT_FALSE(forbidden_core_link(allowed, cores)) << allowed;
    }
    // "vortelix_surrogate" begins like the listed cores but is not among them, so its refusal
    // shows that the whole name must match, not a prefix.
    for (const char* refused : {"vortelix_shell", "platform_graphics", "platform_core", "PkgConfig::SDL2",
                                "vortelix_surrogate"}) {
        EXPECT_TRUE(forbidden_core_link(refused, cores)) << refused;
    }
}

}  // namespace
}  // namespace layering
