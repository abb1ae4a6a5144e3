// Several scope guards handed over as one.
#pragma once

#include <memory>
#include <utility>

#include "platform/scope_guard.h"

// The guards are given in the order in which they began, and end in the opposite one.
template <class... Inner>
ScopeGuard NestedGuards(ScopeGuard outer, Inner... inner) {
    if constexpr (sizeof...(Inner) == 0) {
        return outer;
    } else {
        struct Held {
            ScopeGuard outer, inner;
        };
        auto held = std::make_shared<Held>(Held{std::move(outer), NestedGuards(std::move(inner)...)});
        return ScopeGuard([held]() mutable { held.reset(); });
    }
}
