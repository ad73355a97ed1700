// Writing a file that people keep: what stays of the file that was there
// (its permission bits, owner, links and names), names as long as a folder
// takes, and what a signal in the middle of the write leaves.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "output/AtomicFile.h"
#include "tests/support/AsOrdinaryUser.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void Put(const std::string& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

struct stat Status(const std::string& path) {
    struct stat status = {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// The reason WriteFileAtomically gives for `path`, or "written".
std::string WriteReason(const std::string& path, const std::string& bytes) {
    try {
        WriteFileAtomically(path, bytes);
        return "written";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(std::string(error.what()), path + ": " + error.Reason());
        return error.Reason();
    }
}

// Sets the umask while it lives.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t previous_;
};

// A folder of the test's own, open to the ordinary user that some writes
// run as.
class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/atomic-file-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder = name;
        ASSERT_EQ(::chmod(name, 0777), 0);
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (fs::is_directory(entry.symlink_status())) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            }
        }
        fs::remove_all(folder);
    }

    std::string At(const std::string& name) const { return folder + "/" + name; }

    // The names in `sub` (the folder itself unless given), hidden ones too,
    // in order.
    std::string Names(const std::string& sub = "") const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(sub.empty() ? folder : At(sub))) {
            names.insert(entry.path().filename().string());
        }
        std::string list;
        for (const std::string& name : names) {
            list += (list.empty() ? "" : " ") + name;
        }
        return list;
    }

    std::string folder;
};

TEST_F(AtomicFile, AReplacedFileKeepsItsPermissionBitsAndANewOneFollowsTheUmask) {
    for (const mode_t mode : {0600, 0640, 0604, 0755, 0664}) {
        SCOPED_TRACE(mode);
        Put(At("figure.png"), "the figure before", mode);
        WriteFileAtomically(At("figure.png"), "the new figure");
        EXPECT_EQ(Contents(At("figure.png")), "the new figure");
        EXPECT_EQ(Status(At("figure.png")).st_mode & 07777, mode);
    }
    for (const mode_t mask : {022, 077, 0}) {
        SCOPED_TRACE(mask);
        const Umask umask(mask);
        fs::remove(At("new.png"));
        WriteFileAtomically(At("new.png"), "a new figure");
        EXPECT_EQ(Status(At("new.png")).st_mode & 07777, 0666 & ~mask);
    }
    EXPECT_EQ(Names(), "figure.png new.png");
}

TEST_F(AtomicFile, ALinkIsWrittenThroughToTheFileItNamesAndStaysALink) {
    const struct {
        const char* name;
        const char* link; // the link's own text, which it keeps
        const char* file; // the file it names at the end of the chain
        bool exists;
    } cases[] = {
        {"beside.png", "real.png", "real.png", true},
        {"links/up.png", "../real/up.png", "real/up.png", true},
        {"links/chain.png", "hop.png", "real/chain.png", true}, // hop.png -> ../real/chain.png
        {"links/dangling.png", "../real/dangling.png", "real/dangling.png", false},
    };
    const Umask umask(022);
    fs::create_directories(At("links"));
    fs::create_directories(At("real"));
    fs::create_symlink("../real/chain.png", At("links/hop.png"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exists) {
            Put(At(c.file), "the figure before", 0640);
        }
        fs::create_symlink(c.link, At(c.name));
        WriteFileAtomically(At(c.name), "the new figure");
        EXPECT_TRUE(fs::is_symlink(At(c.name)));
        EXPECT_EQ(fs::read_symlink(At(c.name)).string(), c.link);
        EXPECT_EQ(Contents(At(c.file)), "the new figure");
        EXPECT_EQ(Status(At(c.file)).st_mode & 07777, c.exists ? 0640u : 0644u);
    }
    EXPECT_EQ(Names(), "beside.png links real real.png");
    EXPECT_EQ(Names("links"), "chain.png dangling.png hop.png up.png");
    EXPECT_EQ(Names("real"), "chain.png dangling.png up.png");

    fs::create_symlink("loop.png", At("loop.png"));
    EXPECT_EQ(WriteReason(At("loop.png"), "a figure"), "Too many levels of symbolic links");
    fs::create_symlink("none/figure.png", At("nowhere.png"));
    EXPECT_EQ(WriteReason(At("nowhere.png"), "a figure"), "No such file or directory");
    EXPECT_EQ(Names(), "beside.png links loop.png nowhere.png real real.png");
}

