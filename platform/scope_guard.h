// Runs an action when its scope ends, however it ends.
#pragma once

#include <functional>
#include <utility>

class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(std::function<void()> atExit) : atExit_(std::move(atExit)) {}
    ScopeGuard(ScopeGuard&& other) noexcept : atExit_(std::exchange(other.atExit_, nullptr)) {}
    ScopeGuard& operator=(ScopeGuard&&) = delete;
    ~ScopeGuard() {
        if (atExit_)
            atExit_();
    }

    void Dismiss() { atExit_ = nullptr; }

private:
    std::function<void()> atExit_;
};

// Gives a variable a value until the guard ends.
template <class T, class U>
ScopeGuard ScopedValue(T& variable, U&& value) {
    return ScopeGuard([&variable, old = std::exchange(variable, std::forward<U>(value))] { variable = old; });
}
