// Every writer's file is written beside its target and replaces it only when whole: a failure
// at any point leaves an existing target byte for byte and no stray file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "output/autosave.h"
#include "output/file_output.h"
#include "output/image_formats.h"
#include "output/save_error.h"
#include "platform/staged_file.h"
#include "writer_test_support.h"

namespace pixmerle {
namespace {

using namespace pixmerle::testing;
using Writer = std::function<void(const std::filesystem::path&, const PictureView&)>;

// Every format's file as a save writes it; at the slider's right end PNG is stored uncompressed.
const std::vector<std::pair<const char*, Writer>>& Writers() {
    static const std::vector<std::pair<const char*, Writer>> writers = [] {
        std::vector<std::pair<const char*, Writer>> all;
        for (int index = 0; const ImageFormat& format : ImageFormats()) {
            all.emplace_back(format.extension,
                             [index](const auto& p, const auto& v) { WritePicture(p, v, index, 100); });
            ++index;
        }
        return all;
    }();
    return writers;
}

std::vector<std::string> Names(const ScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// Files may grow only to `bytes` while it lives: a write beyond fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*old_)(int) = nullptr;
};

TEST(SafeReplacement, FullDiskLeavesTheOldFileAndNoStrayFile) {
    const TestPicture big = MakePicture(600, 400, 24);  // far beyond the limit in every format
    for (const auto& [name, write] : Writers()) {
        SCOPED_TRACE(name);
        ScratchDir dir;
        const std::string old(5000, 'o');
        std::ofstream(dir / "Screenshot-0.bmp", std::ios::binary) << old;
        {
            const FileSizeLimit limit(16 * 1024);
            EXPECT_THROW(write(dir / "Screenshot-0.bmp", big.view), SaveError);
        }
        EXPECT_EQ(Names(dir), std::vector<std::string>{"Screenshot-0.bmp"});
        const auto bytes = ReadBytes(dir / "Screenshot-0.bmp");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), old);
    }
}

TEST(SafeReplacement, WholeFileReplacesTheOldOneAndLeavesNothingElse) {
    const TestPicture pic = MakePicture(9, 5, 32);
    for (const auto& [name, write] : Writers()) {
        SCOPED_TRACE(name);
        ScratchDir dir;
        std::ofstream(dir / "shot", std::ios::binary) << std::string(300000, 'x');  // longer than the new file
        write(dir / "shot", pic.view);
        EXPECT_EQ(Names(dir), std::vector<std::string>{"shot"});
        EXPECT_LT(std::filesystem::file_size(dir / "shot"), 300000U);
    }
}

TEST(SafeReplacement, FailuresAtEachStepRemoveTheTemporaryFile) {
    struct Case {
        const char* what;
        std::function<void(const ScratchDir&)> prepare;
        std::function<void(std::ostream&)> write;
    };
    const Case cases[] = {
        {"the encoder throws midway", [](const ScratchDir&) {},
         [](std::ostream& out) {
             out << std::string(200000, 'n');
             throw std::runtime_error("encoder failed");
         }},
        {"a folder of the target's name", [](const ScratchDir& d) { std::filesystem::create_directory(d / "target"); },
         [](std::ostream& out) { out << "new"; }},
        {"the stream reports a failed write", [](const ScratchDir&) {},
         [](std::ostream& out) {
             out << "new";
             out.setstate(std::ios::badbit);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        std::ofstream(dir / "other", std::ios::binary) << "old";
        c.prepare(dir);
        const auto before = Names(dir);
        EXPECT_ANY_THROW(WriteOutputFile(dir / "target", c.write));
        EXPECT_EQ(Names(dir), before);
    }
}

TEST(SafeReplacement, SeeksBackAcrossTheBuffer) {
    ScratchDir dir;
    WriteOutputFile(dir / "f", [](std::ostream& out) {
        out << std::string(100000, 'a');
        const auto end = out.tellp();
        out.seekp(4);
        out << "XY";
        out.seekp(end);
        out << "Z";
    });
    const auto bytes = ReadBytes(dir / "f");
    ASSERT_EQ(bytes.size(), 100001U);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), "aaaaXYa");
    EXPECT_EQ(bytes.back(), 'Z');
}

TEST(SafeReplacement, MissingFolderCreatesNothing) {
    ScratchDir dir;
    EXPECT_THROW(WriteOutputFile(dir / "missing" / "f", [](std::ostream& out) { out << "x"; }), SaveError);
    EXPECT_TRUE(Names(dir).empty());
}

// The commit that must not replace: a name taken by a file or a folder keeps the whole file
// staged for another name, and the taken one stays as it was.
TEST(SafeReplacement, ACommitThatFindsItsNameTakenKeepsTheFileForAnotherName) {
    ScratchDir dir;
    std::ofstream(dir / "shot.bmp", std::ios::binary) << "theirs";
    std::filesystem::create_directory(dir / "shot(1).bmp");
    {
        StagedFile file(dir / "shot.bmp");
        ASSERT_TRUE(file.isOpen());
        file.stream() << "mine";
        EXPECT_EQ(file.commitNew(dir / "shot.bmp"), os_file::MoveResult::TargetExists);
        EXPECT_EQ(file.commitNew(dir / "shot(1).bmp"), os_file::MoveResult::TargetExists);
        EXPECT_EQ(file.commitNew(dir / "shot(2).bmp"), os_file::MoveResult::Moved);
    }
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"shot(1).bmp", "shot(2).bmp", "shot.bmp"}));
    std::stringstream theirs, mine;
    theirs << std::ifstream(dir / "shot.bmp").rdbuf();
    mine << std::ifstream(dir / "shot(2).bmp").rdbuf();
    EXPECT_EQ(theirs.str(), "theirs");
    EXPECT_EQ(mine.str(), "mine");

    // Given up: the staged file goes with the object.
    {
        StagedFile file(dir / "shot.bmp");
        file.stream() << "x";
        EXPECT_EQ(file.commitNew(dir / "shot.bmp"), os_file::MoveResult::TargetExists);
    }
    EXPECT_EQ(Names(dir).size(), 3U);
}

// A flush that the file system does not have (some network redirectors, virtual drives) is no
// failed save: the file is in place. Every other flush error is: nothing is left, and the
// error is the flush's.
TEST(SafeReplacement, FlushErrorsOfFileSystemsWithoutAFlushCountAsDone) {
    struct Case {
        std::uint32_t error;
        bool saved;
    };
    const Case cases[] = {{1, true}, {50, true}, {5, false}, {112, false}, {0x45D, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ScratchDir dir;
        StagedFile file(dir / "shot.bmp");
        ASSERT_TRUE(file.isOpen());
        file.stream() << "new";
        os_file::FailNextFlush(c.error);
        EXPECT_EQ(file.commit(), c.saved);
        if (!c.saved) EXPECT_EQ(file.error(), c.error);
        EXPECT_EQ(std::filesystem::exists(dir / "shot.bmp"), c.saved);
    }
}

}  // namespace
}  // namespace pixmerle
