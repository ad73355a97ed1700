// marovel [SCRIPT]: the window; a figure script given is played into it at
// start-up, and the user carries on from there.
// marovel --step SCRIPT: the window in presenter mode on the script.
// --zoom K: the drawing shown at K x from the start.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/Application.h"
#include "app/ScriptOpen.h"
#include "app/Taula3.h"
#include "script/ShownText.h"

namespace {

struct Arguments {
    int zoom = 1;
    bool step = false;
    const char* script = nullptr;
};

// The arguments left once Qt has taken its own; nothing once the fault is
// printed.
std::optional<Arguments> ParseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--step") {
            arguments.step = true;
        } else if (argument == "--zoom") {
            const std::string_view zoom = i + 1 < argc ? argv[++i] : "";
            if (zoom.size() != 1 || zoom[0] < '1' || zoom[0] > '0' + CanvasView::MaxZoom) {
                std::fprintf(stderr, "marovel: --zoom takes 1, 2, 3 or 4, not \"%s\"\n",
                             ShownText(zoom).c_str());
                return std::nullopt;
            }
            arguments.zoom = zoom[0] - '0';
        } else if (argument.size() > 1 && argument[0] == '-') {
            std::fprintf(stderr, "marovel: no option %s\n", ShownText(argument).c_str());
            return std::nullopt;
        } else if (arguments.script) {
            std::fprintf(stderr, "marovel: takes at most one script\n");
            return std::nullopt;
        } else {
            arguments.script = argv[i];
        }
    }
    if (arguments.step && !arguments.script) {
        std::fprintf(stderr, "marovel: --step takes a script\n");
        return std::nullopt;
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv); // takes Qt's own arguments out
    const std::optional<Arguments> arguments = ParseArguments(argc, argv);
    if (!arguments) {
        return 2;
    }
    std::optional<std::string> script;
    if (arguments->script) {
        // Malformed or unreadable: refused before anything plays.
        ReadScript read = ReadCheckedScript(arguments->script);
        if (read.status == ReadScript::Unreadable) {
            std::fprintf(stderr, "marovel: %s\n", read.failure.c_str());
        } else if (read.status == ReadScript::Malformed) {
            std::fprintf(stderr, "%s\n", read.failure.c_str());
        }
        if (read.status != ReadScript::Read) {
            return read.status;
        }
        script = std::move(read.text);
    }
    application.Initialize();
    application.CreateForm(Form1);
    Form1->SetZoom(arguments->zoom);
    if (script && arguments->step) {
        Form1->PresentOnceShown(QString::fromLocal8Bit(arguments->script), *script);
    } else if (script) {
        Form1->PlayOnceShown(std::move(*script));
    }
    return application.Run();
}
