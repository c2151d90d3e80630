// The file-info panel at the bottom of the screen: an etched frame from
// (margin, panel_top) to (max x - margin, max y - margin) holding the file info, its
// labels in the label colour and its values in the value colour, in the small font
// at size 4. Fields marked "*" are those that apply only to some analyses.
#pragma once

#include <cstdint>

namespace shell {

struct Workbench;
struct FileInfo;

// The part of the panel to draw.
enum class PanelPart : std::uint8_t {
    frame,     // the etched frame
    contents,  // the labels and values inside it
};

// Draws the frame or the contents. Leaves the small font at size 6 selected,
// justified left and top.
void draw_file_info(Workbench& workbench, const FileInfo& info, PanelPart part);

// The same for the workbench's own file info (Workbench::state).
void draw_file_info(Workbench& workbench, PanelPart part);

}  // namespace shell
