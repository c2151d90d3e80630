// Keyboard: read one character without echo, and test whether a key is waiting.
//
// Characters are the program's own codes: Enter 13, Esc 27, Backspace 8, printable
// characters as themselves. Backends: the terminal (console/), the SDL window
// (graphics/) and, for tests, test_support::ProbedKeys.
#pragma once

#include <functional>
#include <utility>

namespace platform {

inline constexpr int key_enter = 13;
inline constexpr int key_escape = 27;
inline constexpr int key_backspace = 8;

// What a pointer click at (x, y) of the 640 by 480 picture means to whoever reads
// keys now: the key it stands for, or -1 for none.
using ClickChooser = std::function<int(int x, int y)>;

class KeySource {
public:
    virtual ~KeySource() = default;
    virtual bool key_waiting() = 0;
    virtual int read_key() = 0;  // blocks until a key comes
    // Takes the next key if it is `key` (true); otherwise leaves every waiting key in
    // its place, so that a long computation can look for Esc without eating the keys
    // typed ahead for the menus. A source that cannot look ahead never finds it.
    virtual bool take_next_key_if(int key) {
        (void)key;
        return false;
    }
    // A source with a pointer (the window) turns each click into the key the
    // chooser gives and drops the clicks it gives none for; without a chooser every
    // click is dropped. Sources without a pointer ignore it.
    virtual void set_click_chooser(ClickChooser chooser) { (void)chooser; }
};

// Sets a click chooser for its lifetime and removes it again.
class ScopedClickChooser {
public:
    ScopedClickChooser(KeySource& keys, ClickChooser chooser) : keys_(keys) {
        keys_.set_click_chooser(std::move(chooser));
    }
    ~ScopedClickChooser() { keys_.set_click_chooser(nullptr); }
    ScopedClickChooser(const ScopedClickChooser&) = delete;
    ScopedClickChooser& operator=(const ScopedClickChooser&) = delete;

private:
    KeySource& keys_;
};

// A key source that never has a key (standard input is not a terminal).
class NoKeys final : public KeySource {
public:
    bool key_waiting() override { return false; }
    int read_key() override;  // there is nobody to press one: reported as misuse
};

// What a test's scripted key source throws when the program asks for a key past
// the end of the script, so that the test fails instead of blocking for ever.
struct ScriptedKeysExhausted {};

}  // namespace platform
