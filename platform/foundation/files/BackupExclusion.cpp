/*
 * Sets and reads a one-byte extended attribute on a path, using the calls that act on a link
 * itself and not on its target.
 */
#include "platform/foundation/files/BackupExclusion.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <string>

namespace foundation {

bool BackupExclusion::exclude(const std::filesystem::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return false;
    const std::string name(kAttributeName);
    if (::lsetxattr(path.c_str(), name.c_str(), "1", 1, 0) == 0)
        return true;
    // File systems without user attributes, and links, which cannot carry them.
    return errno == ENOTSUP || errno == EPERM;
}

bool BackupExclusion::isExcluded(const std::filesystem::path& path)
{
    const std::string name(kAttributeName);
    char value = 0;
    // The buffer holds one byte, so a longer value makes the call fail and reads as not excluded.
    return ::lgetxattr(path.c_str(), name.c_str(), &value, 1) == 1 && value == '1';
}

} // namespace foundation
