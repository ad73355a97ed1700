// marovel [SCRIPT]: the window; a figure script given is played into it at
// start-up, and the user carries on from there.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/Application.h"
#include "app/Taula3.h"
#include "script/FigureScript.h"
#include "script/ShownText.h"

namespace {

// The script's text, or nothing once the reason is printed.
std::optional<std::string> ReadScript(const char* path) {
    const auto cannotRead = [path](const std::string& reason) {
        std::fprintf(stderr, "marovel: cannot read %s: %s\n", ShownText(path).c_str(),
                     reason.c_str());
        return std::nullopt;
    };
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return cannotRead(std::strerror(EISDIR));
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return cannotRead(std::strerror(errno));
    }
    if (static_cast<std::uintmax_t>(file.tellg()) > LargestFigureScript) {
        return cannotRead("a script may hold at most " + std::to_string(LargestFigureScript >> 20) +
                          " MB");
    }
    file.seekg(0);
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        return cannotRead(std::strerror(errno));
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
            std::fprintf(stderr, "%s:%d: %s\n", ShownText(argv[1]).c_str(), error.Line(),
                         error.what());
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
