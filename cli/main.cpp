// marovel-figure: plays a figure script without a window and writes the
// figure in any of the formats of output/FigureFormats, or its animation.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli/CommandFailure.h"
#include "cli/FigureOptions.h"
#include "cli/FigureOutput.h"
#include "cli/ProgressLine.h"
#include "cli/StopSignals.h"
#include "output/AnimatedGif.h"
#include "output/AtomicFile.h"
#include "output/DrawingRecord.h"
#include "output/NumberedFrames.h"
#include "platform/ErrorReporting.h"
#include "script/FigurePlayer.h"
#include "script/FigureScript.h"
#include "script/ScriptFile.h"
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
    const auto stopReporting = [&] {
        SetErrorBox(nullptr);
        player.ReportDragMoves(nullptr);
        progress.Clear();
    };
    try {
        ForEachFigureAction(script, [&](const FigureAction& action) {
            line = action.line;
            progress.AtLine(line);
            player.Play(action);
        });
    } catch (const WriteStopped&) {
        stopReporting();
        throw;
    } catch (const FileWriteError& error) { // an animation's, as it plays
        stopReporting();
        throw CommandFailure(FileFailed, "cannot write " + ShownText(error.Path()) + ": " +
                                             error.Reason() + " at line " + std::to_string(line) +
                                             " of " + file.Name() + ", nothing written");
    } catch (...) {
        stopReporting();
        throw CommandFailure(FileFailed, CurrentErrorReason() + " at line " + std::to_string(line) +
                                             " of " + file.Name() + ", nothing written");
    }
    stopReporting();
}

// Makes the drawing area and what goes with it; a failure is one message.
void Allocate(const std::function<void()>& make, const FigureOptions& options) {
    try {
        make();
    } catch (const std::bad_alloc&) {
        throw CommandFailure(
            FileFailed, "out of memory for a drawing area of " + std::to_string(options.width) +
                            " x " + std::to_string(options.height) + " pixels, nothing written");
    }
}

std::unique_ptr<FrameSink> AnimationSink(const FigureOptions& options) {
    if (options.animation == FigureOptions::Animation::Gif) {
        return std::make_unique<AnimatedGif>(options.output, options.timing);
    }
    return std::make_unique<NumberedFrames>(FramePattern(options.output));
}

// The animation of the script, its frames written as they come. A signal
// ends the run once the files written are gone, and the message said, so
// the messages are printed here, while the animation lives. Returns the
// exit status.
int PlayAnimation(const FigureOptions& options, const ScriptFile& file) {
    std::string script;
    int lines = 0;
    std::optional<FigurePlayer> player;
    {
        // The animation holds the signals itself from its start.
        const StopSignals stopSignals;
        script = file.Read();
        lines = CheckFigureScript(script);
        Allocate([&] { player.emplace(options.width, options.height); }, options);
    }
    const auto cannotWrite = [](const FileWriteError& error) {
        return Fail(FileFailed, "cannot write " + ShownText(error.Path()) + ": " + error.Reason());
    };
    try {
        FigureAnimation animation(AnimationSink(options), player->Canvas(), options.timing);
        player->ReportEvents([&] { animation.AfterEvent(player->Canvas()); });
        player->ReportPauses([&](double seconds) { animation.Pause(seconds); });
        try {
            Play(script, file, lines, *player);
            animation.Finish();
        } catch (const CommandFailure& failure) {
            return Fail(failure.Status(), failure.what());
        } catch (const WriteStopped& stop) {
            // Said as a still figure's play says it; the signal ends the
            // process once the animation's files are gone.
            std::fputs(StopMessage(stop.Signal()), stderr);
            return FileFailed;
        } catch (const FileWriteError& error) {
            return cannotWrite(error);
        }
    } catch (const FileWriteError& error) { // before the first frame
        return cannotWrite(error);
    } catch (const std::bad_alloc&) {
        return Fail(FileFailed, "out of memory, nothing written");
    }
    return Written;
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
    Allocate(
        [&] {
            player.emplace(options.width, options.height);
            record.emplace(player->Canvas());
        },
        options);
    Play(script, file, lines, *player);
    return MakeFigure(FigureOutputName(options.output), *options.format, player->Canvas(), *record,
                      options.settings);
}

// Whether writing the output would replace the script: for a frame
// pattern, its first frame or the list of frames.
bool IsScriptOutput(const FigureOptions& options, const ScriptFile& file) {
    if (options.animation != FigureOptions::Animation::Frames) {
        return file.IsOutput(options.output);
    }
    const FramePattern pattern(options.output);
    return file.IsOutput(pattern.Name(1)) ||
           file.IsOutput(pattern.Folder() + NumberedFrames::ListName);
}

int Run(const FigureOptions& options) {
    RequireOpenOutput(options.output);
    const ScriptFile file(options.script);
    if (IsScriptOutput(options, file)) {
        throw CommandFailure(Malformed, "the output " +
                                            ShownText(FigureOutputName(options.output)) +
                                            " is the script itself, which it would replace");
    }
    try {
        if (options.animation != FigureOptions::Animation::None) {
            return PlayAnimation(options, file);
        }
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
    } catch (const ScriptReadError& error) {
        return Fail(FileFailed, error.what());
    } catch (...) {
        return Fail(FileFailed, CurrentErrorReason());
    }
}
