// The text-input box: its editing rules through the real box with scripted keys,
// what the field shows while editing, and the restoring of the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "vortelix/shell/dialog_geometry.h"
#include "vortelix/shell/dialogs.h"
#include "tests/support/offscreen_workbench.h"

namespace {

using test_support::OffscreenWorkbench;

// Runs the text-input box on scripted keys and checks the buffer it leaves, the pixels of its
// field and the screen around it. The keys are pushed before input_text is called, since the call
// returns only at Enter or Esc. The buffer goes in holding the proposal and comes out holding the
// result. The on_wait callback gives the one chance to look at the box while it is open; the
// geometry functions are called beforehand with the same prompt, proposal and length to know where
// to look.
struct EditCase {
    const char* what;
    std::string proposed;
    int max_len;
    std::string keys;  // \r Enter, \x1b Esc, \b Backspace
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in EditCase's namespace;
// it prints a failing case's description instead of the struct's raw bytes.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.what; }

class InputTextEdits : public testing::TestWithParam<EditCase> {};

TEST_P(InputTextEdits, LeaveTheExpectedBuffer) {
    const EditCase& c = GetParam();
    OffscreenWorkbench t;
    t.keys.push(c.keys);
    std::string buffer = c.proposed;
    shell::input_text(t.workbench, "Enter number of data points (2-1000):", buffer, c.max_len);
    EXPECT_EQ(buffer, c.expected);
    // Each script has its only Enter or Esc as the last key, so a key left over means the box
    // closed early.
    EXPECT_EQ(t.keys.remaining(), 0u) << "the box ends at the first Enter or Esc";
}

// A field holds the larger of max_len and the proposal's length. For 1.23457e-05 with max_len 10
// that is 11: Backspace leaves 1.23457e-0, 9 makes 1.23457e-09, and a further 8 is ignored. The
// cases are named by index because test names may hold only letters, digits and underscores, so
// inserting a row renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputTextEdits,
    testing::Values(
        EditCase{"typing replaces the fresh proposal", "1000", 5, "5\r", "5"},
        EditCase{"Backspace first edits the proposal", "1000", 5, "\b5\r", "1005"},
        EditCase{"Enter alone keeps the proposal", "1000", 5, "\r", "1000"},
        EditCase{"Esc keeps the proposal whatever was typed", "1000", 5, "\b\b77\x1b", "1000"},
        EditCase{"a full field ignores more characters", "1000", 5, "123456\r", "12345"},
        EditCase{"a fresh full field takes the first character", "abc", 3, "x\r", "x"},
        EditCase{"then a fourth character is ignored", "abc", 3, "xyzw\r", "xyz"},
        EditCase{"Backspace can empty the field", "12", 3, "\b\b\r", ""},
        EditCase{"Backspace in an empty field does nothing", "1", 3, "\b\b\b7\r", "7"},
        EditCase{"Enter keeps a proposal longer than max_len whole", "1.23457e-05", 10, "\r", "1.23457e-05"},
        EditCase{"typing replaces a long proposal", "1.23457e-05", 10, "9\r", "9"},
        EditCase{"its field holds as many characters", "1.23457e-05", 10, "\b9\r", "1.23457e-09"},
        EditCase{"and no more", "1.23457e-05", 10, "\b98\r", "1.23457e-09"},
        EditCase{"Esc keeps a long proposal whole", "1.23457e-05", 10, "\b\x1b", "1.23457e-05"},
        EditCase{"a file name is taken as typed", "<NONE>....", 12, "lorenz.dat\r", "lorenz.dat"}),
    [](const testing::TestParamInfo<EditCase>& info) { return "case" + std::to_string(info.index); });

TEST(InputText, RestoresTheScreenAndShowsTheBoxWhileEditing) {
    OffscreenWorkbench t;
    t.fill_with_pattern();
    const auto before = t.pixels();
    const char* prompt = "Enter embedding dimension:";
    const shell::BoxRect box = shell::input_box_rect(t.workbench, prompt, "3", 3);

    // text_width measures in the selected size, so size 6 has to be chosen first to get the width
    // the box was laid out with.
    t.surface.set_text_style(6);
    const int w = std::max(t.surface.text_width(prompt), 3 * t.surface.text_width("H"));
    EXPECT_EQ(box.width, static_cast<int>(1.25 * w + 10));
    EXPECT_EQ(box.height, 5 * t.layout.line_height);

    // Without this flag the checks inside on_wait would pass unnoticed if the callback never ran.
    bool looked = false;
    t.keys.on_wait = [&](int) {
        EXPECT_EQ(t.surface.get_pixel(box.x + box.width, box.y + box.height / 2), 0) << "shadow column";
        EXPECT_EQ(t.surface.get_pixel(box.x + box.width + 1, box.y + box.height / 2),
                  before[(box.y + box.height / 2) * 640 + box.x + box.width + 1]);
        looked = true;
    };
    t.keys.push("4\r");
    std::string buffer = "3";
    shell::input_text(t.workbench, prompt, buffer, 3);
    EXPECT_TRUE(looked);
    EXPECT_EQ(buffer, "4");
    EXPECT_EQ(t.pixels(), before);
    EXPECT_EQ(t.surface.text_size(), 6);
}

TEST(InputText, FieldShowsTheEditInWhiteAndErasesRemovedText) {
    OffscreenWorkbench t;
    const shell::BoxRect box = shell::input_box_rect(t.workbench, "Enter analysis time:", "100", 4);
    const shell::FieldRect field = shell::input_field_rect(t.workbench, box);
    const int lh = t.layout.line_height;
    EXPECT_EQ(field.x, box.x + 11);
    EXPECT_EQ(field.y, box.y + 2 * lh - 4);
    EXPECT_EQ(field.width, box.width - 30);
    EXPECT_EQ(field.height, static_cast<int>(1.5 * lh));

    // Inside the field's 2-pixel sunken edges, whose light edge is white too.
    auto white_in_field = [&] {
        return t.count_colour(field.x + 2, field.y + 2, field.x + field.width - 2, field.y + field.height - 2,
                              shell::input_text_colour);
    };
    std::vector<int> white_seen;
    std::vector<int> blue_seen;
    t.keys.on_wait = [&](int) {
        white_seen.push_back(white_in_field());
        blue_seen.push_back(t.count_colour(field.x + 2, field.y + 2, field.x + field.width - 2,
                                           field.y + field.height - 2, shell::input_erase_colour));
    };
    // Eight keys give eight waits, each seen before its key takes effect: the field reads 100, 10,
    // 1, empty, 8, 88, 888, 8888, so index 3 is the empty field and index 7 the full one.
    t.keys.push("\b\b\b8888\r");
    std::string buffer = "100";
    shell::input_text(t.workbench, "Enter analysis time:", buffer, 4);
    EXPECT_EQ(buffer, "8888");

    // Fatal, since the checks below index up to 7.
    ASSERT_EQ(white_seen.size(), 8u);
    EXPECT_GT(white_seen[0], 0) << "the proposal is shown";
    EXPECT_GT(white_seen[0], white_seen[1]) << "Backspace erases the last character";
    EXPECT_GT(white_seen[1], white_seen[2]);
    EXPECT_EQ(white_seen[3], 0) << "an empty field shows no text";
    EXPECT_GT(blue_seen[3], 0) << "the field is blue";
    EXPECT_LT(white_seen[4], white_seen[7]) << "typed text grows";
}

}  // namespace
