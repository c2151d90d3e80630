// The views' Save items write all of their files or none: when one file of a save
// cannot be replaced, the files of the same save written before it keep their old
// contents as well, the user is told which file failed, and Save stays available.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"

namespace {

// A sine of 40 samples with a slow second tone: the delay view reaches its 40%
// criterion and asks whether to go on.
std::vector<double> waves(int n) {
    std::vector<double> x(n);
    for (int t = 0; t < n; ++t) x[t] = std::sin(2 * M_PI * t / 40.0) + 0.3 * std::sin(2 * M_PI * t / 173.0);
    return x;
}

// The Save item of a view and whether its results are still unsaved.
struct SaveOf {
    shell::ItemState item;
    bool unsaved;
};
SaveOf spectrum_save(const vortelix::ProgramState& p) {
    return {shell::menu_item_state(p.spectrum.menu, 'S'), p.spectrum.unsaved};
}
SaveOf delay_save(const vortelix::ProgramState& p) {
    return {shell::menu_item_state(p.delay_estimate.menu, 'S'), p.delay_estimate.unsaved};
}

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveItems, AFileThatCannotBeReplacedLeavesEveryFileOfTheSaveAsItWas) {
    struct Case {
        const char* what;
        const char* keys;                // from the main menu: the view, Save, a key for the box, Exit
        std::vector<std::string> files;  // every file the save writes, in its order
        std::string failing;             // the one that a folder of its name blocks
        SaveOf (*save)(const vortelix::ProgramState&);
    };
    const Case cases[] = {
        {"spectra, the second file failing", "ss x", {"WAVE.MAG", "WAVE.PWR"}, "WAVE.PWR", spectrum_save},
        {"delay results, the last file failing", "rys x", {"WAVE.AC", "WAVE.AVD", "WAVE.MI", "WAVE.SMW"}, "WAVE.SMW", delay_save},
        {"delay results, a middle file failing", "rys x", {"WAVE.AC", "WAVE.AVD", "WAVE.MI", "WAVE.SMW"}, "WAVE.AVD", delay_save},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::ScratchFolder folder;
        folder.enter();
        for (const std::string& name : c.files) {
            if (name != c.failing) folder.write(name, "earlier " + name + "\n");
        }
        std::filesystem::create_directory(folder.file(c.failing));  // no file can replace a folder

        test_support::OffscreenWorkbench t;
        t.start();
        t.adopt_series("WAVE", waves(1000), 100.0);
        t.record_screens();
        t.keys.push(c.keys);
        EXPECT_FALSE(t.run_main_menu());
        EXPECT_TRUE(t.keys.finished());

        EXPECT_EQ(t.message_boxes_shown("FILE ERROR:", "Could not write " + c.failing + "."), 1);
        for (const std::string& name : c.files) {
            if (name != c.failing) {
                EXPECT_EQ(folder.read(name), "earlier " + name + "\n") << name;
            }
        }
        EXPECT_TRUE(std::filesystem::is_directory(folder.file(c.failing)));
        std::vector<std::string> expected_names = c.files;
        std::sort(expected_names.begin(), expected_names.end());
        EXPECT_EQ(names_in(folder.path()), expected_names) << "a temporary file was left";
        const SaveOf save = c.save(*t.program);
        EXPECT_TRUE(save.unsaved);
        EXPECT_EQ(save.item, shell::ItemState::enabled);
    }
}

}  // namespace
