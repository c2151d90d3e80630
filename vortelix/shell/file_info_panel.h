// The file-info panel at the bottom of the screen: an etched frame from
// (margin, panel_top) to (max x - margin, max y - margin) holding the file info, its
// labels in the label colour and its values in the value colour, in the small font
// at size 4. Fields marked "*" are those that apply only to some analyses.
#pragma once

#include <cstdint>

namespace shell {

struct Workbench;
struct FileInfo;

inline constexpr std::int16_t panel_frame = 0;     // draw the frame
inline constexpr std::int16_t panel_contents = 2;  // draw the contents

// Mode 0 draws the frame, mode 2 the contents; other modes draw nothing. Leaves the
// small font at size 6 selected, justified left and top.
void draw_file_info(Workbench& workbench, const FileInfo& info, std::int16_t mode);

// The same for the workbench's own file info (Workbench::state).
void draw_file_info(Workbench& workbench, std::int16_t mode);

}  // namespace shell
