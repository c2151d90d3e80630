// The screens read as a person reads them: the main screen with a data file
// loaded, the Set File Info menu with each of its dialogs, and the exponent and
// dimension views with both graph types, drawn at 1x, enlarged three times with
// nearest-neighbour scaling and read back by the OCR engine tesseract. Every word
// of letters of the file-info panel's labels and of every menu item on the screen
// must be read back exactly, and the data file's name with its dot.
//
// The screens are kept in the build folder's artifacts/ (ocr_*.png, the main screen
// and both views also at 2x) to look at.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/png_snapshot.h"
#include "tests/support/build_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/offscreen_workbench.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/exponents/analysis_session.h"
#include "vortelix/shell/menu.h"

namespace {

namespace fs = std::filesystem;

// The words of letters in a text: its longest runs of ASCII letters.
std::vector<std::string> letter_words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

std::string without_tildes(std::string label) {
    std::erase(label, '~');
    return label;
}

const char* const file_info_labels[] = {"Data File",
                                        "Series",
                                        "# Points",
                                        "Embedding Dimension",
                                        "Reconstruction Delay",
                                        "Mean Period",
                                        "Analysis Time (# sampling intervals):",
                                        "Sampling Rate (Hz):",
                                        "where applicable"};

// Divergence curves and correlation sums shaped like DRIVANO's, for m = 1 .. 4.
void write_result_files(const test_support::ScratchFolder& folder) {
    for (int m = 1; m <= 4; ++m) {
        std::string divergence, correlation;
        char line[64];
        for (int t = 0; t <= 300; ++t) {
            std::snprintf(line, sizeof line, "%lf\n", -4.0 + m * 0.3 + 2.5 * std::tanh(t / 70.0));
            divergence += line;
        }
        for (int i = 0; i <= 200; ++i) {
            const double r = -6.0 + 0.04 * i;
            std::snprintf(line, sizeof line, "%lf\t%lf\n", r, i == 0 || i == 200 ? 0.0 : std::min(0.8 * m * (r + 0.2), -0.01));
            correlation += line;
        }
        folder.write("LORENZ.L0" + std::to_string(m), divergence);
        folder.write("LORENZ.C0" + std::to_string(m), correlation);
    }
}

class ScreenReading : public ::testing::Test {
protected:
    void SetUp() override {
        tesseract_ = test_support::find_in_path("tesseract");
        if (!tesseract_) GTEST_SKIP() << "tesseract (Debian's tesseract-ocr) is needed to read the screens";
        folder_.enter();
        fs::copy_file(fs::path(TOOLKIT_SOURCE_DIR) / "examples" / "LORENZ.DAT", folder_.file("LORENZ.DAT"));
        write_result_files(folder_);
    }

    // What tesseract reads in the rectangle (x1, y1)-(x2, y2) of the screen as it is
    // now, enlarged three times; the rest of the picture is left blank in the
    // background colour.
    std::string read_area(const std::string& name, int x1, int y1, int x2, int y2) {
        platform::GraphicsSurface area;
        area.open();
        area.set_fill_colour(bench_.palette.background);
        area.bar(0, 0, area.max_x(), area.max_y());
        platform::ImageBuffer image(bench_.surface.image_size(x1, y1, x2, y2));
        bench_.surface.get_image(x1, y1, x2, y2, image);
        area.put_image(x1, y1, image);
        const std::string enlarged = folder_.file(name + "_3x.png");
        const common::Result<void> saved = platform::save_png(area, enlarged, 3);
        EXPECT_TRUE(saved) << saved.message();
        test_support::ChildOptions options;
        options.folder = folder_.path();
        options.environment = {"OMP_THREAD_LIMIT=1"};  // the tests run side by side already
        const test_support::ProcessResult read =
            test_support::run_process({*tesseract_, enlarged, "-"}, options, std::chrono::seconds(120));
        EXPECT_EQ(read.exit_status, 0) << read.err;
        return read.out;
    }

