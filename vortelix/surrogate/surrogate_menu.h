// "Generate S~u~rrogate Data Set": the sub-menu of the five kinds. Each replaces
// the points in use of the current series by a surrogate, writes it to a data file
// named after the current root with "S" and the kind (LORENZ.DAT -> LORENZS1.DAT),
// and makes that file the current data file. None asks anything.
//
// The surrogate is made in a copy: the current series and data file stay current
// until the new file is written, so a failed write (reported in a message box)
// loses nothing. More than 16384 points in use are refused, since the work array of
// the transforms holds 32768 doubles.
#pragma once

#include <cstdint>
#include <string>

#include "vortelix/shell/menu.h"
#include "vortelix/surrogate/surrogates.h"

namespace surrogate {

inline constexpr const char* too_many_points_title = "TOO MANY DATA POINTS:";
inline constexpr const char* too_many_points_text = "Surrogate data sets take at most 16384 points.";
inline constexpr const char* iterating_title = "MATCHING SPECTRUM AND VALUES:";

// "COMPUTING %d-POINT FFT (1 of 2):" for the forward transform of P complex
// values, "(2 of 2)" for the inverse.
std::string transform_title(int direction, std::int32_t complex_points);

// The workbench's view of the long steps: a status box for each transform, with the
// progress box inside it and a pause of 100 ms at 100%, the status box
// "RANKING DATA:" round each ranking, and "MATCHING SPECTRUM AND VALUES:" with
// "Iteration i of at most n." through the iterations of kind 5.
class StatusBoxProgress final : public SurrogateProgress {
public:
    explicit StatusBoxProgress(shell::Workbench& workbench) : workbench_(workbench) {}
    void transform_begins(int direction, std::int32_t complex_points) override;
    void transform_progress(double percent) override;
    void transform_ends(int direction, std::int32_t complex_points) override;
    void ranking_begins() override;
    void ranking_ends() override;
    void iteration(int number, int cap) override;
    void iterations_end() override;

private:
    shell::Workbench& workbench_;
    std::string iteration_text_;  // of the open iteration box; empty when none is open
};

// What the feature keeps for the run: its sub-menu.
struct SurrogateFeature {
    shell::MenuTable menu;
};

// The sub-menu "Generate Surrogate Data Set" in its start states.
shell::MenuTable make_surrogate_menu();

}  // namespace surrogate
