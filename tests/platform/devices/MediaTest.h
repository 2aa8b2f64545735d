#pragma once

// The fixture of the players' tests: the media made at build time (a 5 s tone, a 5 s clip at
// 10 frames a second whose frames show their numbers, bytes that are not media), the same
// folder served over HTTP on loopback, and a recorder of notifications by name.
#include "tests/platform/devices/DevicesTest.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/net/FileServer.h"

#include <memory>
#include <string>
#include <vector>

namespace devicestest {

class MediaTest : public DevicesTest {
protected:
    static constexpr double kToneSeconds = 5;
    static constexpr double kClipSeconds = 5;
    static constexpr int kClipFramesPerSecond = 10;

    static std::string media(const std::string& name) { return std::string(LUMO_MEDIA_DIR) + "/" + name; }
    static std::string tone() { return media("tone.m4a"); }
    static std::string clip() { return media("clip.mp4"); }
    static std::string notMedia() { return media("not-media.m4a"); }

public:
    // The address of a file of the media folder on a loopback server.
    std::string served(const std::string& name)
    {
        if (!server_) {
            server_ = std::make_unique<net::FileServer>(LUMO_MEDIA_DIR);
            const auto port = server_->start("127.0.0.1", 0);
            EXPECT_TRUE(port.has_value());
        }
        return "http://127.0.0.1:" + std::to_string(server_->port()) + "/" + name;
    }

protected:
    void TearDown() override
    {
        if (server_)
            server_->stop();
        DevicesTest::TearDown();
    }

    // Notifications of the given names, in order of posting.
    struct Recorder {
        std::vector<std::string> names;
        std::vector<foundation::Notification> all;
        std::vector<foundation::NotificationCenter::Token> tokens;

        explicit Recorder(const std::vector<std::string>& watched)
        {
            for (const auto& name : watched)
                tokens.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
                    name, [this](const foundation::Notification& n) {
                        names.push_back(n.name);
                        all.push_back(n);
                    }));
        }
        ~Recorder()
        {
            for (const auto token : tokens)
                foundation::NotificationCenter::defaultCenter().removeObserver(token);
        }
        void clear()
        {
            names.clear();
            all.clear();
        }
    };

private:
    std::unique_ptr<net::FileServer> server_;
};

} // namespace devicestest
