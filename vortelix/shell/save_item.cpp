/*
 * Builds a menu item whose press gathers the results, writes them and returns the item's next
 * state. The results are asked for at each press, so they are current.
 */
#include "vortelix/shell/save_item.h"

#include <utility>

namespace shell {

MenuItem save_item(char hot_key, std::string label, bool& unsaved,
                   std::function<SavedResults(const Workbench&)> results) {
    // The flag is captured by reference, so it must outlive the item.
    auto save = [&unsaved, results = std::move(results)](Workbench& w) {
        const SavedResults saved = results(w);
        if (!save_result_files(w, saved.title, saved.text, saved.files, saved.pause_ms)) return ItemState::enabled;
        unsaved = false;
        return ItemState::disabled;
    };
    return {hot_key, std::move(label), ItemState::enabled, pressing(std::move(save))};
}

}  // namespace shell
