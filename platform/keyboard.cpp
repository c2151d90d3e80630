#include "platform/keyboard.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

int NoKeys::read_key() {
    std::fputs("read_key called without a keyboard\n", stderr);
    std::abort();
}

void ScriptedKeys::push(std::string_view keys) {
    for (char c : keys) keys_.push_back(static_cast<unsigned char>(c));
}

bool ScriptedKeys::key_waiting() {
    ++polls_;
    return !keys_.empty();
}

int ScriptedKeys::read_key() {
    if (keys_.empty()) {
        if (on_exhausted_) on_exhausted_();
        throw ScriptedKeysExhausted{};
    }
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace platform
