// Result<T>: the one way a reader or a checker of either program fails.
//
// A Result holds either the value or the message of the failure: the text the user
// is shown or the program ends with. The function that fails only says why; its
// caller decides whether the message ends the program or goes into a message box.
//
//   common::Result<Shape> measure(std::string_view text) {
//       if (text.empty()) return common::Failure{"Incompatible file format."};
//       return Shape{...};
//   }
//   const auto shape = measure(text);
//   if (!shape) return shape.failure();     // passes the message on unchanged
//   use(shape.value());
//
// Result<void> is the form for checks that have no value: `return {};` (or
// common::success()) when the check passes, a Failure when it does not.
//
// Asking a failed Result for its value, or a successful one for its message, is a
// fault of the caller: it throws std::bad_variant_access rather than reading
// anything that is not there.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace common {

// The message of a failure, as it will be shown.
struct Failure {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
public:
    // Anything that converts to T is a success ("text" for a Result<std::string>,
    // std::nullopt for a Result<std::optional<...>>).
    template <typename U = T>
        requires(std::is_convertible_v<U &&, T> && !std::is_same_v<std::remove_cvref_t<U>, Failure> &&
                 !std::is_same_v<std::remove_cvref_t<U>, Result>)
    Result(U&& value) : outcome_(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(Failure failure) : outcome_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return outcome_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(outcome_); }
    const T& value() const& { return std::get<0>(outcome_); }
    T&& value() && { return std::get<0>(std::move(outcome_)); }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Failure& failure() const { return std::get<1>(outcome_); }
    const std::string& message() const { return failure().message; }

private:
    std::variant<T, Failure> outcome_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;  // success
    Result(Failure failure) : failure_(std::move(failure)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    const Failure& failure() const {
        if (!failed_) throw std::bad_variant_access();
        return failure_;
    }
    const std::string& message() const { return failure().message; }

private:
    Failure failure_;
    bool failed_ = false;
};

// The passed check, for readers who prefer it to `return {};`.
inline Result<void> success() { return {}; }

}  // namespace common
