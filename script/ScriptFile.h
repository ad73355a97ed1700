#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "script/FigureScript.h"

// The name that stands for standard input as a script (and for standard
// output as marovel-figure's output).
inline constexpr const char* StandardStream = "-";

// A script that cannot be read: "cannot read NAME: reason".
class ScriptReadError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The script a run plays: a file opened by name, or standard input for "-".
class ScriptFile {
public:
    // Opens it; throws ScriptReadError when it cannot.
    explicit ScriptFile(const std::string& path);
    ~ScriptFile();
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    // The name messages give it: the path as given, or "standard input".
    const std::string& Name() const { return name_; }

    // Whether `output` ("-" for standard output) is this very file, under
    // any name, through any link: writing it would replace the script.
    bool IsOutput(const std::string& output) const;

    // The whole text; throws ScriptReadError when it cannot be read or holds
    // more than LargestScript bytes, which a file of that size is refused
    // for before any of it is read.
    std::string Read() const;

    static constexpr std::size_t LargestScript = LargestFigureScript;

private:
    std::string name_;
    int descriptor_;
    bool owned_; // opened here, so closed here
    struct stat status_ {};
};
