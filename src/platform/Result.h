#pragma once

#include <string>
#include <utility>
#include <variant>

namespace brazemire::platform {

/// What went wrong, in a sentence that names the thing (a file, a key, an address).
struct Failure {
    std::string message;
};

/// A value or the reason there is none. Platform calls report failures this way and never throw.
template <typename T>
class Result {
public:
    Result(T value) : _state(std::move(value)) {}
    Result(Failure failure) : _state(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(_state); }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<T>(_state); }
    const T& value() const { return std::get<T>(_state); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

    const std::string& error() const { return std::get<Failure>(_state).message; }

private:
    std::variant<T, Failure> _state;
};

/// The outcome of an action that gives nothing back.
class Status {
public:
    Status() = default;
    Status(Failure failure) : _failed(true), _message(std::move(failure.message)) {}

    bool ok() const { return !_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return _message; }

private:
    bool _failed = false;
    std::string _message;
};

} // namespace brazemire::platform
