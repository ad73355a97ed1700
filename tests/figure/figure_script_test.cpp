// Figure scripts: each line against the action it gives or the error that
// names what is wrong with it.
#include <gtest/gtest.h>

#include <string>

#include "script/FigureScript.h"
#include "script/ShownText.h"

namespace {

FigureAction Action(FigureAction::Kind kind, std::vector<TPoint> points = {}) {
    FigureAction action{};
    action.kind = kind;
    action.points = std::move(points);
    action.line = 1;
    return action;
}

// The cases expect steps to come from an optional fifth argument: "drag 1 2 3 4" gives 10 steps,
// and the bad cases reject 0.
FigureAction Drag(TPoint from, TPoint to, int steps) {
    FigureAction action = Action(FigureAction::Drag, {from, to});
    action.steps = steps;
    return action;
}

// The cases expect the caption to map to its command with runs of spaces collapsed, with "Bézier"
// written with or without its accent, and with "loops" in lower case, while "Convex Hull" is
// refused.
FigureAction Press(PanelCommand command) {
    FigureAction action = Action(FigureAction::Press);
    action.command = command;
    return action;
}

// The text is what follows the one space after "field", less a trailing comment: "field  4" keeps
// " 4" and "field x y" keeps "x y".
FigureAction Field(std::string text) {
    FigureAction action = Action(FigureAction::Field);
    action.text = std::move(text);
    return action;
}

FigureAction Text(std::string text) {
    FigureAction action = Action(FigureAction::Text);
    action.text = std::move(text);
    return action;
}

// The bad cases bound seconds to 0.01 through 60 and accept only plain decimals: "1e1", "+1" and
// "1,5" are refused.
FigureAction Pause(double seconds) {
    FigureAction action = Action(FigureAction::Pause);
    action.seconds = seconds;
    return action;
}

// A script line and the single action it must parse to.
struct GoodLine {
    const char* line;
    FigureAction action;
};

TEST(FigureScript, EachActionAsWritten) {
    const GoodLine cases[] = {
        {"click 10 20", Action(FigureAction::Click, {{10, 20}})},
        {"  click\t-5  +7  # a comment", Action(FigureAction::Click, {{-5, 7}})},
        {"click -2147483648 2147483647", Action(FigureAction::Click, {{INT32_MIN, INT32_MAX}})},
        {"click 1 2\r", Action(FigureAction::Click, {{1, 2}})},
        {"\xEF\xBB\xBF"
         "click 1 2",
         Action(FigureAction::Click, {{1, 2}})},
        {"drag 1 2 3 4", Drag({1, 2}, {3, 4}, 10)},
        {"drag 1 2 3 4 1", Drag({1, 2}, {3, 4}, 1)},
        {"press Convex hull", Press(PanelCommand::ConvexHull)},
        {"press   Draw n-1   Bezier curves", Press(PanelCommand::SubCurves)},
        {"press Draw B\u00e9zier curve", Press(PanelCommand::BezierCurve)},
        {"press loops", Press(PanelCommand::Loops)},
        {"press Clear all # again", Press(PanelCommand::ClearAll)},
        {"field 5", Field("5")},
        {"field  4", Field(" 4")},
        {"field $4 # hexadecimal", Field("$4")},
        {"field", Field("")},
        {"field x y", Field("x y")},
        {"points 1,2 3,4 -5,6", Action(FigureAction::Points, {{1, 2}, {3, 4}, {-5, 6}})},
        {"pause 0.5", Pause(0.5)},
        {"pause\t2 # seconds", Pause(2)},
        {"pause 0.01", Pause(0.01)},
        {"pause 60", Pause(60)},
        {"pause 60.000", Pause(60)},
        {"pause .25", Pause(0.25)},
        {"move 10 -20", Action(FigureAction::Move, {{10, -20}})},
        {"down 2147483647 0", Action(FigureAction::Down, {{INT32_MAX, 0}})},
        {"up\t3  4 # released", Action(FigureAction::Up, {{3, 4}})},
        {"text 12", Text("12")},
        {"text", Text("")},
        {"text  4 x", Text(" 4 x")},
        {"text \\x41\\\\\\x23\\x0a\\x20", Text("A\\#\n ")},
        {"text \\xfF\\xC3\\xa9", Text("\xFF\xC3\xA9")},
        {"text \u00e9 # a comment", Text("\u00e9")},
        {"size 631 435", Action(FigureAction::Size, {{631, 435}})},
        {"size 0 8192", Action(FigureAction::Size, {{0, 8192}})},
    };
    // Each line is parsed alone, so any leading byte-order mark, trailing carriage return or
    // comment must leave exactly one action.
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<FigureAction> actions = ParseFigureScript(c.line);
        ASSERT_EQ(actions.size(), 1u);
        // Compared through the type's own ==, so kind, points, steps, command, text, seconds and
        // line all have to match.
        EXPECT_TRUE(actions[0] == c.action);
    }
}

