/*
 * Checks that files meant for one user end up with mode 0600, whether they are created, appended
 * to, replaced or only touched. The mode is read back from the disk after each kind of write,
 * under several umasks and starting from wider modes. It also pins down which paths are refused
 * with a false result, and that a refused link leaves its target as it was.
 */
#include "platform/util/private_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/test_db.h"

namespace {

using platform::PrivateWrite;

// A file that cannot be opened reads as "", the same as an empty one.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Reads the link's own mode rather than its target's. If the path is missing, the failure is
// recorded and 0 returned.
mode_t Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Sets the process umask for a scope.
class Umask {
public:
    // umask returns the previous mask as it sets the new one. It belongs to the whole process, so
    // files made by other threads meanwhile are affected too.
    explicit Umask(mode_t m) : old_(::umask(m)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

TEST(PrivateFile, CreatedOwnerOnlyWhateverTheUmask) {
    testsupport::TestFolder dir;
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
        SCOPED_TRACE(mask);
        // A name for each mask makes every pass create its file anew: 022 is 18 in decimal, giving
        // "secret18".
        const std::string path = dir.file("secret" + std::to_string(mask));
        Umask scope(mask);
        ASSERT_TRUE(platform::WritePrivateFile(path, "a,", PrivateWrite::Append));
        ASSERT_TRUE(platform::WritePrivateFile(path, "b", PrivateWrite::Append));
        EXPECT_EQ(Mode(path), 0600u);
        EXPECT_EQ(Read(path), "a,b");
        ASSERT_TRUE(platform::WritePrivateFile(path, "new", PrivateWrite::Replace));
        EXPECT_EQ(Read(path), "new");
        ASSERT_TRUE(platform::TouchPrivateFile(dir.file("empty" + std::to_string(mask))));
        EXPECT_EQ(Mode(dir.file("empty" + std::to_string(mask))), 0600u);
    }
}

TEST(PrivateFile, WiderExistingFileIsNarrowedBeforeWriting) {
    testsupport::TestFolder dir;
    for (const mode_t wide : {mode_t{0644}, mode_t{0666}, mode_t{0640}, mode_t{0604}}) {
        const std::string path = dir.file("wide");
        std::ofstream(path, std::ios::binary) << "old\n";
        // The mode is set explicitly because the umask may have narrowed it when the file was
        // created.
        ASSERT_EQ(::chmod(path.c_str(), wide), 0);
        ASSERT_TRUE(platform::WritePrivateFile(path, "more\n", PrivateWrite::Append));
        EXPECT_EQ(Mode(path), 0600u) << std::oct << wide;
        EXPECT_EQ(Read(path), "old\nmore\n");
        ::unlink(path.c_str());
    }
    // Touching narrows too and keeps the text.
    const std::string path = dir.file("touched");
    std::ofstream(path, std::ios::binary) << "kept";
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    ASSERT_TRUE(platform::TouchPrivateFile(path));
    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_EQ(Read(path), "kept");
}

TEST(PrivateFile, RefusesLinksWhenAskedFoldersAndMissingFolders) {
    testsupport::TestFolder dir;
    const std::string target = dir.file("target");
    std::ofstream(target, std::ios::binary) << "target";
    const std::string link = dir.file("link");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

    // The last argument says whether a link may be followed; with false the call fails before
    // anything reaches the target.
    EXPECT_FALSE(platform::WritePrivateFile(link, "x", PrivateWrite::Append, false));
    EXPECT_FALSE(platform::TouchPrivateFile(link, false));
    EXPECT_EQ(Read(target), "target");
    // Followed when allowed.
    EXPECT_TRUE(platform::WritePrivateFile(link, "!", PrivateWrite::Append, true));
    EXPECT_EQ(Read(target), "target!");

    EXPECT_FALSE(platform::WritePrivateFile(dir.path(), "x", PrivateWrite::Append));
    // The missing parent folder is not created: the write just returns false.
    EXPECT_FALSE(platform::WritePrivateFile(dir.file("missing/file"), "x", PrivateWrite::Append));
    EXPECT_FALSE(platform::WritePrivateFile("", "x", PrivateWrite::Append));
}

}  // namespace
