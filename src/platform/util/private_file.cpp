/*
 * Opens or creates a file, checks the opened descriptor, and only then lets its text be changed.
 * Both public functions go through the same opening step, which closes the descriptor itself on
 * refusal; on success the caller must close it.
 */
#include "platform/util/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// Opens the file for writing, created owner-only, and makes sure it is a
// regular file of this user with no permission for others. -1 on refusal.
int OpenPrivate(const std::string& path, bool followLinks, bool append) {
    if (path.empty()) return -1;
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    if (append) flags |= O_APPEND;
    if (!followLinks) flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags, kOwnerOnly);
    if (fd < 0) return -1;
    struct stat st {};
    const bool suyo = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    // Only the owner's bits survive the narrowing: 0644 becomes 0600. Working on the descriptor
    // keeps check and change on the very file that was opened.
    if (!suyo || ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(fd, st.st_mode & S_IRWXU) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // write may take only part of the data, so the loop resumes after the bytes already
        // accepted.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool WritePrivateFile(const std::string& path, const std::string& data, PrivateWrite mode, bool followLinks) {
    const int fd = OpenPrivate(path, followLinks, mode == PrivateWrite::Append);
    if (fd < 0) return false;
    // Emptying waits until the file has passed the checks; O_TRUNC at opening would already have
    // wiped a refused file.
    bool ok = mode == PrivateWrite::Append || ::ftruncate(fd, 0) == 0;
    ok = ok && WriteAll(fd, data);
    // close comes first in the expression so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool TouchPrivateFile(const std::string& path, bool followLinks) {
    const int fd = OpenPrivate(path, followLinks, true);
    if (fd < 0) return false;
    return ::close(fd) == 0;
}

}  // namespace platform
