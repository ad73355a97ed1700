// marovel-figure: plays a figure script without a window and writes the
// figure in any of the formats of output/FigureFormats.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "cli/CommandFailure.h"
#include "cli/FigureOptions.h"
#include "cli/FigureOutput.h"
#include "cli/ProgressLine.h"
#include "cli/ScriptFile.h"
#include "cli/StopSignals.h"
#include "output/AtomicFile.h"
#include "output/DrawingRecord.h"
#include "platform/ErrorReporting.h"
#include "script/FigurePlayer.h"
#include "script/FigureScript.h"
#include "script/ShownText.h"

namespace {

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "marovel-figure: %s\n", message.c_str());
    return status;
}

// Plays the checked script line by line. Only the figure's own errors, the
// arithmetic ones, let it go on; anything else stops the run.
void Play(const std::string& script, const ScriptFile& file, int lines, FigurePlayer& player) {
    ProgressLine progress(lines);
    int line = 0;
    // As the window's box would show it, one line per error.
    SetErrorBox([&progress, &line](const std::string& message) {
        progress.Clear();
        std::fprintf(stderr, "line %d: %s\n", line, message.c_str());
    });
    player.ReportDragMoves([&progress](int move, int moves) { progress.AtMove(move, moves); });
    try {
        ForEachFigureAction(script, [&](const FigureAction& action) {
            line = action.line;
            progress.AtLine(line);
            player.Play(action);
        });
    } catch (...) {
        SetErrorBox(nullptr);
        player.ReportDragMoves(nullptr);
        progress.Clear();
        throw CommandFailure(FileFailed, CurrentErrorReason() + " at line " + std::to_string(line) +
                                             " of " + file.Name() + ", nothing written");
    }
    SetErrorBox(nullptr);
    player.ReportDragMoves(nullptr);
}

// The figure in the options' format, made once the whole script has
// played. Throws FigureScriptError for a malformed script, before anything
// is played, and CommandFailure or FileWriteError when it cannot be read,
// played or made.
std::string PlayedFigure(const FigureOptions& options, const ScriptFile& file) {
    // Until the figure is made, a signal ends the run at once with nothing
    // written; the write itself takes care of signals as it needs.
    const StopSignals stopSignals;
    const std::string script = file.Read();
    const int lines = CheckFigureScript(script);
    std::optional<FigurePlayer> player;
    std::optional<DrawingRecord> record;
    try {
        player.emplace(options.width, options.height);
        record.emplace(player->Canvas());
    } catch (const std::bad_alloc&) {
        throw CommandFailure(
            FileFailed, "out of memory for a drawing area of " + std::to_string(options.width) +
                            " x " + std::to_string(options.height) + " pixels, nothing written");
    }
    Play(script, file, lines, *player);
    return MakeFigure(FigureOutputName(options.output), *options.format, player->Canvas(), *record,
                      options.settings);
}

int Run(const FigureOptions& options) {
    const ScriptFile file(options.script);
    if (file.IsOutput(options.output)) {
        throw CommandFailure(Malformed, "the output " +
                                            ShownText(FigureOutputName(options.output)) +
                                            " is the script itself, which it would replace");
    }
    try {
        // The drawing area and the record are gone before the write.
        WriteFigure(options.output, PlayedFigure(options, file));
    } catch (const FigureScriptError& error) {
        std::fprintf(stderr, "%s:%d: %s\n", file.Name().c_str(), error.Line(), error.what());
        return Malformed;
    } catch (const FileWriteError& error) {
        throw CommandFailure(FileFailed,
                             "cannot write " + ShownText(error.Path()) + ": " + error.Reason());
    }
    return Written;
}

int PrintHelp() {
    std::fputs(FigureUsage, stdout);
    std::fputs(FigureScriptGrammar, stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        return Fail(FileFailed, std::string("cannot write standard output: ") +
                                    (errno ? std::strerror(errno) : "write error"));
    }
    return Written;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const FigureOptions options = ParseFigureOptions(argc, argv);
        return options.help ? PrintHelp() : Run(options);
    } catch (const UsageError& error) {
        return Fail(Malformed,
                    std::string(error.what()) + " (marovel-figure --help shows the usage)");
    } catch (const CommandFailure& failure) {
        return Fail(failure.Status(), failure.what());
    } catch (...) {
        return Fail(FileFailed, CurrentErrorReason());
    }
}
