// marovel [SCRIPT]: the window; a figure script given is played into it at
// start-up, and the user carries on from there.
// marovel --step SCRIPT: the window in presenter mode on the script.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/Application.h"
#include "app/ScriptOpen.h"
#include "app/Taula3.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv); // takes Qt's own arguments out
    const bool step = argc > 1 && std::string_view(argv[1]) == "--step";
    if (step && argc != 3) {
        std::fprintf(stderr, "marovel: --step takes one script\n");
        return 2;
    }
    if (!step && argc > 2) {
        std::fprintf(stderr, "marovel: takes at most one script, not %d arguments\n", argc - 1);
        return 2;
    }
    const char* path = argc > 1 ? argv[argc - 1] : nullptr;
    std::optional<std::string> script;
    if (path) {
        // Malformed or unreadable: refused before anything plays.
        ReadScript read = ReadCheckedScript(path);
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
    if (script && step) {
        Form1->PresentOnceShown(QString::fromLocal8Bit(path), *script);
    } else if (script) {
        Form1->PlayOnceShown(std::move(*script));
    }
    return application.Run();
}
