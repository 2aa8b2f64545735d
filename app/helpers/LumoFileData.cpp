#include "app/helpers/LumoFileData.h"

#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/files/FileWriter.h"

namespace fs = std::filesystem;

std::optional<foundation::Bytes> LumoFileData::read(const fs::path& path, std::uintmax_t maxSize)
{
    return foundation::FileReader::read(path, maxSize).bytes;
}

bool LumoFileData::writeAtomically(const fs::path& path, const foundation::Bytes& bytes)
{
    foundation::FileWriter::Options options;
    options.mode = 0644;
    return foundation::FileWriter::write(path, bytes, options).written();
}