// Root included: the permission bits do not bind root, so they are read
// as cp's user would read them.
TEST_F(AtomicFile, AReadOnlyFileIsRefusedAndLeftAsItWas) {
    const struct {
        const char* name;
        mode_t mode;
    } cases[] = {{"read-only.png", 0444}, {"owner-only.png", 0400}, {"none.png", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(At(c.name), "the figure before", c.mode);
        EXPECT_EQ(WriteReason(At(c.name), "the new figure"), "Permission denied");
        EXPECT_EQ(Contents(At(c.name)), "the figure before");
        EXPECT_EQ(Status(At(c.name)).st_mode & 07777, c.mode);
    }
    fs::create_symlink("read-only.png", At("link.png"));
    EXPECT_EQ(WriteReason(At("link.png"), "the new figure"), "Permission denied");
    EXPECT_EQ(Contents(At("read-only.png")), "the figure before");

    // Another user's file that this one may not write, in a folder that it
    // may: replacing it would be allowed, writing it is not.
    Put(At("theirs.png"), "the figure before", 0644);
    {
        const AsOrdinaryUser user;
        EXPECT_EQ(WriteReason(At("theirs.png"), "the new figure"), "Permission denied");
    }
    EXPECT_EQ(Contents(At("theirs.png")), "the figure before");
    EXPECT_EQ(Names(), "link.png none.png owner-only.png read-only.png theirs.png");
}

// A file with several names is one figure under each: all of them show the
// new one, as after cp. A full disk cannot cut it short, since the whole
// figure is written beside it first.
TEST_F(AtomicFile, AFileWithSeveralNamesIsWrittenInPlaceUnderEachName) {
    fs::create_directories(At("slides"));
    Put(At("figure.png"), "the figure before, long", 0640);
    fs::create_hard_link(At("figure.png"), At("slides/figure.png"));
    const ino_t inode = Status(At("figure.png")).st_ino;
    for (const std::string bytes : {"a shorter one", "and then a figure longer than both"}) {
        SCOPED_TRACE(bytes);
        WriteFileAtomically(At("figure.png"), bytes);
        for (const char* name : {"figure.png", "slides/figure.png"}) {
            EXPECT_EQ(Contents(At(name)), bytes) << name;
        }
        const struct stat status = Status(At("figure.png"));
        EXPECT_EQ(status.st_ino, inode);
        EXPECT_EQ(status.st_nlink, 2u);
        EXPECT_EQ(status.st_mode & 07777, 0640);
    }
    EXPECT_EQ(Names(), "figure.png slides");
    EXPECT_EQ(Names("slides"), "figure.png");

    // Where the whole figure cannot be written beside it first, it is left
    // as it was, though it could be written.
    ASSERT_EQ(::chmod(At("figure.png").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(At("slides").c_str(), 0555), 0);
    {
        const AsOrdinaryUser user;
        EXPECT_EQ(WriteReason(At("slides/figure.png"), "the new figure"), "Permission denied");
    }
    EXPECT_EQ(Contents(At("figure.png")), "and then a figure longer than both");
    EXPECT_EQ(Names("slides"), "figure.png");
}

TEST_F(AtomicFile, TheOwnerAndGroupAreKept) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a file to another user";
    }
    // Root replaces nobody's file with one that nobody owns.
    Put(At("theirs.png"), "the figure before", 0600);
    ASSERT_EQ(::chown(At("theirs.png").c_str(), AsOrdinaryUser::Nobody, AsOrdinaryUser::Nobody), 0);
    WriteFileAtomically(At("theirs.png"), "root's figure");
    struct stat status = Status(At("theirs.png"));
    EXPECT_EQ(status.st_uid, AsOrdinaryUser::Nobody);
    EXPECT_EQ(status.st_gid, AsOrdinaryUser::Nobody);
    EXPECT_EQ(status.st_mode & 07777, 0600);
    EXPECT_EQ(Contents(At("theirs.png")), "root's figure");

    // Nobody cannot give a new file to root, so root's file is written in
    // place and stays root's.
    Put(At("roots.png"), "the figure before", 0666);
    const ino_t inode = Status(At("roots.png")).st_ino;
    {
        const AsOrdinaryUser user;
        WriteFileAtomically(At("roots.png"), "nobody's figure");
    }
    status = Status(At("roots.png"));
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_gid, 0u);
    EXPECT_EQ(status.st_ino, inode);
    EXPECT_EQ(Contents(At("roots.png")), "nobody's figure");
    EXPECT_EQ(Names(), "roots.png theirs.png");
}

