/*
 * Narrows foundation's file results to simple answers: the contents or nothing for a read, true or
 * false for a write.
 */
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
    return foundation::FileWriter::write(path, bytes, foundation::FileWriter::Options()).written();
}
