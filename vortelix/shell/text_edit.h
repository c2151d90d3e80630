// The editing rules of the text-input box, without any drawing.
//
// The field starts "fresh" with the proposed text: the first ordinary character
// replaces the whole proposal (so a proposal of exactly max_len characters can still
// be overtyped), Backspace removes the last character (and does nothing in an empty
// field), and a full field ignores further characters. Esc leaves the caller's buffer as it was; Enter stores at most
// max_len characters of the edit text.
#pragma once

#include <string>
#include <string_view>

namespace shell {

class TextEdit {
public:
    // The edit text has room for this many characters; every prompt asks far fewer.
    static constexpr int capacity = 80;

    // What a key did to the edit text, so that the box knows what to redraw.
    enum class KeyEffect {
        finished,  // Esc or Enter: the edit ends
        shortened, // the last character was removed (the old text must be erased first)
        replaced,  // the fresh proposal was dropped for the first typed character
        appended,  // a character was added at the end
        ignored,   // the field was full
    };

    TextEdit(std::string_view proposed, int max_len);

    KeyEffect apply_key(int key);

    const std::string& text() const { return text_; }
    bool fresh() const { return fresh_; }
    bool cancelled() const { return cancelled_; }

    // The result for the caller's buffer: the proposal itself after Esc, otherwise
    // the edit text cut to max_len characters.
    std::string result(std::string_view proposed) const;

private:
    std::string text_;
    int max_len_;
    bool fresh_ = true;
    bool cancelled_ = false;
};

}  // namespace shell
