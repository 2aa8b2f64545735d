#pragma once

// The demo's learning service: a small HTTP server on 127.0.0.1 (a free port) that answers the
// demo screens' requests in the service's envelope. While it runs, the client's server address
// points at it; stopping it puts the shipped configuration back.
//
// Routes: GET demo/courses?page=N answers page N of the demo course list (kPageSize rows on
// each of the first kPages pages, then an empty page); GET demo/pages/notice and
// demo/pages/schedule are two web pages, the first linking to the second ("培训安排");
// GET demo/pictures/banner-N.png (N from 1 to kBannerPictures) are the banner's pictures.
#include "app/LumoLocalConfig.h"

#include <memory>
#include <string>

namespace net {
class HttpServer;
}

class LumoDemoService {
public:
    static constexpr int kPageSize = 12;
    static constexpr int kPages = 2;
    static constexpr const char* kCoursesPath = "demo/courses";
    static constexpr const char* kNoticePagePath = "demo/pages/notice";
    static constexpr const char* kSchedulePagePath = "demo/pages/schedule";
    static constexpr int kBannerPictures = 3;

    // The address of banner picture N (1-based).
    std::string bannerPictureUrl(int number) const;

    LumoDemoService();
    ~LumoDemoService();
    LumoDemoService(const LumoDemoService&) = delete;
    LumoDemoService& operator=(const LumoDemoService&) = delete;

    // Starts listening and points the client at the service; false when no port could be had.
    bool start();
    void stop();
    // The service's base address ("http://127.0.0.1:PORT/"); empty when not running.
    const std::string& baseUrl() const { return baseUrl_; }

private:
    std::unique_ptr<net::HttpServer> server_;
    std::shared_ptr<LumoLocalConfig> shipped_;
    std::string baseUrl_;
};
