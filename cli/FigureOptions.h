#pragma once

#include <stdexcept>
#include <string>

#include "output/FigureFormats.h"

// The command line of marovel-figure:
//   marovel-figure SCRIPT -o OUTPUT [--size WxH] [--scale K] [--width LENGTH]
//   marovel-figure --help
struct FigureOptions {
    bool help = false;
    std::string script;
    std::string output;
    const FigureFormat* format = nullptr; // by the output's extension
    int width = 631;                      // the window's drawing area at its design size
    int height = 435;
    FigureSettings settings;
};

// A command line that asks for nothing this program does.
class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

FigureOptions ParseFigureOptions(int argc, const char* const* argv);

extern const char* const FigureUsage;
