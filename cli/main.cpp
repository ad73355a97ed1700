// marovel-figure: plays a figure script without a window and writes the
// figure in any of the formats of output/FigureFormats.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/FigureOptions.h"
#include "output/AtomicFile.h"
#include "output/DrawingRecord.h"
#include "output/FigureFormats.h"
#include "platform/ErrorReporting.h"
#include "script/FigurePlayer.h"
#include "script/FigureScript.h"

namespace {

constexpr int Written = 0;
constexpr int FileFailed = 1;
constexpr int Malformed = 2;

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "marovel-figure: %s\n", message.c_str());
    return status;
}

// False, with errno set, when the file cannot be read whole.
bool ReadFile(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, count);
    }
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}

int Run(const FigureOptions& options) {
    std::string script;
    errno = 0;
    if (!ReadFile(options.script, script)) {
        return Fail(FileFailed, "cannot read " + options.script + ": " +
                                    (errno ? std::strerror(errno) : "read error"));
    }
    std::vector<FigureAction> actions;
    try {
        actions = ParseFigureScript(script);
    } catch (const FigureScriptError& error) {
        std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), error.Line(), error.what());
        return Malformed;
    }

    FigurePlayer player(options.width, options.height);
    DrawingRecord record(player.Canvas());
    int line = 0;
    // As the window's box would show it, one line per error.
    SetErrorBox([&line](const std::string& message) {
        std::fprintf(stderr, "line %d: %s\n", line, message.c_str());
    });
    for (const FigureAction& action : actions) {
        line = action.line;
        player.Play(action);
    }
    try {
        SaveFigure(options.output, *options.format, player.Canvas(), record, options.settings);
    } catch (const FileWriteError& error) {
        return Fail(FileFailed, std::string("cannot write ") + error.what());
    }
    return Written;
}

} // namespace

int main(int argc, char** argv) {
    FigureOptions options;
    try {
        options = ParseFigureOptions(argc, argv);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "marovel-figure: %s\n%s", error.what(), FigureUsage);
        return Malformed;
    }
    if (options.help) {
        std::printf("%s%s", FigureUsage, FigureScriptGrammar);
        return Written;
    }
    return Run(options);
}
