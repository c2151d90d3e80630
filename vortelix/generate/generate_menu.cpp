/*
 * Builds the table that ties each hot key and label to a generator action, so that pressing an
 * item calls its action with the workbench and the shared `feature`.
 */
#include "vortelix/generate/generator_actions.h"

#include "vortelix/shell/sub_menu.h"

namespace generate {

shell::MenuTable make_generate_menu(GenerateFeature& feature) {
    using shell::ItemState;
    using Action = void (*)(shell::Workbench&, GenerateFeature&);
    // `action` is copied into the handler because this parameter is gone once `item` returns;
    // `feature` must outlive the returned table.
    auto item = [&feature](char key, const char* label, Action action) {
        return shell::MenuItem{key, label, ItemState::enabled,
                               shell::pressing([&feature, action](shell::Workbench& w) { action(w, feature); })};
    };
    shell::MenuTable menu;
    // Each generator's key repeats the letter between tildes.
    menu.items = {
        item('L', "~L~orenz", generate_lorenz),
        item('R', "~R~ossler", generate_rossler),
        item('H', "Rossler ~H~yper-chaos", generate_hyper_chaos),
        item('M', "~M~ackey-Glass", generate_mackey_glass),
        item('O', "L~o~gistic", generate_logistic),
        item('E', "H~e~non", generate_henon),
        item('T', "n-~T~orus", generate_torus),
        item('G', "~G~aussian Noise", generate_gaussian_noise),
        item('U', "~U~niform Noise", generate_uniform_noise),
        shell::exit_to_main_menu_item(),
    };
    return menu;
}

}  // namespace generate
