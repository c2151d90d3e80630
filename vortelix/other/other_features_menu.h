// "~O~ther Features": increments at the reconstruction delay (root.Inn), Gaussian
// noise superimposed on the points in use (root.GAU), and the histogram.
//
// The two derived series are computed into a copy; the current series and data
// file stay current until the new file is written, so a failed write (reported in
// a message box) loses nothing. Both keep the root, hand over one column (series
// count and number 1) and set the points in file to the rows written, as every
// derived series does.
#pragma once

#include "vortelix/shell/menu.h"

namespace other {

inline constexpr const char* increments_title = "'Increment' data will be created using";
inline constexpr const char* increments_refused_title = "'Increment' data cannot be created:";
inline constexpr const char* noise_extension = "GAU";

// What the feature keeps for the run: its sub-menu.
struct OtherFeatures {
    shell::MenuTable menu;
};

// The sub-menu "Other Features" in its start states.
shell::MenuTable make_other_features_menu();

// "I%02d" of the series number: the extension of the increments' file.
std::string increments_extension(int series_number);

}  // namespace other
