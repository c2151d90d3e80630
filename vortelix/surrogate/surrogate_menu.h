// "Generate S~u~rrogate Data Set": the sub-menu of the five kinds. Each replaces
// the points in use of the current series by a surrogate, writes it to a data file
// named after the current root with "S" and the kind (LORENZ.DAT -> LORENZS1.DAT),
// and makes that file the current data file. None asks anything.
//
// The surrogate is made in a copy: the current series and data file stay current
// until the new file is written, so a failed write (reported in a message box)
// loses nothing. More than 2^24 points in use are refused, and so is a surrogate
// whose arrays the memory at hand cannot hold (a message box, nothing changes).
#pragma once

#include <cstdint>
#include <string>

#include "vortelix/shell/menu.h"
#include "vortelix/surrogate/surrogates.h"

namespace surrogate {

inline constexpr const char* too_many_points_title = "TOO MANY DATA POINTS:";
inline constexpr const char* too_many_points_text = "Surrogate data sets take at most 16777216 points.";
inline constexpr const char* no_memory_title = "OUT OF MEMORY:";

// "Not enough memory for a surrogate of %ld points."
std::string no_memory_text(int points);

// Whether the kind's arrays for this many points fit in the available memory
// (0: unknown, which refuses nothing).
bool surrogate_fits_in_memory(SurrogateKind kind, int points, std::uint64_t available_bytes);
inline constexpr const char* iterating_title = "MATCHING SPECTRUM AND VALUES:";

// "COMPUTING %d-POINT FFT (1 of 2):" for the forward transform of P complex
// values, "(2 of 2)" for the inverse.
std::string transform_title(int direction, std::int32_t complex_points);

// The workbench's view of the long steps: a status box for each transform, with the
// progress box inside it and a pause of 100 ms at 100%, the status box
// "RANKING DATA:" round each ranking, and "MATCHING SPECTRUM AND VALUES:" with
// "Iteration i of at most n." through the iterations of kind 5. Esc, when it is the
// next key waiting between two iterations, stops kind 5 there: nothing is written and
// nothing changes.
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
    bool stop_requested() override;
    // Whether Esc stopped the computation.
    bool stopped() const { return stopped_; }
    // Closes the boxes still open (a computation that ended early, as when the
    // memory ran out) in the reverse order of opening; nothing when none is.
    void close_open_boxes();

private:
    // One status box at a time: opening one closes the box open before.
    void open_status(std::string title, std::string text);

    shell::Workbench& workbench_;
    std::string status_title_, status_text_;  // of the open status box; empty title when none is
    bool progress_open_ = false;
    bool stopped_ = false;
};

// What the feature keeps for the run: its sub-menu.
struct SurrogateFeature {
    shell::MenuTable menu;
};

// The sub-menu "Generate Surrogate Data Set" in its start states.
shell::MenuTable make_surrogate_menu();

}  // namespace surrogate
