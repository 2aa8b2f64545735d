// The answers of a material upload as the upload screen reads them: the signing answer becomes
// an authorisation (or none), the object storage's answer says whether the file was stored, and
// the create answer gives the new material's id (or none).
//
// Holds: an authorisation is given only with an address to store under, which starts with its
// host's text without trailing "/" and has exactly one "/" between host and object name; the
// storage counts as stored only for a `stateCode` reading 200; an id comes only with a true
// `flag`.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "library/LumoMySpaceUploadDataViewController.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonReader.h"

#include <string>

namespace {

using Screen = LumoMySpaceUploadDataViewController;

void readSigning(const foundation::Json& answer)
{
    const auto info = Screen::authorisationOf(answer);
    if (!info)
        return;
    const std::string address = Screen::storedAddress(*info);
    FUZZ_CHECK(!address.empty());
    std::string host = info->host.str();
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    FUZZ_CHECK(address.compare(0, host.size(), host) == 0);
    FUZZ_CHECK(address.size() > host.size() + 1 && address[host.size()] == '/' && address[host.size() + 1] != '/');
}

void readStorage(const foundation::Json& answer)
{
    if (Screen::isStored(answer))
        FUZZ_CHECK(foundation::JsonReader(answer)["stateCode"].integerValue() == 200);
}

void readCreate(const foundation::Json& answer)
{
    if (Screen::createdLibraryId(answer))
        FUZZ_CHECK(foundation::JsonReader(answer)["flag"].boolValue());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The storage answers outside the service's envelope: its body as it comes.
    const auto storage = foundation::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    readStorage(storage);
    if (const auto signing = fuzzsupport::acceptedAnswer(data, size))
        readSigning(*signing);
    if (const auto created = fuzzsupport::acceptedAnswer(data, size, LumoAnswerEnvelope::Method::Post))
        readCreate(*created);
    fuzzsupport::settle();
    return 0;
}
