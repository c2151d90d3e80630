// Keys given in advance by a test, with probes between them: a probe runs when the
// program asks for the key after it, so it sees the screen and the state as the
// user would at that moment. `on_wait`, if set, runs each time a key is asked for.
//
// Keys pushed together are typed ahead, as a burst: the next one is waiting
// (key_waiting) while the program handles the one before. A probe stands for the
// user looking at the screen before typing on, so the key after a probe is not
// waiting until the program asks for it: keys with probes between them
// (push_typed_one_by_one) are typed one by one.
// Reading past the script throws platform::ScriptedKeysExhausted, so a test that
// runs out of keys ends instead of blocking.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/keyboard.h"

namespace test_support {

class ProbedKeys final : public platform::KeySource {
public:
    void push(std::string_view keys) {
        for (char c : keys) push_key(static_cast<unsigned char>(c));
    }
    void push_key(int key) { steps_.emplace_back(key); }
    void probe(std::function<void()> look) { steps_.emplace_back(std::move(look)); }
    // Each key typed only when the program asks for it, after `look` (if any).
    void push_typed_one_by_one(std::string_view keys, const std::function<void()>& look = [] {}) {
        for (char c : keys) {
            probe(look);
            push_key(static_cast<unsigned char>(c));
        }
    }

    // Runs before each key is handed out (after the probes in front of it), with the
    // number of keys read so far.
    std::function<void(int keys_read)> on_wait;

    bool key_waiting() override { return !steps_.empty() && std::holds_alternative<int>(steps_.front()); }
    int read_key() override {
        while (!steps_.empty() && std::holds_alternative<Probe>(steps_.front())) {
            const Probe look = std::move(std::get<Probe>(steps_.front()));
            steps_.pop_front();
            look();
        }
        if (on_wait) on_wait(keys_read_);
        if (steps_.empty()) throw platform::ScriptedKeysExhausted{};
        const int key = std::get<int>(steps_.front());
        steps_.pop_front();
        ++keys_read_;
        return key;
    }

    bool take_next_key_if(int key) override {
        if (!key_waiting() || std::get<int>(steps_.front()) != key) return false;
        steps_.pop_front();
        ++keys_read_;
        return true;
    }

    // Keys not read yet.
    std::size_t remaining() const {
        std::size_t keys = 0;
        for (const auto& step : steps_) keys += std::holds_alternative<int>(step);
        return keys;
    }
    // Every key read and every probe run.
    bool finished() const { return steps_.empty(); }
    int keys_read() const { return keys_read_; }

private:
    using Probe = std::function<void()>;
    std::deque<std::variant<int, Probe>> steps_;
    int keys_read_ = 0;
};

}  // namespace test_support
