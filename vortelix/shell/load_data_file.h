// Loading the series the file info names: the data file root.extension and its
// column series_number, with a status box while the values are read.
//
// A successful load replaces the TimeSeries, sets the series count, the points in
// file and the points in use, and for a file other than the one loaded before also
// resets the series number to 1, m to 3, J to 1, and the mean period and the
// analysis time to N / 10; it then enables the file-dependent menu items, advances
// the series version and redraws the panel's contents.
//
// A failed load shows "FILE ERROR:" with the reason, puts the previous name back
// into root and extension, and changes nothing else: the loaded series, the numbers
// of the file info, the menus and the panel stay as they were. All checks are made
// before anything is changed. A series that would not fit in the memory at hand
// fails the same way, with "Not enough memory for %ld data points.". Files of more
// than 32767 rows show a progress box while their values are read.
#pragma once

namespace shell {

struct Workbench;

// Returns true when the series was loaded.
bool load_data_file(Workbench& workbench);

}  // namespace shell
