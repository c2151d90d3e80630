// A DRIVANO batch killed outright (SIGKILL, which nothing can catch) at random
// moments: every result file in the folder is then either the earlier one, intact,
// or the complete new one, never a part; the runs before the one killed have both
// their files new; nothing else is left but the safe writer's hidden temporaries,
// which a later write clears away.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/format.h"
#include "platform/files.h"
#include "tests/drivano_cli/test_series.h"
#include "tests/support/build_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"

using namespace std::chrono_literals;
using test_support::ScratchFolder;

namespace {

constexpr int run_count = 12;

// Each run writes a divergence file of about 270 kB, so that a good share of the
// batch's time is spent writing.
std::string batch_text() {
    std::string text;
    for (int m = 1; m <= run_count; ++m) text += "noise.dat 1 1 4000 " + std::to_string(m) + " 1 10 30000\n";
    return text;
}

std::string result_name(char kind, int m) { return common::format_text("NOISE.%c%02d", kind, m); }

void prepare(const ScratchFolder& folder) {
    folder.write("NOISE.DAT", drivano_cli_test::noise_series(4000, 31));
    folder.write("RUNS.BAT", batch_text());
}

}  // namespace

TEST(DrivanoKilled, AtARandomMomentEveryResultFileIsTheEarlierOrTheWholeNewOne) {
    const std::string drivano = test_support::built_program("DRIVANO");
    ScratchFolder reference("killed_reference");
    prepare(reference);
    const auto started = std::chrono::steady_clock::now();
    const auto whole = test_support::run_process({drivano, "runs.bat"}, reference.path());
    const auto duration = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(whole.exit_status, 0) << whole.out << whole.err;

    std::random_device entropy;
    const unsigned seed = entropy();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count());
    int killed = 0;
    for (int trial = 0; trial < 8; ++trial) {
        const long long delay_us = moment(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", trial " + std::to_string(trial) + ", killed after " +
                     std::to_string(delay_us) + " us");
        ScratchFolder folder("killed_run");
        prepare(folder);
        for (int m = 1; m <= run_count; ++m) {
            for (char kind : {'C', 'L'}) folder.write(result_name(kind, m), "earlier " + result_name(kind, m) + "\n");
        }
        test_support::ChildProcess child;
        test_support::ChildOptions options;
        options.folder = folder.path();
        ASSERT_TRUE(child.start({drivano, "runs.bat"}, options).ok());
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
        ::kill(child.pid(), SIGKILL);
        const auto status = child.wait_for_exit(30s);
        ASSERT_TRUE(status.has_value());
        if (*status == 128 + SIGKILL) ++killed;

        int last_new = 0;  // the last run with a new file
        std::vector<bool> both_new(run_count + 1, false);
        for (int m = 1; m <= run_count; ++m) {
            int fresh = 0;
            for (char kind : {'C', 'L'}) {
                const std::string name = result_name(kind, m);
                const std::string text = folder.read(name);
                if (text == reference.read(name)) {
                    ++fresh;
                } else {
                    EXPECT_EQ(text, "earlier " + name + "\n") << name << " is neither the earlier nor the new file";
                }
            }
            if (fresh > 0) last_new = m;
            both_new[m] = fresh == 2;
        }
        for (int m = 1; m < last_new; ++m) EXPECT_TRUE(both_new[m]) << "run " << m << " finished before run " << last_new;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name[0] == '.') {
                EXPECT_TRUE(platform::is_temporary_name(name)) << name;
            } else {
                bool known = name == "NOISE.DAT" || name == "RUNS.BAT";
                for (int m = 1; m <= run_count; ++m) known = known || name == result_name('C', m) || name == result_name('L', m);
                EXPECT_TRUE(known) << name;
            }
        }
    }
    // The moments are spread over the whole run, so most trials end in the kill.
    EXPECT_GT(killed, 0) << "every run ended before its kill";
}
