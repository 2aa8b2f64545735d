// The keyed archive reader with any value at the root (the archived configuration answers,
// dates, lists of archives).
//
// Holds: what unarchives archives again, and once archived and read, a value reads back the
// same from its archive.
#include "fuzz/FuzzSupport.h"

#include "platform/foundation/files/KeyedArchiver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using foundation::KeyedArchiver;
    using foundation::KeyedUnarchiver;
    const auto value = KeyedUnarchiver::unarchive(foundation::Bytes(data, data + size));
    if (value.isNothing())
        return 0;
    const auto archive = KeyedArchiver::archivedData(value);
    FUZZ_CHECK(!archive.empty());
    const auto again = KeyedUnarchiver::unarchive(archive);
    FUZZ_CHECK(!again.isNothing());
    FUZZ_CHECK(fuzzsupport::sameValue(KeyedUnarchiver::unarchive(KeyedArchiver::archivedData(again)), again));
    return 0;
}