// 255 bytes is the most a name may have: the temporary file's name is its
// own, never the target's with a suffix.
TEST_F(AtomicFile, NamesUpToTheFoldersLimitAreWrittenAndReplaced) {
    for (std::size_t length = 249; length <= 255; ++length) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".png";
        WriteFileAtomically(At(name), "a figure");
        WriteFileAtomically(At(name), "the figure after");
        EXPECT_EQ(Contents(At(name)), "the figure after");
        fs::remove(At(name));
    }
    EXPECT_EQ(WriteReason(At(std::string(252, 'n') + ".png"), "a figure"), "File name too long");
    EXPECT_EQ(Names(), "");
}

// Written in pieces, the file is the old one until Commit() and then the
// whole new one; an object given up before that leaves the old one and no
// temporary file, and so does a failed piece.
TEST_F(AtomicFile, AFileWrittenInPiecesShowsOnlyOnceCommitted) {
    Put(At("figure.gif"), "the figure before", 0640);
    {
        AtomicFileWriter file(At("figure.gif"));
        file.Write("the new ");
        file.Write("");
        file.Write("figure");
        EXPECT_EQ(Contents(At("figure.gif")), "the figure before");
        EXPECT_EQ(Names().find("figure.gif .marovel-"), std::string::npos) << Names();
        file.Commit();
        EXPECT_THROW(file.Write("more"), FileWriteError);
    }
    EXPECT_EQ(Contents(At("figure.gif")), "the new figure");
    EXPECT_EQ(Status(At("figure.gif")).st_mode & 07777, 0640);
    {
        AtomicFileWriter file(At("figure.gif"));
        file.Write("a figure given up");
    }
    EXPECT_EQ(Contents(At("figure.gif")), "the new figure");
    EXPECT_EQ(Names(), "figure.gif");

    // A device takes the pieces as they come; a full one fails the first.
    {
        AtomicFileWriter file("/dev/null");
        file.Write("a piece");
        file.Commit();
    }
    fs::create_symlink("/dev/full", At("full.gif"));
    AtomicFileWriter full(At("full.gif"));
    try {
        full.Write("a piece");
        ADD_FAILURE() << "a full device took a piece";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.Reason(), "No space left on device");
    }
    EXPECT_TRUE(fs::is_symlink(At("full.gif")));
}

// The program's own handler counts the signals that find `watched` as
// long as `whole`: the new figure written whole.
const char* watched = "";
off_t whole = 0;
volatile std::sig_atomic_t handledWhole = 0;
extern "C" void CountSignal(int) {
    struct stat status;
    if (::stat(watched, &status) == 0 && status.st_size == whole) {
        handledWhole = handledWhole + 1;
    }
}

