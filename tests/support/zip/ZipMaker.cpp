/*
 * Writes the entries one after another into a new archive through minizip, passing names through
 * unchanged.
 */
#include "tests/support/zip/ZipMaker.h"

#include <zip.h>
#include <zlib.h>

namespace testsupport {

namespace {

// The high byte of "version made by" names the host system, 3 being Unix.
constexpr int kMadeOnUnix = 3 << 8;

} // namespace

bool makeZip(const std::filesystem::path& archive, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto& entry : entries) {
        zip_fileinfo info{};
        // Unix modes live in the upper 16 bits of the external attributes.
        info.external_fa = static_cast<uLong>(entry.unixMode) << 16;
        // After one failure the remaining entries are skipped.
        ok = ok
            && zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                   entry.deflate ? Z_DEFLATED : 0, entry.deflate ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS,
                   DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, entry.unixMode ? kMadeOnUnix : 0, 0, 0)
                == ZIP_OK
            && zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK
            && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // Closing comes first in the condition, so the handle is released even after a failed entry.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace testsupport
