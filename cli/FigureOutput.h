#pragma once

#include <string>
#include <string_view>

// The output as messages name it: the file's name, or "standard output"
// for "-".
std::string FigureOutputName(const std::string& output);

// Throws CommandFailure when `output` is standard output and that is
// closed: the next file opened, the script, would take its place.
void RequireOpenOutput(const std::string& output);

// Writes the figure's bytes where `output` says: to that file through a
// temporary file, or to standard output for "-". Throws FileWriteError
// naming the file (or "standard output") and the reason; a failed write to
// standard output, as to a full disk, is one too.
void WriteFigure(const std::string& output, std::string_view bytes);
