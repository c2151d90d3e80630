// The actions of the "Generate Time Series" sub-menu. Each asks the common
// settings and its own values, computes its series inside a status box, writes it
// to its data file and makes that file the current one:
//   Lorenz          LORENZ.DAT      x, y, z  m 3  J 1  mean period and analysis time N / 10
//   logistic        LOGISTIC.DAT    x        m 3  J 1  10  50
//   Henon           HENON.DAT       x, y     m 3  J 1  10  50
//   n-torus         TORUSnn.DAT     sum      m n  J 1  10  50   (nn: the components, two digits)
//   Gaussian noise  GNOISE.DAT      value    m 3  J 1  10  50
//   uniform noise   UNOISE.DAT      value    m 3  J 1  10  50
// Out-of-range answers are replaced by a default with a message. The key of the
// action's item stays pressed while it runs.
//
// The three chaotic generators start from the state coordinates and leave their
// end state there; the discard count entered is kept for the next run. Both are
// stored only when the file was written: a refused orbit or a failed write changes
// nothing.
#pragma once

#include "vortelix/generate/generator_state.h"

namespace shell {
struct Workbench;
struct MenuTable;
}  // namespace shell

namespace generate {

// What an action works on: the sub-menu holding its item, and the generator state.
struct GeneratorContext {
    shell::MenuTable& menu;
    GeneratorState& state;
};

void generate_lorenz(shell::Workbench& workbench, GeneratorContext context);          // L
void generate_logistic(shell::Workbench& workbench, GeneratorContext context);        // O
void generate_henon(shell::Workbench& workbench, GeneratorContext context);           // E
void generate_torus(shell::Workbench& workbench, GeneratorContext context);           // T
void generate_gaussian_noise(shell::Workbench& workbench, GeneratorContext context);  // G
void generate_uniform_noise(shell::Workbench& workbench, GeneratorContext context);   // U

}  // namespace generate
