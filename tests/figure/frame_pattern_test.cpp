// Frame patterns: the names they give, and every way a pattern can fail to
// name one numbered sequence of PNG files.
#include <gtest/gtest.h>

#include <string>

#include "output/FramePattern.h"

namespace {

// Folder() is the pattern up to and including its last slash, or empty if there is none. The final
// check holds that the folder plus the file name rebuilds the full name. A number wider than its
// zero padding is printed whole (12345 under %04d), and %% stands for a single percent sign.
TEST(FramePattern, NamesEachFrameAsPrintfNumbersIt) {
    const struct {
        const char* pattern;
        std::int64_t number;
        const char* name;
        const char* folder;
    } cases[] = {
        {"frames/f-%04d.png", 1, "frames/f-0001.png", "frames/"},
        {"frames/f-%04d.png", 12345, "frames/f-12345.png", "frames/"}, // wider than its digits
        {"%d.png", 7, "7.png", ""},
        {"f%d.PNG", 10, "f10.PNG", ""},
        {"/srv/a/b/%010d.png", 42, "/srv/a/b/0000000042.png", "/srv/a/b/"},
        {"50%%/f-%02d-%%.png", 3, "50%/f-03-%.png", "50%/"},
        {"f-%01d.png", 3, "f-3.png", ""},
        {"f-%03d-frame.png", 999, "f-999-frame.png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const FramePattern pattern(c.pattern);
        EXPECT_EQ(pattern.Name(c.number), c.name);
        EXPECT_EQ(pattern.Folder(), c.folder);
        EXPECT_EQ(pattern.Folder() + pattern.FileName(c.number), c.name);
    }
}

// Taken together, the cases accept only %d or %0Nd with N from 1 to 10 (%010d is accepted, %011d
// is refused). Space padding, flags, length modifiers and other conversions are refused, as are a
// second number, a number in the folder, and any ending other than .png. Each message quotes the
// pattern first, then the offending part.
TEST(FramePattern, APatternThatNamesNoOneSequenceIsRefusedSayingWhy) {
    const struct {
        const char* pattern;
        const char* says;
    } cases[] = {
        {"frames/f.png", "has no number"},
        {"", "has no number"},
        {"f-%%d.png", "has no number"}, // a percent sign and a d
        {"f-%d-%d.png", "has more than one number"},
        {"%d%04d.png", "has more than one number"},
        {"f-%s.png", "has \"%s\", which numbers nothing"},
        {"f-%4d.png", "has \"%4\", which numbers nothing"}, // spaces, not zeros
        {"f-%0d.png", "has \"%0d\", which numbers nothing"},
        {"f-%00d.png", "has \"%00d\", which numbers nothing"},
        {"f-%011d.png", "has \"%011d\", which numbers nothing"},
        {"f-%099999999999999999999d.png", "which numbers nothing"},
        {"f-%-4d.png", "has \"%-\", which numbers nothing"},
        {"f-%ld.png", "has \"%l\", which numbers nothing"},
        {"f-%i.png", "has \"%i\", which numbers nothing"},
        {"f-%04", "has \"%04\", which numbers nothing"},
        {"f-%", "has \"%\", which numbers nothing"},
        {"frames-%d/f.png", "numbers its folder"},
        {"%d/", "numbers its folder"},
        {"f-%04d.gif", "does not end in .png"},
        {"f-%04d", "does not end in .png"},
        {"f-%04d.png.txt", "does not end in .png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        try {
            FramePattern pattern(c.pattern);
            // The name is printed only when the constructor accepted the pattern, to show what it
            // would have produced.
            ADD_FAILURE() << "taken: " << pattern.Name(1);
        } catch (const FramePatternError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("the frame pattern \"" + std::string(c.pattern) + "\""))
                << message;
            // Only a part of the reason is checked, so the rest of the message may change.
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

} // namespace
