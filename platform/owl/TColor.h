/*
 * Defines an immutable RGB value whose operations can all run at compile time, with a set of named
 * constants. A default-built colour equals Black, since the three components start at 0.
 */
#pragma once

#include <cstdint>

// A colour as red, green and blue. The screens map it to the nearest terminal colour.
class TColor {
public:
    constexpr TColor() = default;
    constexpr TColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) : m_r(r), m_g(g), m_b(b) {}

    constexpr std::uint8_t Red() const { return m_r; }
    constexpr std::uint8_t Green() const { return m_g; }
    constexpr std::uint8_t Blue() const { return m_b; }
    // Two colours are equal when all three components match, so a constant compares equal to a
    // colour built from the same numbers.
    constexpr bool operator==(const TColor&) const = default;

    static const TColor Black;
    static const TColor White;
    static const TColor Gray;
    static const TColor LtGray;
    static const TColor LtYellow;
    static const TColor LtRed;
    static const TColor LtGreen;
    static const TColor LtBlue;

private:
    std::uint8_t m_r = 0;
    std::uint8_t m_g = 0;
    std::uint8_t m_b = 0;
};

// Defined after the class because TColor is still incomplete inside its own body.
inline constexpr TColor TColor::Black{0, 0, 0};
inline constexpr TColor TColor::White{255, 255, 255};
inline constexpr TColor TColor::Gray{128, 128, 128};
inline constexpr TColor TColor::LtGray{192, 192, 192};
inline constexpr TColor TColor::LtYellow{255, 255, 0};
inline constexpr TColor TColor::LtRed{255, 0, 0};
inline constexpr TColor TColor::LtGreen{0, 255, 0};
inline constexpr TColor TColor::LtBlue{0, 0, 255};
