// Scanned texts through the QR scanners' recognition, and the sign-in requests a recognised code
// would send.
//
// Holds: a text is a URL kind only when it begins with "http", a payload only when it begins
// with "{" and maps to one; an old-rule class id is decimal digits; a payload written back as a
// dictionary maps to the same payload; a sign-in request is made only for an address of the
// service's own origin, and the old rule's keeps that origin with the class, user and position
// added (so nothing the code holds can send the token elsewhere).
#include "fuzz/FuzzSupport.h"

#include "training/qr/LumoQRCodeHomeSignInViewController.h"
#include "training/qr/LumoQRCodeSignInViewController.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kService = "http://127.0.0.1:8080/lumo";

bool configured = [] {
    auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
    auto server = std::make_shared<LumoLocalServerConfig>();
    server->serverAddress = kService;
    server->serverAddressHTTP = kService;
    local->localServerConfig = std::move(server);
    LumoConfig::sharedConfig().setLocalConfig(std::move(local));
    return true;
}();

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

void checkRequests(const std::string& address, const std::string& classId)
{
    const auto service = net::Url::parse(kService);
    if (const auto request = LumoQRCodeHomeSignInViewController::makeNewRuleRequest(address)) {
        const auto url = net::Url::parse(request->url);
        FUZZ_CHECK(url && url->sameOrigin(*service));
        FUZZ_CHECK(request->url == address);
    }
    if (const auto request = LumoQRCodeHomeSignInViewController::makeOldRuleRequest(address, classId, "7", {1.5, -2.25})) {
        const auto url = net::Url::parse(request->url);
        FUZZ_CHECK(url && url->sameOrigin(*service));
        FUZZ_CHECK(startsWith(request->url, address));
        FUZZ_CHECK(request->url.find("userId=7&location=1.500000%2C-2.250000&address=") != std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)configured;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto recognition = LumoQRCodeSignInViewController::recognizeQRCodeString(text);
    using Kind = LumoQRCodeSignInViewController::Recognition::Kind;
    switch (recognition.kind) {
    case Kind::NewRule:
    case Kind::QRCodeWebPage:
    case Kind::Ignored:
        FUZZ_CHECK(startsWith(text, "http") && text.find("lumo=") != std::string::npos);
        break;
    case Kind::OldRuleHttp:
        FUZZ_CHECK(startsWith(text, "http") && text.find("classId=") != std::string::npos);
        FUZZ_CHECK(!recognition.classId.empty()
            && std::all_of(recognition.classId.begin(), recognition.classId.end(), [](unsigned char c) { return std::isdigit(c); }));
        break;
    case Kind::WebPage: {
        const auto url = net::Url::parse(text);
        FUZZ_CHECK(url && (url->scheme() == "http" || url->scheme() == "https"));
        break;
    }
    case Kind::Json: {
        FUZZ_CHECK(startsWith(text, "{") && recognition.payload && recognition.payload->otherParams);
        const auto again = LumoQRCodeSignInJSONModel::modelWithDictionary(recognition.payload->toDictionary());
        FUZZ_CHECK(again && again->objType.str() == recognition.payload->objType.str()
            && again->rqUrl.str() == recognition.payload->rqUrl.str()
            && again->otherParams->classId.str() == recognition.payload->otherParams->classId.str());
        checkRequests(recognition.payload->rqUrl.str(), recognition.payload->otherParams->classId.str());
        break;
    }
    case Kind::Refused:
        break;
    }
    checkRequests(text, recognition.classId.empty() ? "1" : recognition.classId);
    return 0;
}
