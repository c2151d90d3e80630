// The actions of the "Generate Time Series" sub-menu. Each asks the common
// settings and its own values, computes its series inside a status box, writes it
// to its data file and makes that file the current one:
//   Lorenz          LORENZ.DAT      x, y, z  m 3  J 1  mean period and analysis time N / 10
//   Rossler         ROSSLER.DAT     x, y, z  m 3  J 1  N / 10  N / 10
//   hyper-chaos     RHYPER.DAT      x, y, z, w  m 4  J 1  N / 10  N / 10
//   Mackey-Glass    MACKEY.DAT      x        m 3  J 1  N / 10  N / 10
//   logistic        LOGISTIC.DAT    x        m 3  J 1  10  50
//   Henon           HENON.DAT       x, y     m 3  J 1  10  50
//   n-torus         TORUSnn.DAT     sum      m n  J 1  10  50   (nn: the components, two digits)
//   Gaussian noise  GNOISE.DAT      value    m 3  J 1  10  50
//   uniform noise   UNOISE.DAT      value    m 3  J 1  10  50
// Out-of-range answers are replaced by a default with a message.
//
// The chaotic generators start from the state coordinates and leave their end
// state there; the discard count entered is kept for the next run. Both are
// stored only when the file was written: a refused orbit or a failed write changes
// nothing.
#pragma once

#include "vortelix/generate/generator_state.h"
#include "vortelix/shell/menu.h"

namespace generate {

// What the Generate Time Series feature keeps for the whole run: the generator
// state and its sub-menu.
struct GenerateFeature {
    GeneratorState state;
    shell::MenuTable menu;
};

// The sub-menu in its start states, every item enabled: Lorenz, Rossler, Rossler
// hyper-chaos, Mackey-Glass, logistic, Henon, n-torus, Gaussian and uniform noise,
// and Exit to Main Menu.
// The handlers hold `feature` by reference.
shell::MenuTable make_generate_menu(GenerateFeature& feature);

// The actions, with the hot keys of their items; the menu presses the item while
// the action runs.
void generate_lorenz(shell::Workbench& workbench, GenerateFeature& feature);          // L
void generate_rossler(shell::Workbench& workbench, GenerateFeature& feature);         // R
void generate_hyper_chaos(shell::Workbench& workbench, GenerateFeature& feature);     // H
void generate_mackey_glass(shell::Workbench& workbench, GenerateFeature& feature);    // M
void generate_logistic(shell::Workbench& workbench, GenerateFeature& feature);        // O
void generate_henon(shell::Workbench& workbench, GenerateFeature& feature);           // E
void generate_torus(shell::Workbench& workbench, GenerateFeature& feature);           // T
void generate_gaussian_noise(shell::Workbench& workbench, GenerateFeature& feature);  // G
void generate_uniform_noise(shell::Workbench& workbench, GenerateFeature& feature);   // U

}  // namespace generate
