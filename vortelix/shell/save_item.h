// The Save item of a view's menu, the same in every view that saves its results:
// pressed, it writes the view's files as one set behind a status box, and comes up
// disabled once they are written, until the view computes a new result.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vortelix/shell/menu.h"
#include "vortelix/shell/result_files.h"

namespace shell {

// What one save writes, and the status box shown meanwhile, which stays up
// `pause_ms` to be read.
struct SavedResults {
    std::string title;  // "SAVING ...:"
    std::string text;   // "Creating files ..."
    std::vector<ResultFile> files;
    int pause_ms = 0;
};

// The item `hot_key` with `label`: it asks `results` for what to write now and
// writes it (save_result_files). When every file was written it clears `unsaved`
// and comes up disabled; when one could not be written, no file has changed, the
// error has been shown and the item comes up enabled, the results still unsaved.
MenuItem save_item(char hot_key, std::string label, bool& unsaved,
                   std::function<SavedResults(const Workbench&)> results);

// The Save item's state as a view is entered: enabled while there is something
// unsaved to write.
inline ItemState save_item_state(bool can_save) { return can_save ? ItemState::enabled : ItemState::disabled; }

}  // namespace shell
