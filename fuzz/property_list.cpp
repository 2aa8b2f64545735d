// The property-list reader, binary and XML, as the settings file and keyed archives use it.
//
// Holds: what decodes encodes again in both forms, and once written and read, a value reads
// back the same from its binary form.
#include "fuzz/FuzzSupport.h"

#include "platform/foundation/files/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using foundation::PropertyList;
    const auto value = PropertyList::decode(foundation::Bytes(data, data + size));
    if (!value)
        return 0;
    const auto binary = PropertyList::encode(*value, PropertyList::Format::Binary);
    FUZZ_CHECK(binary);
    const auto again = PropertyList::decode(*binary);
    FUZZ_CHECK(again);
    const auto third = PropertyList::decode(*PropertyList::encode(*again, PropertyList::Format::Binary));
    FUZZ_CHECK(third && fuzzsupport::sameValue(*third, *again));

    const auto xml = PropertyList::encode(*value, PropertyList::Format::Xml);
    FUZZ_CHECK(xml);
    FUZZ_CHECK(PropertyList::decode(*xml));
    return 0;
}
