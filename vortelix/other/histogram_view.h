// "Show ~H~istogram": asks for the number of bins, counts the points in use into
// them and draws the counts as a bar chart in the plot region, beside a panel with
// the number of bins, the bin width, the mean and the variance. It changes neither
// the series nor any file; the chart stays until another view or panel covers it.
#pragma once

#include "vortelix/other/histogram.h"

namespace shell {
struct Workbench;
}

namespace other {

// The prompt, the counting in its status box, and the drawing.
void show_histogram(shell::Workbench& workbench);

// The chart, its range strip and its panel.
void draw_histogram(shell::Workbench& workbench, const Histogram& histogram);

}  // namespace other
