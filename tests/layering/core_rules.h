// What a numeric core of the workbench may include and link.
//
// The numeric cores (transforms, measures, generators, surrogates, counts, fits) are
// the libraries that vortelix/CMakeLists.txt builds with add_numeric_core. The build
// writes each one's folder, sources and link line to numeric_cores.txt in the build
// folder:
//   core vortelix_fft
//   folder <the folder>
//   source <a source>     (one line per source; an empty one when there is none)
//   link <a library>      (one line per library; an empty one when it links none)
// A core's files are its sources and every header of the tree they include, at any
// depth. They include no shell and no platform header, so a core draws nothing,
// reads no keys, clock or files, and builds without the window; the one platform
// header allowed is the pseudo-random generator, to the random sources. A core
// links only common and other cores.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

struct NumericCore {
    std::string name;
    std::string folder;
    std::vector<std::string> sources;  // as the build names them: absolute, or from the folder
    std::vector<std::string> links;
};

// The cores of a manifest text, in order; lines of any other form are skipped.
std::vector<NumericCore> parse_core_manifest(std::string_view text);

// Why `file`, one of a core's files (a path from the top of the tree), may not
// include `target` (for a quoted include, the path from the top of the tree it
// names), or nothing when it may.
std::optional<std::string> forbidden_in_core(std::string_view file, std::string_view target, bool angled);

// Why a core may not link `library`, given every core the build makes, or nothing
// when it may.
std::optional<std::string> forbidden_core_link(std::string_view library, const std::vector<NumericCore>& cores);

}  // namespace layering
