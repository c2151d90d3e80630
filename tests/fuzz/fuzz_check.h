// What every fuzz target shares: a check that stops the run loudly (so that the
// fuzzer keeps the input as a finding), and a reader that takes small numbers off
// the front of the fuzzer's bytes to choose a reader's parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void broken_promise(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: promise broken: %s\n", file, line, condition);
    std::abort();
}

// Takes parameters off the front of the input; the rest is the text to read.
class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size)
        : text_(reinterpret_cast<const char*>(data), size) {}

    // One byte (0 when the input is used up).
    std::uint8_t byte() {
        if (text_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(text_.front());
        text_.remove_prefix(1);
        return b;
    }
    // Two bytes as a signed 16-bit number, little end first.
    std::int16_t int16() {
        const unsigned low = byte();
        const unsigned high = byte();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }
    std::string_view rest() const { return text_; }

private:
    std::string_view text_;
};

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::broken_promise(#condition, __FILE__, __LINE__))
