// Files that hold secrets (enciphered passwords, the cipher key, error lines):
// readable and writable by their owner only, whatever the umask.
#pragma once

#include <string>

namespace platform {

enum class PrivateWrite {
    Append,   // the data goes after the file's text
    Replace,  // the data becomes the file's whole text
};

// Writes `data` to the file. A missing file is created with permissions 0600;
// an existing one with wider permissions is narrowed to 0600 before anything is
// written. Refuses (false, nothing written) what is not a regular file, a file
// of another user, and, when `followLinks` is false (files of shared folders),
// a symbolic link. False as well when the file cannot be opened or written.
bool WritePrivateFile(const std::string& path, const std::string& data, PrivateWrite mode,
                      bool followLinks = true);

// The file made to exist, owner-only, without changing its text (see above).
bool TouchPrivateFile(const std::string& path, bool followLinks = true);

}  // namespace platform
