#pragma once

#include <stdexcept>
#include <string>

#include "commands/PanelControls.h"
#include "output/AnimationTiming.h"
#include "output/FigureFormats.h"
#include "script/ScriptFile.h"

// The command line of marovel-figure:
//   marovel-figure [OPTION]... [--] SCRIPT
// with -o OUTPUT among the options; see FigureUsage.
struct FigureOptions {
    bool help = false;
    std::string script;                   // "-" for standard input
    std::string output;                   // "-" for standard output
    const FigureFormat* format = nullptr; // by --format or the output's extension
    // An output ending in .gif, or a frame pattern (a name with a %), is an
    // animation of the script as it plays, and has no format.
    enum class Animation { None, Gif, Frames } animation = Animation::None;
    AnimationTiming timing;
    int width = DesignAreaWidth;
    int height = DesignAreaHeight;
    FigureSettings settings;
};

// A command line that asks for nothing this program does.
class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

FigureOptions ParseFigureOptions(int argc, const char* const* argv);

extern const char* const FigureUsage;
