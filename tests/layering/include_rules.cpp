#include "tests/layering/include_rules.h"

namespace layering {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The folder whose rules a file follows: its path with a leading tests/ (and the
// fuzz/ of the fuzz targets) taken off, and the command-line tests of DRIVANO
// counted as DRIVANO's.
std::string rules_path(std::string_view file) {
    std::string path(file);
    if (starts_with(path, "tests/")) path.erase(0, 6);
    if (starts_with(path, "fuzz/")) path.erase(0, 5);
    if (starts_with(path, "drivano_cli/")) path.replace(0, 11, "drivano");
    return path;
}

bool is_machine_library(std::string_view target) {
    for (std::string_view sdl : {"SDL.h", "SDL_", "SDL2/"}) {
        if (starts_with(target, sdl)) return true;
    }
    for (std::string_view exact : {"curses.h", "ncurses.h", "term.h", "png.h", "pngconf.h"}) {
        if (target == exact) return true;
    }
    for (std::string_view folder : {"ncurses/", "ncursesw/", "libpng/", "libpng16/"}) {
        if (starts_with(target, folder)) return true;
    }
    return false;
}

}  // namespace

std::vector<IncludeLine> include_lines(std::string_view text) {
    std::vector<IncludeLine> found;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // '#', "include" and the opening quote or bracket, with blanks allowed between.
        const auto skip_blanks = [&] {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        };
        skip_blanks();
        if (!starts_with(line, "#")) continue;
        line.remove_prefix(1);
        skip_blanks();
        if (!starts_with(line, "include")) continue;
        line.remove_prefix(7);
        skip_blanks();
        if (line.empty() || (line.front() != '<' && line.front() != '"')) continue;
        const bool angled = line.front() == '<';
        const std::size_t close = line.find(angled ? '>' : '"', 1);
        if (close == std::string_view::npos || close == 1) continue;
        found.push_back({number, std::string(line.substr(1, close - 1)), angled});
    }
    return found;
}

std::optional<std::string> forbidden_include(std::string_view file, std::string_view target, bool angled) {
    const std::string from = rules_path(file);
    // The machine's libraries may be named in either form; only platform/ uses them.
    if (is_machine_library(target)) {
        if (starts_with(from, "platform/")) return std::nullopt;
        return "SDL, ncurses and libpng are used only under platform/";
    }
    if (angled) return std::nullopt;

    if (starts_with(from, "drivano/") && starts_with(target, "vortelix/")) {
        return "drivano/ and vortelix/ share only common/ and platform/";
    }
    if (starts_with(from, "vortelix/") && starts_with(target, "drivano/")) {
        return "drivano/ and vortelix/ share only common/ and platform/";
    }
    // (Their tests may compare what they compute through the program's result files.)
    const bool drivano_part = !starts_with(file, "tests/") &&
                              (starts_with(from, "drivano/engine/") || starts_with(from, "drivano/status/"));
    if (drivano_part && starts_with(target, "drivano/") && !starts_with(target, "drivano/engine/") &&
        !starts_with(target, "drivano/status/")) {
        return "DRIVANO's engine and status display serve the program and include none of it";
    }
    // The program and the benchmarks see the engine through engine.h and the types it
    // speaks; what lies under internal/ is the engine's own (and its tests').
    if (starts_with(target, "drivano/engine/internal/") && !starts_with(from, "drivano/engine/") &&
        !starts_with(file, "tests/")) {
        return "only the engine and its tests include drivano/engine/internal/; the rest uses engine.h";
    }
    if (starts_with(from, "vortelix/shell/") && starts_with(target, "vortelix/") &&
        !starts_with(target, "vortelix/shell/") && !starts_with(target, "vortelix/randomness/")) {
        return "vortelix/shell/ includes no feature folder; the features plug into the shell";
    }
    // A feature folder builds on the shell, the shared transforms and the random
    // sources, never on another feature: what two features share moves into the
    // shell. (Tests of the whole workbench reach every feature.)
    if (!starts_with(file, "tests/") && starts_with(from, "vortelix/") && starts_with(target, "vortelix/")) {
        const std::string_view from_folder = std::string_view(from).substr(0, from.find('/', 9) + 1);
        const std::string_view target_folder = target.substr(0, target.find('/', 9) + 1);
        const bool shared = starts_with(target, "vortelix/shell/") || starts_with(target, "vortelix/fft/") ||
                            starts_with(target, "vortelix/randomness/");
        const bool wiring = from.find('/', 9) == std::string::npos;  // vortelix/main.cpp, the menus
        if (!wiring && !shared && from_folder != target_folder) {
            return "a feature folder includes no other feature; what features share lives in the shell";
        }
    }
    if (starts_with(from, "common/")) {
        for (std::string_view upper : {"platform/", "drivano/", "vortelix/"}) {
            if (starts_with(target, upper)) return "common/ stands below platform/ and the programs";
        }
    }
    if (starts_with(from, "platform/") && (starts_with(target, "drivano/") || starts_with(target, "vortelix/"))) {
        return "platform/ serves the programs and includes neither of them";
    }
    return std::nullopt;
}

}  // namespace layering
