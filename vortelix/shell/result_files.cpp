/*
 * Turns a view's results into file contents and writes them as one set, reporting a failure as
 * text ready for a message box. Saving with a status box wraps the plain write, so both give the
 * same error text.
 */
#include "vortelix/shell/result_files.h"

#include "common/data_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "vortelix/shell/dialogs.h"

namespace shell {

namespace {

// The file a failure of platform::replace_files is about: its message begins with
// that file's path and " (" the reason.
const ResultFile* file_named_by(const std::string& failure, const std::vector<ResultFile>& files) {
    for (const ResultFile& file : files) {
        // Matching the " (" as well keeps a name from matching a longer one that starts with it,
        // such as A.DA against A.DAT.
        if (failure.starts_with(file.name + " (")) return &file;
    }
    return nullptr;
}

}  // namespace

std::string value_lines(std::span<const double> values) { return common::format_data_rows({values}); }

common::Result<void> write_result_files(const std::vector<ResultFile>& files) {
    std::vector<platform::FileReplacement> replacements;
    replacements.reserve(files.size());
    for (const ResultFile& file : files) replacements.push_back({file.name, file.contents});
    const common::Result<void> replaced = platform::replace_files(replacements);
    if (replaced) return {};
    const ResultFile* failed = file_named_by(replaced.message(), files);
    // When the message matches none of the names, it is shown whole in place of the name.
    return common::Failure{"Could not write " + (failed ? failed->name : replaced.message()) + "."};
}

bool save_result_files(Workbench& w, const std::string& title, const std::string& text,
                       const std::vector<ResultFile>& files, int pause_ms) {
    open_status_box(w, title, text);
    const common::Result<void> written = write_result_files(files);
    // The files are already written or refused by now; the pause only keeps the box readable, and
    // it runs after a failure too.
    w.clock.delay_ms(pause_ms);
    close_status_box(w, title, text);
    if (!written) message_box(w, "FILE ERROR:", written.message());
    return static_cast<bool>(written);
}

}  // namespace shell