// A script line and the exact what() text its error must carry.
struct BadLine {
    const char* line;
    const char* error;
};

// The expected messages also fix which check comes first: argument count before number format, and
// the 32-bit range before the size range, as "size 100 99999999999" shows.
TEST(FigureScript, MalformedLinesSayWhatIsWrong) {
    const BadLine cases[] = {
        {"clik 1 2", "unknown action \"clik\""},
        {"Click 1 2", "unknown action \"Click\""},
        {"click 1", "click takes X Y, not 1 argument"},
        {"click 1 2 3", "click takes X Y, not 3 arguments"},
        {"click 1.5 2", "\"1.5\" is not an integer"},
        {"click 0x10 2", "\"0x10\" is not an integer"},
        {"click 1 two", "\"two\" is not an integer"},
        {"click - 2", "\"-\" is not an integer"},
        {"click +-1 2", "\"+-1\" is not an integer"},
        {"click 2147483648 0", "\"2147483648\" lies outside the 32-bit range"},
        {"click -2147483649 0", "\"-2147483649\" lies outside the 32-bit range"},
        {"click 99999999999999999999 0", "\"99999999999999999999\" lies outside the 32-bit range"},
        {"drag 1 2 3", "drag takes X0 Y0 X1 Y1 [STEPS], not 3 arguments"},
        {"drag 1 2 3 4 5 6", "drag takes X0 Y0 X1 Y1 [STEPS], not 6 arguments"},
        {"drag 1 2 3 4 0", "drag takes at least 1 step, not 0"},
        {"press", "press takes CAPTION, not 0 arguments"},
        {"press Convex Hull", "no button has the caption \"Convex Hull\""},
        {"press Draw Bezier curve", "no button has the caption \"Draw Bezier curve\""},
        {"points", "points takes X,Y X,Y ..., not 0 arguments"},
        {"points 1,2 3", "\"3\" is not a point X,Y"},
        {"points 1,2,3", "\"2,3\" is not an integer"},
        {"points 1,", "\"\" is not an integer"},
        {"pause", "pause takes SECONDS, not 0 arguments"},
        {"pause 1 2", "pause takes SECONDS, not 2 arguments"},
        {"pause -1", "pause takes SECONDS from 0.01 to 60, not \"-1\""},
        {"pause 0", "pause takes SECONDS from 0.01 to 60, not \"0\""},
        {"pause 0.009", "pause takes SECONDS from 0.01 to 60, not \"0.009\""},
        {"pause 60.01", "pause takes SECONDS from 0.01 to 60, not \"60.01\""},
        {"pause nan", "pause takes SECONDS from 0.01 to 60, not \"nan\""},
        {"pause inf", "pause takes SECONDS from 0.01 to 60, not \"inf\""},
        {"pause 1s", "pause takes SECONDS from 0.01 to 60, not \"1s\""},
        {"pause 1e1", "pause takes SECONDS from 0.01 to 60, not \"1e1\""},
        {"pause +1", "pause takes SECONDS from 0.01 to 60, not \"+1\""},
        {"pause 1,5", "pause takes SECONDS from 0.01 to 60, not \"1,5\""},
        {"move 1", "move takes X Y, not 1 argument"},
        {"down 1 2 3", "down takes X Y, not 3 arguments"},
        {"up 1 x", "\"x\" is not an integer"},
        {"Move 1 2", "unknown action \"Move\""},
        {"size 100", "size takes W H, not 1 argument"},
        {"size -1 100", "size takes W and H from 0 to 8192, not \"-1\""},
        {"size 100 8193", "size takes W and H from 0 to 8192, not \"8193\""},
        {"size 100 99999999999", "\"99999999999\" lies outside the 32-bit range"},
        {"text a\\b",
         "\"\\\\b\" is no escape: text takes \\\\ for a backslash and \\xHH for a byte"},
        {"text \\x4",
         "\"\\\\x4\" is no escape: text takes \\\\ for a backslash and \\xHH for a byte"},
        {"text \\xg0",
         "\"\\\\xg0\" is no escape: text takes \\\\ for a backslash and \\xHH for a byte"},
        {"text a\\", "\"\\\\\" is no escape: text takes \\\\ for a backslash and \\xHH for a byte"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.line);
        // Parsing that returns is a failure; an exception of any other type escapes the catch and
        // fails the test as well.
        try {
            ParseFigureScript(c.line);
            ADD_FAILURE() << "accepted";
        } catch (const FigureScriptError& error) {
            EXPECT_EQ(error.Line(), 1);
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

// What the window saves of the index field must come back byte for byte,
// whatever a paste put there.
TEST(FigureScript, AnyTextComesBackFromItsTextLine) {
    using namespace std::string_literals;
    // All 256 byte values in order, so ScriptText has to escape NUL, CR, LF, '#', the backslash
    // and every byte above 0x7F in a way the parser undoes.
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    // Leading and trailing spaces and a lone tab would be lost by any trimming, and "\\x41" must
    // not come back as "A".
    const std::string texts[] = {
        "",     "4",   " 4 ",           "\t", "#",      "a # b", "\\x41", "\\",
        "\r\n", "\0"s, "\u00e9 \u2026", "  ", everyByte};
    for (const std::string& text : texts) {
        SCOPED_TRACE(ShownText(text, 80));
        const std::string line = "text " + ScriptText(text);
        // The search set is built as a std::string with '\0' appended, because a NUL inside the
        // literal would end it; none of these bytes may appear, as a line end would split the
        // line, '#' would start a comment and NUL is refused.
        EXPECT_EQ(line.find_first_of("\r\n#"s + '\0'), std::string::npos) << line;
        const std::vector<FigureAction> actions = ParseFigureScript(line);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].text, text);
    }
}

TEST(FigureScript, LinesAreCountedWithCommentsAndBlanks) {
    const std::vector<FigureAction> actions =
        ParseFigureScript("# a figure\n\nclick 1 2\n   \n\tpress Clear all\n");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].line, 3);
    EXPECT_EQ(actions[1].line, 5);
    try {
        ParseFigureScript("click 1 2\n# fine\nclick 1\nclick x y\n");
        ADD_FAILURE() << "accepted";
    } catch (const FigureScriptError& error) {
        EXPECT_EQ(error.Line(), 3) << "the first malformed line";
    }
}

