#pragma once

// A width and a height (in the screens: columns and lines; 0 lets the screen choose).
struct TSize {
    constexpr TSize() = default;
    constexpr TSize(int largeur, int hauteur) : cx(largeur), cy(hauteur) {}
    constexpr bool operator==(const TSize&) const = default;

    int cx = 0;
    int cy = 0;
};
