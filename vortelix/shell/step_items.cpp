/*
 * Builds two pairs of menu items whose handlers differ only in the direction, +1 or -1, bound into
 * them. A range handler asks the view for its grid, moves the range, replots and returns the state
 * its own key comes up in; a cursor handler leaves all of that to the view's callback.
 */
#include "vortelix/shell/step_items.h"

namespace shell {

namespace {

constexpr char increase_key = 'I';
constexpr char decrease_key = 'D';

// One step (+1 wider, -1 narrower), then the opposite item enabled and drawn.
ItemState step(Workbench& w, const ChosenItem& chosen, const SteppedRange& stepped, int direction) {
    const RangeSteps steps = stepped.steps(w);
    // The new range must be stored before the plot call and the end test below, since both work
    // from it.
    stepped.range = steps.moved(stepped.range, direction);
    stepped.plot(w);
    const char opposite = direction > 0 ? decrease_key : increase_key;
    show_menu_item_state_of(w, chosen.table, opposite, ItemState::enabled);
    const bool at_end = direction > 0 ? steps.at_widest(stepped.range) : steps.at_narrowest(stepped.range);
    return at_end ? ItemState::disabled : ItemState::enabled;
}

// The captured copy of `stepped` still refers to the view's own range variable, so that variable
// must outlive the menu item.
MenuHandler stepping(const SteppedRange& stepped, int direction) {
    return pressing([stepped, direction](Workbench& w, const ChosenItem& chosen) {
        return step(w, chosen, stepped, direction);
    });
}

MenuHandler moving(const CursorMove& move, int direction) {
    return pressing([move, direction](Workbench& w) { return move(w, direction); }, cursor_key_pause_ms);
}

}  // namespace

std::array<MenuItem, 2> range_step_items(const SteppedRange& stepped) {
    return {{
        {increase_key, "~I~ncrease Horizontal Range", ItemState::enabled, stepping(stepped, +1)},
        {decrease_key, "~D~ecrease Horizontal Range", ItemState::enabled, stepping(stepped, -1)},
    }};
}

std::array<MenuItem, 2> cursor_step_items(const CursorMove& move) {
    return {{
        {'L', "Move Cursor ~L~eft", ItemState::enabled, moving(move, -1)},
        {'R', "Move Cursor ~R~ight", ItemState::enabled, moving(move, +1)},
    }};
}

}  // namespace shell