// The child writes `bytes` over `path`; once its temporary file is there,
// it is stopped, and if the file holds less than `bytes` it is still
// writing: then it gets `signal` and goes on. The child's wait status (it
// exits with handledWhole), or none when it stopped too late to tell what
// the signal did.
std::optional<int> SignalDuringWrite(const std::string& folder, const std::string& path,
                                     const std::string& bytes, int signal,
                                     void (*prepare)() = nullptr) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (prepare) {
            prepare();
        }
        try {
            WriteFileAtomically(path, bytes);
        } catch (...) {
            ::_exit(100);
        }
        ::_exit(handledWhole);
    }
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind(".marovel-", 0) != 0) {
                continue;
            }
            ::kill(child, SIGSTOP);
            if (::waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status)) {
                struct stat temporary;
                const bool writing = ::stat(entry.path().c_str(), &temporary) == 0 &&
                                     temporary.st_size < static_cast<off_t>(bytes.size());
                if (writing) {
                    ::kill(child, signal);
                }
                ::kill(child, SIGCONT);
                ::waitpid(child, &status, 0);
                return writing ? std::optional<int>(status) : std::nullopt;
            }
            return std::nullopt; // it ended before it stopped
        }
    }
    return std::nullopt;
}

// What the signal finds, several times for each: the old file whole, no
// temporary file, and the process ended by that signal.
TEST_F(AtomicFile, ASignalDuringTheWriteLeavesTheOldFileAndNoTemporaryFile) {
    const std::string figure = At("figure.png");
    const std::string bytes(64 << 20, 'x');
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        int caught = 0;
        for (int attempt = 0; attempt < 50 && caught < 3; ++attempt) {
            Put(figure, "the figure before", 0640);
            const std::optional<int> status = SignalDuringWrite(folder, figure, bytes, signal);
            EXPECT_EQ(Names(), "figure.png");
            if (!status) {
                continue;
            }
            ++caught;
            EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << *status;
            EXPECT_EQ(Contents(figure), "the figure before");
        }
        EXPECT_EQ(caught, 3) << "the write outran every stop";
    }
}

// A program that handles these signals itself gets them, once the write is
// done: the figure is whole and no temporary file is left. One that ignores
// them keeps ignoring them, and the actions are as they were after.
TEST_F(AtomicFile, TheProgramsOwnHandlerGetsTheSignalOnceTheWriteIsDone) {
    const std::string figure = At("figure.png");
    const std::string bytes(64 << 20, 'x');
    watched = figure.c_str();
    whole = static_cast<off_t>(bytes.size());
    handledWhole = 0;
    const auto handle = [] {
        struct sigaction count = {};
        count.sa_handler = CountSignal;
        ::sigaction(SIGTERM, &count, nullptr);
        ::signal(SIGHUP, SIG_IGN);
    };
    int caught = 0;
    for (int attempt = 0; attempt < 50 && caught < 2; ++attempt) {
        Put(figure, "the figure before");
        const int signal = caught == 0 ? SIGTERM : SIGHUP;
        const std::optional<int> status = SignalDuringWrite(folder, figure, bytes, signal, handle);
        EXPECT_EQ(Names(), "figure.png");
        if (status) {
            SCOPED_TRACE(strsignal(signal));
            ++caught;
            EXPECT_TRUE(WIFEXITED(*status)) << *status;
            EXPECT_EQ(WEXITSTATUS(*status), signal == SIGTERM ? 1 : 0) << "signals handled";
            EXPECT_EQ(Contents(figure), bytes);
        }
    }
    EXPECT_EQ(caught, 2) << "the write outran every stop";

    struct sigaction before[3];
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    handle();
    for (int i = 0; i < 3; ++i) {
        ::sigaction(signals[i], nullptr, &before[i]);
    }
    WriteFileAtomically(figure, "a figure");
    for (int i = 0; i < 3; ++i) {
        struct sigaction after;
        ::sigaction(signals[i], nullptr, &after);
        EXPECT_EQ(after.sa_handler, before[i].sa_handler) << strsignal(signals[i]);
    }
    EXPECT_EQ(before[1].sa_handler, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
}

} // namespace
