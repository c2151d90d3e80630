#include "vortelix/shell/text_edit.h"

#include <algorithm>

#include "platform/keyboard.h"

namespace shell {

TextEdit::TextEdit(std::string_view proposed, int max_len)
    : text_(proposed.substr(0, capacity)), max_len_(std::clamp(max_len, 0, capacity)) {}

TextEdit::KeyEffect TextEdit::apply_key(int key) {
    const int n = static_cast<int>(text_.size());
    KeyEffect effect;
    if (key == platform::key_escape || key == platform::key_enter) {
        cancelled_ = key == platform::key_escape;
        return KeyEffect::finished;
    }
    if (key == platform::key_backspace) {
        // Backspace in an empty field has nothing to remove and is not a character.
        if (n == 0) return KeyEffect::ignored;
        text_.pop_back();
        effect = KeyEffect::shortened;
    } else if (n < max_len_ || (n == max_len_ && fresh_)) {
        // A fresh field holding exactly max_len characters still takes the first key,
        // because that key replaces the proposal instead of extending it.
        effect = fresh_ ? KeyEffect::replaced : KeyEffect::appended;
        if (fresh_) text_.clear();
        text_.push_back(static_cast<char>(key));
    } else {
        effect = KeyEffect::ignored;
    }
    fresh_ = false;
    return effect;
}

std::string TextEdit::result(std::string_view proposed) const {
    if (cancelled_) return std::string(proposed);
    return text_.substr(0, static_cast<std::size_t>(max_len_));
}

}  // namespace shell
