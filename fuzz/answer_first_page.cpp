// A service answer to the first-page request, as the network core reads it: the envelope, then
// the first page built from its result (the theme folder rebuilt with it), the answer archived,
// and the archived copy standing in for it as when the service cannot be reached.
//
// Holds: the first page restored from the archive is the one the answer built (theme aside,
// which is made anew with a fresh number each time).
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "app/config/LumoConfig.h"

#include "platform/foundation/values/JsonModel.h"

namespace {

foundation::Json withoutTheme(const LumoFirstPageConfig& page)
{
    auto copy = page;
    copy.themeConfig = nullptr;
    return foundation::JsonModel::toJson(copy);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (accepted) {
        auto& config = LumoConfig::sharedConfig();
        config.receiveFirstPageReply(*accepted);
        const auto received = config.firstPageConfig();
        FUZZ_CHECK(received && received->themeConfig);
        config.restoreArchivedFirstPage();
        const auto restored = config.firstPageConfig();
        FUZZ_CHECK(restored && withoutTheme(*restored) == withoutTheme(*received));
    }
    fuzzsupport::settle();
    return 0;
}
