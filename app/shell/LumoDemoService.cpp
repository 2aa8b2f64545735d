#include "app/shell/LumoDemoService.h"

#include "app/LumoConfig.h"

#include "platform/foundation/Json.h"
#include "platform/net/HttpServer.h"

#include <charconv>
#include <string_view>

namespace {

// The value of one parameter of a raw query ("" when absent).
std::string_view queryValue(std::string_view query, std::string_view name)
{
    while (!query.empty()) {
        const auto end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
            return pair.substr(name.size() + 1);
        if (end == std::string_view::npos)
            break;
        query.remove_prefix(end + 1);
    }
    return {};
}

net::ServerResponse coursePage(const net::ServerRequest& request)
{
    const std::string_view text = queryValue(request.query, "page");
    int page = 0;
    std::from_chars(text.data(), text.data() + text.size(), page);
    foundation::Json rows = foundation::Json::array();
    if (page >= 1 && page <= LumoDemoService::kPages) {
        for (int i = 1; i <= LumoDemoService::kPageSize; ++i) {
            const int number = (page - 1) * LumoDemoService::kPageSize + i;
            rows.push_back({{"courseId", number}, {"courseName", "第" + std::to_string(number) + "课 安全生产知识"}});
        }
    }
    const foundation::Json answer{{"flag", true}, {"msg", ""}, {"result", rows}};
    return net::ServerResponse::text(200, answer.dump(), "application/json; charset=utf-8");
}

} // namespace

LumoDemoService::LumoDemoService() = default;

LumoDemoService::~LumoDemoService() { stop(); }

bool LumoDemoService::start()
{
    server_ = std::make_unique<net::HttpServer>([](const net::ServerRequest& request) {
        if (request.method == "GET" && request.path == std::string("/") + kCoursesPath)
            return coursePage(request);
        return net::ServerResponse::text(404, "not found");
    });
    const auto port = server_->start("127.0.0.1", 0);
    if (!port) {
        server_.reset();
        return false;
    }
    baseUrl_ = "http://127.0.0.1:" + std::to_string(*port) + "/";

    // The shipped configuration with the demo service as its server.
    auto& config = LumoConfig::sharedConfig();
    shipped_ = config.localConfig();
    auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
    if (shipped_) {
        local->localCacheConfig = shipped_->localCacheConfig;
        local->localSettingConfig = shipped_->localSettingConfig;
        local->localApiKeyConfig = shipped_->localApiKeyConfig;
    }
    auto server = std::make_shared<LumoLocalServerConfig>();
    server->serverAddressHTTP = baseUrl_;
    server->serverAddress = baseUrl_;
    local->localServerConfig = std::move(server);
    config.setLocalConfig(std::move(local));
    return true;
}

void LumoDemoService::stop()
{
    if (!server_)
        return;
    server_->stop();
    server_.reset();
    baseUrl_.clear();
    if (shipped_)
        LumoConfig::sharedConfig().setLocalConfig(std::move(shipped_));
}
