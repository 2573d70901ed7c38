/*
 * Tests writeFileAtomic and readWholeFile in a fresh temporary folder that SetUp creates and
 * TearDown deletes. The tests check that bytes survive a round trip and that failures read "path:
 * reason". They also check that replacing a file keeps its mode and its symbolic link, and that a
 * failed write leaves the old file and no extra entries.
 */
#include "files/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace ostrelvane {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing XXXXXX in place, so it is given the string's own
        // writable buffer.
        std::string pattern = (fs::temp_directory_path() / "ostrelvane-files-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::string read(const std::string& name) const {
        std::string bytes;
        EXPECT_TRUE(readWholeFile(path(name), bytes).ok());
        return bytes;
    }
    // Counts everything in the folder, so a temporary file left over by a write shows up as an
    // extra entry.
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator())); }
    fs::path folder_;
};

TEST_F(FileIo, WriteThenReadGivesEveryByteBack) {
    // The explicit length 9 keeps the NUL byte and what follows it: three leading bytes, then a,
    // NUL, b, CR, LF, c.
    const std::string bytes("\xEF\xBB\xBF" "a\0b\r\nc", 9);
    ASSERT_TRUE(writeFileAtomic(path("t.txt"), bytes).ok());
    EXPECT_EQ(bytes, read("t.txt"));
    ASSERT_TRUE(writeFileAtomic(path("t.txt"), "").ok());
    EXPECT_EQ("", read("t.txt"));
    EXPECT_EQ(1u, entries()) << "no temporary file may be left behind";
}

TEST_F(FileIo, ReadFailuresNameThePathAndTheReason) {
    // Seeded with old content, so the check below shows that a failed read empties the output.
    std::string bytes = "stale";
    Status status = readWholeFile(path("missing.txt"), bytes);
    EXPECT_EQ(path("missing.txt") + ": No such file or directory", status.message());
    EXPECT_EQ("", bytes);
    fs::create_directory(folder_ / "sub");
    status = readWholeFile(path("sub"), bytes);
    EXPECT_EQ(path("sub") + ": Is a directory", status.message());
}

TEST_F(FileIo, ReplacingKeepsPermissions) {
    ASSERT_TRUE(writeFileAtomic(path("script.sh"), "old").ok());
    ::chmod(path("script.sh").c_str(), 0750);
    ASSERT_TRUE(writeFileAtomic(path("script.sh"), "new").ok());
    struct stat info {};
    ::stat(path("script.sh").c_str(), &info);
    // The mask keeps the permission bits and drops the file type bits of st_mode.
    EXPECT_EQ(0750u, info.st_mode & 07777);
    EXPECT_EQ("new", read("script.sh"));
}

TEST_F(FileIo, SymbolicLinkIsFollowedAndStaysALink) {
    ASSERT_TRUE(writeFileAtomic(path("target.txt"), "old").ok());
    // The relative target is resolved against the link's own folder, so the link points at
    // target.txt.
    fs::create_symlink("target.txt", folder_ / "link.txt");
    ASSERT_TRUE(writeFileAtomic(path("link.txt"), "new").ok());
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
    EXPECT_EQ("new", read("target.txt"));
}

TEST_F(FileIo, FailedWriteLeavesTheOldFileAlone) {
    ASSERT_TRUE(writeFileAtomic(path("keep.txt"), "precious").ok());
    // A folder in the way of the name, and a file in the way of a folder.
    fs::create_directory(folder_ / "dir");
    EXPECT_EQ(path("dir") + ": Is a directory", writeFileAtomic(path("dir"), "x").message());
    // keep.txt is a file, so no path below it can be created.
    EXPECT_FALSE(writeFileAtomic(path("keep.txt/child"), "x").ok());
    EXPECT_EQ("precious", read("keep.txt"));
    // Only keep.txt and dir remain.
    EXPECT_EQ(2u, entries());
}

TEST_F(FileIo, ReadOnlyFolderFailsWithoutTouchingTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    fs::create_directory(folder_ / "ro");
    ASSERT_TRUE(writeFileAtomic(path("ro/f.txt"), "old").ok());
    fs::permissions(folder_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(path("ro/f.txt") + ": Permission denied", writeFileAtomic(path("ro/f.txt"), "new").message());
    // Permissions are restored so the read below and TearDown can reach the file.
    fs::permissions(folder_ / "ro", fs::perms::owner_all);
    EXPECT_EQ("old", read("ro/f.txt"));
}

}  // namespace
}  // namespace ostrelvane