TEST(FigureScript, LinesEndAtLineFeedsCarriageReturnsOrBoth) {
    const std::string script = "click 1 2\rclick 3 4\r\nclick 5 6\n\r\n\rclick 7 8";
    const std::vector<FigureAction> actions = ParseFigureScript(script);
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[1].points[0], (TPoint{3, 4}));
    EXPECT_EQ(actions[2].line, 3);
    EXPECT_EQ(actions[3].line, 6);
    // CheckFigureScript returns the count of lines; a final line end opens no further line and an
    // empty script has none.
    EXPECT_EQ(CheckFigureScript(script), 6);
    EXPECT_EQ(CheckFigureScript("click 1 2\n"), 1) << "no line after the last line end";
    EXPECT_EQ(CheckFigureScript(""), 0);
}

// Bytes that no text holds, and words no message should echo as they stand.
TEST(FigureScript, MessagesShowEveryWordOnOneShortLine) {
    using namespace std::string_literals;
    // Ten million bytes in one word test that a message cuts a quoted word short instead of
    // echoing it whole.
    const std::string longWord(10'000'000, 'a');
    const std::string sixtyOne(61, 'x');
    // 61 two-byte characters: after "unknown" (7 characters), 53 of them fill the 60-character
    // limit, so the cut is counted in characters, 106 bytes, not bytes.
    std::string accents;
    for (int i = 0; i < 61; ++i) {
        accents += "\u00e9";
    }
    struct Case {
        std::string script;
        int line;
        std::string error;
    };
    const Case cases[] = {
        {"click 1 2\nclick\0 3 4\n"s, 2, "contains a NUL byte"},
        {"# a comment with \0 in it"s, 1, "contains a NUL byte"},
        {"click 1 2\n\xEF\xBB\xBF"
         "points 1,2",
         2, "unknown action \"\\uFEFFpoints\""},
        {"clik\x01\x7F 1 2", 1, "unknown action \"clik\\x01\\x7F\""},
        {"press Convex\vhull\f", 1, "no button has the caption \"Convex\\x0Bhull\\x0C\""},
        {"click 1 \"2\\", 1, "\"\\\"2\\\\\" is not an integer"},
        {"click \xFF\xC3 1", 1, "\"\\xFF\\xC3\" is not an integer"},
        {"click \xC2\x9B"
         "31m 1",
         1, "\"\\u009B31m\" is not an integer"},
        {"press " + longWord, 1,
         "no button has the caption \"" + std::string(60, 'a') + "\u2026\""},
        {"click " + sixtyOne + " 1", 1, "\"" + sixtyOne.substr(1) + "\u2026\" is not an integer"},
        {"unknown" + accents, 1,
         "unknown action \"unknown" + accents.substr(0, 53 * 2) + "\u2026\""},
    };
    // The same messages come from CheckFigureScript; what() is compared as a std::string because
    // the expected texts are built at run time.
    for (const Case& c : cases) {
        SCOPED_TRACE(ShownText(c.script, 80));
        try {
            CheckFigureScript(c.script);
            ADD_FAILURE() << "accepted";
        } catch (const FigureScriptError& error) {
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.what(), c.error);
        }
    }
}

} // namespace
