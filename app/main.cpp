// marovel [SCRIPT]: the window; a figure script given is played into it at
// start-up, and the user carries on from there.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/Application.h"
#include "app/Taula3.h"
#include "script/FigureScript.h"

namespace {

// Far beyond a lecture's script; what marovel-figure takes too.
constexpr std::streamoff LargestScript = std::streamoff{256} << 20;

// The script's text, or nothing once the reason is printed.
std::optional<std::string> ReadScript(const char* path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        std::fprintf(stderr, "marovel: cannot read %s: %s\n", path, std::strerror(errno));
        return std::nullopt;
    }
    if (file.tellg() > LargestScript) {
        std::fprintf(stderr, "marovel: cannot read %s: it is larger than 256 MB\n", path);
        return std::nullopt;
    }
    file.seekg(0);
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        std::fprintf(stderr, "marovel: cannot read %s: %s\n", path, std::strerror(errno));
        return std::nullopt;
    }
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv); // takes Qt's own arguments out
    if (argc > 2) {
        std::fprintf(stderr, "marovel: takes at most one script, not %d arguments\n", argc - 1);
        return 2;
    }
    std::optional<std::string> script;
    if (argc == 2) {
        script = ReadScript(argv[1]);
        if (!script) {
            return 1;
        }
        try {
            CheckFigureScript(*script); // malformed: refused before anything plays
        } catch (const FigureScriptError& error) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], error.Line(), error.what());
            return 2;
        }
    }
    application.Initialize();
    application.CreateForm(Form1);
    if (script) {
        Form1->PlayOnceShown(std::move(*script));
    }
    return application.Run();
}
