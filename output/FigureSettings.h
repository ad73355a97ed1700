#pragma once

#include <string>

// A length as TeX reads it: a number and one of the units cm, mm, in, pt, bp.
struct TexLength {
    double value = 12;
    std::string unit = "cm";
};

// What a save can be told besides the file's name.
struct FigureSettings {
    int pngScale = 1;         // PNG: each pixel as a pngScale x pngScale block, 1 to 8
    TexLength tikzWidth = {}; // TikZ: the width the drawing area's width maps to
};
