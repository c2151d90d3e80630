/*
 * Splits the build's manifest into cores, then judges a core's includes and links by comparing
 * strings, without opening a file. Both judges return nothing for a permitted name and the reason
 * for a refused one. The link judge needs the whole parsed list, since a core absent from it is
 * refused like a foreign library.
 */
#include "tests/layering/core_rules.h"

namespace layering {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::vector<NumericCore> parse_core_manifest(std::string_view text) {
    std::vector<NumericCore> cores;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) continue;
        const std::string_view word = line.substr(0, blank);
        // Only the first blank separates, so a folder such as "my tree/fft" keeps its own blank.
        const std::string value(line.substr(blank + 1));
        if (word == "core") {
            cores.push_back({value, "", {}, {}});
            continue;
        }
        // "link " has an empty value and adds no entry, so a core without links keeps an empty
        // list. A line before the first core has no owner, and back() needs a non-empty vector.
        if (cores.empty() || value.empty()) continue;
        if (word == "folder") cores.back().folder = value;
        if (word == "source") cores.back().sources.push_back(value);
        if (word == "link") cores.back().links.push_back(value);
    }
    return cores;
}

std::optional<std::string> forbidden_in_core(std::string_view file, std::string_view target, bool angled) {
    if (angled) return std::nullopt;  // the standard library (the machine's are refused everywhere)
    if (starts_with(target, "vortelix/shell/")) {
        return "a numeric core builds without the shell: its menus, dialogs and drawing stay in the views";
    }
    // Must come before the platform/ test, which also matches this header.
    if (target == "platform/pseudo_random.h" && starts_with(file, "vortelix/randomness/")) return std::nullopt;
    if (starts_with(target, "platform/")) {
        return "a numeric core draws nothing and reads no keys, clock or files: it includes no platform/ header";
    }
    return std::nullopt;
}

std::optional<std::string> forbidden_core_link(std::string_view library, const std::vector<NumericCore>& cores) {
    if (library == "common") return std::nullopt;
    for (const NumericCore& core : cores) {
        if (core.name == library) return std::nullopt;
    }
    return "a numeric core links only common and other numeric cores";
}

}  // namespace layering
