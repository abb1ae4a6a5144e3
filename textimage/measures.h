// Angles, and the bounds within which lengths are worked with.
#pragma once

#include <cmath>
#include <numbers>

constexpr double FULL_TURN = 360;

constexpr double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
constexpr double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The same direction, from 0 up to but not including one turn.
inline double ReducedAngle(double angle, double turn = FULL_TURN) {
    const double rest = std::fmod(angle, turn);
    return rest >= 0 ? rest : std::fmod(rest + turn, turn);
}

// Far beyond any image, yet small enough for sums of such numbers to fit an int. False for what is not a number.
inline bool Workable(double value) { return std::abs(value) <= 1 << 24; }
