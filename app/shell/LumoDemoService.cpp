/*
 * Runs a loopback HTTP server that makes its JSON, HTML and PNG answers on request, and swaps the
 * client's local configuration so that its requests go there. start() binds the port first,
 * because the base address needs its number, and only then installs the new configuration. stop()
 * ends the server and hands back the configuration that start() set aside. The helper functions
 * build their answers from the request and constants alone.
 */
#include "app/shell/LumoDemoService.h"

#include "app/LumoConfig.h"

#include "platform/foundation/Json.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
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
        // The '=' must follow the name directly: for "page", the pair "pages=3" is passed over and
        // "page=2" gives "2". The size test comes first so that the index stays inside the pair.
        // The value is returned as it stands, without percent-decoding.
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
            return pair.substr(name.size() + 1);
        // The last pair has no '&' after it. Going on would add 1 to npos, which wraps to 0, and
        // the loop would never end.
        if (end == std::string_view::npos)
            break;
        query.remove_prefix(end + 1);
    }
    return {};
}

net::ServerResponse coursePage(const net::ServerRequest& request)
{
    const std::string_view text = queryValue(request.query, "page");
    // Stays 0 when the parameter is absent, not a number or too large for an int, and page 0 gets
    // an empty list like any page out of range.
    int page = 0;
    std::from_chars(text.data(), text.data() + text.size(), page);
    foundation::Json rows = foundation::Json::array();
    if (page >= 1 && page <= LumoDemoService::kPages) {
        for (int i = 1; i <= LumoDemoService::kPageSize; ++i) {
            // Numbers run on across pages: with 12 rows a page, the first row of page 2 is (2 - 1)
            // * 12 + 1 = 13.
            const int number = (page - 1) * LumoDemoService::kPageSize + i;
            rows.push_back({{"courseId", number}, {"courseName", "第" + std::to_string(number) + "课 安全生产知识"}});
        }
    }
    const foundation::Json answer{{"flag", true}, {"msg", ""}, {"result", rows}};
    return net::ServerResponse::text(200, answer.dump(), "application/json; charset=utf-8");
}

// Title and body go into the markup unchanged, so callers pass ready HTML. LumoDemoWalk waits for
// the titles used below by their exact text; change both together.
net::ServerResponse webPage(const std::string& title, const std::string& body)
{
    return net::ServerResponse::text(200,
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
            "</title><meta name=\"viewport\" content=\"width=device-width\"></head>"
            "<body style=\"margin:0;padding:16px;font-family:sans-serif;background:#fff;color:#333\">" +
            body + "</body></html>",
        "text/html; charset=utf-8");
}

net::ServerResponse noticePage()
{
    // LumoDemoWalk::followWebLink finds the link by its text. The path constants have no leading
    // slash, so one is added here; without it the browser would resolve the link relative to
    // demo/pages/.
    return webPage("通知公告",
        "<h2 style=\"font-size:20px\">本周学习通知</h2>"
        "<p style=\"font-size:15px;line-height:1.6\">各位学员：本周将开展安全生产知识专题学习，"
        "请于周五前完成课程并参加随堂测验。</p>"
        "<p style=\"font-size:15px\"><a href=\"/" +
            std::string(LumoDemoService::kSchedulePagePath) + "\">培训安排</a></p>");
}

net::ServerResponse schedulePage()
{
    return webPage("培训安排",
        "<h2 style=\"font-size:20px\">培训安排</h2>"
        "<ul style=\"font-size:15px;line-height:1.8\"><li>周二 14:00 消防安全</li>"
        "<li>周三 14:00 用电安全</li><li>周五 10:00 随堂测验</li></ul>");
}

// A banner picture: a coloured field with its number.
net::ServerResponse bannerPicture(int number)
{
    static const graphics::Color colours[] = {
        graphics::Color::rgb(52, 152, 219), graphics::Color::rgb(46, 204, 113), graphics::Color::rgb(230, 126, 34)};
    const graphics::Size size{750, 295};
    graphics::BitmapContext context(size);
    // Needs a number of 1 or more, which bannerNumber ensures: 1 takes the first colour, 3 the
    // last.
    context.setFillColor(colours[(number - 1) % 3]);
    context.fillRect({{0, 0}, size});
    context.drawText("banner " + std::to_string(number), graphics::Font::boldSystem(64), graphics::Color::white(),
        {40, 100, 670, 100});
    const auto bytes = context.makeImage().pngData();
    return net::ServerResponse::text(200, std::string(bytes.begin(), bytes.end()), "image/png");
}

// N of "demo/pictures/banner-N.png"; 0 for any other path.
int bannerNumber(std::string_view path)
{
    constexpr std::string_view prefix = "/demo/pictures/banner-";
    constexpr std::string_view suffix = ".png";
    if (!path.starts_with(prefix) || !path.ends_with(suffix))
        return 0;
    // The length cannot go below zero: the prefix holds no '.', so prefix and suffix cannot
    // overlap in a path that has both. With nothing between them the digits are empty and the
    // parse fails.
    const std::string_view digits = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    int number = 0;
    // The end is compared as well, because from_chars stops quietly at the first other character:
    // "2x" would otherwise pass as 2.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return number >= 1 && number <= LumoDemoService::kBannerPictures ? number : 0;
}

} // namespace

LumoDemoService::LumoDemoService() = default;

// Covers an owner that never called stop(); after an earlier stop() the call returns at once.
LumoDemoService::~LumoDemoService() { stop(); }

bool LumoDemoService::start()
{
    // The handler captures nothing, so it does not depend on the members that start() and stop()
    // change.
    server_ = std::make_unique<net::HttpServer>([](const net::ServerRequest& request) {
        if (request.method != "GET")
            return net::ServerResponse::text(404, "not found");
        if (request.path == std::string("/") + kCoursesPath)
            return coursePage(request);
        if (request.path == std::string("/") + kNoticePagePath)
            return noticePage();
        if (request.path == std::string("/") + kSchedulePagePath)
            return schedulePage();
        // 0 means no such picture and falls through to the 404 below.
        if (const int number = bannerNumber(request.path))
            return bannerPicture(number);
        return net::ServerResponse::text(404, "not found");
    });
    // Port 0 lets the system choose a free port; the result carries the one it chose.
    const auto port = server_->start("127.0.0.1", 0);
    if (!port) {
        // stop() takes a set server_ as the sign of a running service, so a failed start must not
        // leave one behind.
        server_.reset();
        return false;
    }
    baseUrl_ = "http://127.0.0.1:" + std::to_string(*port) + "/";

    // The shipped configuration with the demo service as its server.
    auto& config = LumoConfig::sharedConfig();
    shipped_ = config.localConfig();
    // A fresh object is filled instead of changing the shipped one, because stop() puts that same
    // object back.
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

std::string LumoDemoService::bannerPictureUrl(int number) const
{
    // The name has to match the pattern that bannerNumber takes apart. The base is empty while the
    // service is stopped, so ask for addresses only while it runs.
    return baseUrl_ + "demo/pictures/banner-" + std::to_string(number) + ".png";
}
