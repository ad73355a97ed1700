/*
 * Reads the whole script file as bytes, throwing when it cannot be opened, replaces the error box
 * with a handler that shows nothing, then hands each parsed action in order to the player.
 */
#include "tests/support/PlayedFigure.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/ErrorReporting.h"
#include "script/FigureScript.h"

PlayedFigure::PlayedFigure(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        throw std::runtime_error("cannot read " + path);
    }
    std::stringstream text;
    text << file.rdbuf();
    SetErrorBox([](const std::string&) {});
    for (const FigureAction& action : ParseFigureScript(text.str())) {
        player_.Play(action);
    }
}