    // Reads the screen, the file-info panel apart from the rest, and checks every
    // word of `texts` among the words read and the data file's name.
    void expect_words_read(const std::string& name, const std::vector<std::string>& texts) {
        bench_.snapshot("ocr_" + name + ".png");
        const shell::ScreenLayout& layout = bench_.layout;
        const std::string text = read_area(name, 0, 0, layout.max_x, layout.panel_top - 2) + "\n" +
                                 read_area(name + "_panel", 0, layout.panel_top - 1, layout.max_x, layout.max_y);
        const std::vector<std::string> read = letter_words(text);
        const std::multiset<std::string> words(read.begin(), read.end());
        for (const std::string& expected_text : texts) {
            for (const std::string& word : letter_words(expected_text)) {
                EXPECT_TRUE(words.count(word) > 0)
                    << name << ": \"" << word << "\" of \"" << expected_text << "\" is not read back; read:\n" << text;
            }
        }
        EXPECT_NE(text.find("LORENZ.DAT"), std::string::npos) << name << ": the file name is not read back:\n" << text;
    }

    // The labels of the menu's items and of the file-info panel.
    std::vector<std::string> texts_with(const shell::MenuTable& menu) const {
        std::vector<std::string> texts(std::begin(file_info_labels), std::end(file_info_labels));
        for (const shell::MenuItem& item : menu.items) texts.push_back(without_tildes(item.label));
        return texts;
    }

    void keep_at_1x_and_2x(const std::string& name) {
        bench_.snapshot(name + "_1x.png");
        const common::Result<void> saved = platform::save_png(bench_.surface, test_support::artifact_path(name + "_2x.png"), 2);
        EXPECT_TRUE(saved) << saved.message();
    }

    std::optional<std::string> tesseract_;
    test_support::ScratchFolder folder_;
    test_support::OffscreenWorkbench bench_;
};

TEST_F(ScreenReading, MainScreenWithAFileLoaded) {
    bench_.start();
    bench_.keys.push("ffLORENZ.DAT\rx");
    bench_.keys.probe([&] {
        keep_at_1x_and_2x("screen_main");
        expect_words_read("main_screen", texts_with(bench_.state.main_menu));
    });
    EXPECT_FALSE(bench_.run_main_menu());
}

TEST_F(ScreenReading, SetFileInfoAndEveryDialogOfIt) {
    bench_.start();
    bench_.keys.push("ffLORENZ.DAT\r");
    const shell::MenuTable& menu = bench_.state.file_info_menu;
    bench_.keys.probe([&] { expect_words_read("set_file_info", texts_with(menu)); });
    for (char item : std::string("NPERMASF")) {
        bench_.keys.push_key(item);
        bench_.keys.probe([&, item] { expect_words_read(std::string("set_file_info_dialog_") + item, texts_with(menu)); });
        bench_.keys.push_key(platform::key_escape);
    }
    EXPECT_FALSE(bench_.run_main_menu());
}

TEST_F(ScreenReading, ExponentAndDimensionViews) {
    bench_.start();
    bench_.keys.push("ffLORENZ.DAT\rs100\rx");
    struct View {
        char key;
        const char* name;
    };
    for (const View view : {View{'l', "exponent_view"}, View{'d', "dimension_view"}}) {
        bench_.keys.push_key(view.key);
        bench_.keys.probe([&, view] {
            const shell::MenuTable& menu = exponents::open_analysis_session()->menu;
            keep_at_1x_and_2x(std::string("screen_") + view.name + "_traces");
            expect_words_read(std::string(view.name) + "_traces", texts_with(menu));
        });
        bench_.keys.push("g");
        bench_.keys.probe([&, view] {
            const shell::MenuTable& menu = exponents::open_analysis_session()->menu;
            keep_at_1x_and_2x(std::string("screen_") + view.name + "_slopes");
            expect_words_read(std::string(view.name) + "_slopes", texts_with(menu));
        });
        bench_.keys.push("x");
    }
    EXPECT_FALSE(bench_.run_main_menu());
}

}  // namespace
