#include "vortelix/shell/result_files.h"

#include "common/data_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "vortelix/shell/dialogs.h"

namespace shell {

std::string value_lines(std::span<const double> values) { return common::format_data_rows({values}); }

common::Result<void> write_result_files(const std::vector<ResultFile>& files) {
    for (const ResultFile& file : files) {
        if (!platform::replace_file(file.name, file.contents)) return common::Failure{"Could not write " + file.name + "."};
    }
    return {};
}

bool save_result_files(Workbench& w, const std::string& title, const std::string& text,
                       const std::vector<ResultFile>& files, int pause_ms) {
    open_status_box(w, title, text);
    const common::Result<void> written = write_result_files(files);
    w.clock.delay_ms(pause_ms);
    close_status_box(w, title, text);
    if (!written) message_box(w, "FILE ERROR:", written.message());
    return static_cast<bool>(written);
}

}  // namespace shell
