/*
 * Runs the embedded HTTP server on a free local port and checks what it serves, then checks the
 * addresses it reports for the device. The fixture lays out readable, protected and outside files
 * before each test, and the serving tests build their URLs from the port and secret of the running
 * server, so a start has to come before any fetch. Signals and HTTP callbacks are turned into
 * plain return values by small helpers. The address tests replace the interface list shared by the
 * whole process, which is put back after each test.
 */
#include "api/LumoEmbeddedServerManager.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/net/Client.h"
#include "platform/net/InterfaceAddresses.h"
#include "tests/support/AppTest.h"

#include <fstream>

namespace fs = std::filesystem;
using net::InterfaceAddress;

namespace {

constexpr auto kIPv4 = InterfaceAddress::Family::IPv4;
constexpr auto kIPv6 = InterfaceAddress::Family::IPv6;

class EmbeddedServerTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The folders are asked for only after the base set-up has run. Lesson text is the one
        // body that may be served; the other files hold marker words that the tests search for in
        // every answer.
        const fs::path library = foundation::AppFolders::library();
        fs::create_directories(library / "Caches/course");
        std::ofstream(library / "Caches/course/lesson.txt") << "lesson text";
        // An ofstream creates a file but no folder, so the preferences folder has to exist by now.
        // The course file below carries the same "session key" marker, and one search finds a leak
        // of either.
        std::ofstream(foundation::AppFolders::preferences() / "settings.plist") << "session key";
        fs::create_directories(library / "Download/1_7/6/files");
        std::ofstream(library / "Download/1_7/6/files/course.txt") << "session key of a course";
        std::ofstream(foundation::AppFolders::home() / "outside.txt") << "outside";
        // The link gives the preferences a second name inside the library, with neither dots nor
        // "Preferences" in the path, so a check of the path text alone would let it through.
        fs::create_symlink(foundation::AppFolders::preferences(), library / "prefs-link");
    }

    void TearDown() override
    {
        // The list set by a test is static state and would otherwise reach the tests that run
        // later.
        net::InterfaceAddresses::useSystem();
        AppTest::TearDown();
    }

    // Starts on a free port; the listening port, 0 when the start failed.
    static int start(LumoEmbeddedServerManager& manager)
    {
        manager.setPort(0);
        // The returned signal is dropped: the call itself starts the server, without a subscriber.
        manager.signal_startEmbeddedServer();
        return manager.httpServer() ? manager.httpServer()->port() : 0;
    }

    // Makes the asynchronous client synchronous: sends, then runs the loop until the callback has
    // stored an answer. On a timeout the test is marked failed and an empty response comes back.
    net::Response fetch(const std::string& url, const std::string& method = "GET")
    {
        auto request = net::Request::get(url);
        request.method = method;
        std::optional<net::Response> answer;
        net::Client::shared().send(std::move(request), [&](const net::Response& response) { answer = response; });
        // EXPECT rather than ASSERT, which can only be used in functions returning void.
        EXPECT_TRUE(runUntil([&] { return answer.has_value(); }, 10)) << "no completion";
        return answer.value_or(net::Response());
    }

    // What one subscription sent: values, and whether it completed.
    static std::pair<std::vector<std::string>, bool> collect(const LumoEmbeddedServerManager::AddressSignal& signal)
    {
        std::vector<std::string> values;
        bool completed = false;
        // The result is read right after subscribing, so this suits only signals that send during
        // the call. The error handler is left empty; an error shows as a missing completion.
        signal.subscribe([&](const std::string& value) { values.push_back(value); }, {}, [&] { completed = true; });
        return {values, completed};
    }
};

TEST_F(EmbeddedServerTest, ServesTheLibraryReadOnlyUnderItsSecretButNeverPreferencesCoursesNorOutside)
{
    LumoEmbeddedServerManager manager;
    EXPECT_EQ(manager.port(), LumoEmbeddedServerManager::kDefaultPort);
    EXPECT_EQ(manager.listenAddress(), "127.0.0.1");
    EXPECT_EQ(manager.httpServer(), nullptr);

    const int port = start(manager);
    // The checks that everything below depends on are ASSERTs, because the server pointer is
    // dereferenced from here on.
    ASSERT_GT(port, 0);
    ASSERT_NE(manager.httpServer(), nullptr);
    EXPECT_EQ(manager.httpServer()->port(), port);
    EXPECT_EQ(manager.serviceType(), "_http._tcp.");

    const std::string secret = manager.httpServer()->secret();
    ASSERT_EQ(secret.size(), 32u);
    const std::string origin = "http://127.0.0.1:" + std::to_string(port) + "/";
    // The paths below include a wrong secret of the same 32 characters, which fails by content and
    // not by length, the right secret with no slash after it, and the secret alone. All get the
    // 404 of a missing file.
    const std::string base = origin + secret + "/";
    // Without the secret, or with another one, nothing is found.
    for (const std::string& path : {std::string("Caches/course/lesson.txt"),
             std::string("0123456789abcdef0123456789abcdef/Caches/course/lesson.txt"), secret + "Caches/course/lesson.txt",
             secret})
        EXPECT_EQ(fetch(origin + path).status, 404) << path;
    LumoEmbeddedServerManager other;
    ASSERT_GT(start(other), 0);
    EXPECT_NE(other.httpServer()->secret(), secret) << "each start makes its own";

    struct Case {
        std::string method, path;
        int status;
    };
    // The dots are percent-encoded, so the server has to judge the decoded path:
    // "Caches/%2e%2e/%2e%2e/outside.txt" goes down one folder and up two, ending above the
    // library. A missing file in Preferences gives 403, not 404, so the answer does not tell which
    // preferences exist.
    const Case cases[] = {
        {"GET", "Caches/course/lesson.txt", 200},
        {"HEAD", "Caches/course/lesson.txt", 200},
        {"GET", "Caches/none.txt", 404},
        {"PUT", "Caches/course/lesson.txt", 405},
        {"GET", "%2E%2E/outside.txt", 403},
        {"GET", "Caches/%2e%2e/%2e%2e/outside.txt", 403},
        {"GET", "Preferences/settings.plist", 403},
        {"GET", "Preferences/", 403},
        {"GET", "Caches/%2e%2e/Preferences/settings.plist", 403},
        {"GET", "prefs-link/settings.plist", 403},
        {"GET", "Preferences/none.plist", 403},
        {"GET", "Download/1_7/6/files/course.txt", 403},
        {"GET", "Caches/%2e%2e/Download/1_7/", 403},
    };
    for (const auto& [method, path, status] : cases) {
        const auto response = fetch(base + path, method);
        EXPECT_EQ(response.status, status) << method << " " << path;
        if (status == 200 && method == "GET") {
            EXPECT_EQ(response.body, "lesson text");
        }
        // Error bodies are searched too, so a refusal page that quoted "outside.txt" would also
        // fail.
        EXPECT_EQ(response.body.find("session key"), std::string::npos) << path;
        EXPECT_EQ(response.body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(EmbeddedServerTest, StartReachesTheSubjectOnceAndStopEndsServing)
{
    LumoEmbeddedServerManager manager;
    manager.setPort(0);
    // The signal is kept because subscribing to it again behaves differently with and without a
    // server.
    auto signal = manager.signal_startEmbeddedServer();
    ASSERT_NE(manager.subject(), nullptr);
    ASSERT_NE(manager.httpServer(), nullptr);
    const int port = manager.httpServer()->port();
    ASSERT_GT(port, 0);
    const std::string url =
        "http://127.0.0.1:" + std::to_string(port) + "/" + manager.httpServer()->secret() + "/Caches/course/lesson.txt";
    EXPECT_EQ(fetch(url).status, 200);

    // A second subscription while the server exists sends nothing and starts nothing.
    int sends = 0;
    bool completed = false;
    // Values and errors both raise the count, so 0 rules out either.
    signal.subscribe([&](std::uint16_t) { ++sends; }, [&](const net::Error&) { ++sends; }, [&] { completed = true; });
    EXPECT_EQ(sends, 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(manager.httpServer()->port(), port);

    manager.stop();
    EXPECT_EQ(manager.httpServer(), nullptr);
    // Nothing listens on the old port now, so the request fails before any HTTP status exists:
    // status 0 with an error.
    const auto after = fetch(url);
    EXPECT_EQ(after.status, 0);
    EXPECT_TRUE(after.error);

    // With the server gone, a subscription starts a new one and sends its port.
    std::optional<std::uint16_t> sent;
    signal.subscribe([&](std::uint16_t value) { sent = value; }, {}, [&] { completed = true; });
    ASSERT_TRUE(sent);
    EXPECT_TRUE(completed);
    ASSERT_NE(manager.httpServer(), nullptr);
    // Compared with the new server and not the old port, since port 0 lets the system pick
    // another. The secret is read again for the same reason.
    EXPECT_EQ(manager.httpServer()->port(), *sent);
    const std::string secret = manager.httpServer()->secret();
    EXPECT_EQ(fetch("http://127.0.0.1:" + std::to_string(*sent) + "/" + secret + "/Caches/course/lesson.txt").body,
        "lesson text");
}

TEST_F(EmbeddedServerTest, PortInUseSendsTheStartError)
{
    // Has to stay alive to the end of the test, as it holds the port.
    LumoEmbeddedServerManager first;
    const int port = start(first);
    ASSERT_GT(port, 0);

    LumoEmbeddedServerManager second;
    second.setPort(static_cast<std::uint16_t>(port));
    second.signal_startEmbeddedServer();
    // A failed start leaves the server object in place, so only isRunning tells whether it
    // listens.
    ASSERT_NE(second.httpServer(), nullptr);
    EXPECT_FALSE(second.httpServer()->isRunning());
    // The subject ended with the error and tells it to a later subscriber.
    std::optional<net::Error> error;
    // Subscribes to the subject, because the start signal sends nothing while a server object
    // exists.
    second.subject()->signal().subscribe(
        [](std::uint16_t) { ADD_FAILURE() << "started on a port in use"; }, [&](const net::Error& e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_TRUE(*error);
    EXPECT_FALSE(error->message.empty());
}

TEST_F(EmbeddedServerTest, AddressFollowsTheInterfacePreference)
{
    struct Case {
        const char* name;
        std::vector<InterfaceAddress> list;
        std::string ipv4First, ipv6First;
    };
    const Case cases[] = {
        {"Wi-Fi IPv4 only", {{"en0", kIPv4, true, "192.168.1.20"}}, "192.168.1.20", "192.168.1.20"},
        {"Wi-Fi both", {{"en0", kIPv4, true, "192.168.1.20"}, {"en0", kIPv6, true, "fe80::20"}}, "192.168.1.20",
            "fe80::20"},
        {"tunnel before Wi-Fi before mobile",
            {{"pdp_ip0", kIPv4, true, "10.9.0.1"}, {"en0", kIPv4, true, "192.168.1.20"},
                {"utun0", kIPv6, true, "fd00::5"}},
            "fd00::5", "fd00::5"},
        {"mobile only", {{"pdp_ip0", kIPv6, true, "2001:db8::7"}}, "2001:db8::7", "2001:db8::7"},
        {"later address of a family wins",
            {{"en0", kIPv4, true, "192.168.1.20"}, {"en0", kIPv4, true, "192.168.1.21"}}, "192.168.1.21",
            "192.168.1.21"},
        {"interface down", {{"en0", kIPv4, false, "192.168.1.20"}}, "0.0.0.0", "0.0.0.0"},
        {"other interfaces only", {{"eth0", kIPv4, true, "172.16.0.2"}}, "0.0.0.0", "0.0.0.0"},
        {"no interface", {}, "0.0.0.0", "0.0.0.0"},
    };
    // Never started: the address lookup needs no server, and one manager sees each new list.
    const LumoEmbeddedServerManager manager;
    for (const auto& [name, list, ipv4First, ipv6First] : cases) {
        net::InterfaceAddresses::use(list);
        using Sent = std::pair<std::vector<std::string>, bool>;
        EXPECT_EQ(collect(manager.getIPAddress(true)), Sent({ipv4First}, true)) << name;
        EXPECT_EQ(collect(manager.getIPAddress(false)), Sent({ipv6First}, true)) << name;
        EXPECT_EQ(collect(manager.signal_getNetIPAddress()), Sent({ipv4First}, true)) << name;
    }

    // With every interface down there is no map at all, rather than an empty one. Otherwise the
    // keys join interface and family, as in "en0/ipv4".
    net::InterfaceAddresses::use({{"en0", kIPv4, false, "192.168.1.20"}});
    EXPECT_FALSE(LumoEmbeddedServerManager::getIPAddresses());
    net::InterfaceAddresses::use({{"en0", kIPv4, true, "192.168.1.20"}, {"utun0", kIPv6, true, "fd00::5"}});
    const std::map<std::string, std::string> expected = {{"en0/ipv4", "192.168.1.20"}, {"utun0/ipv6", "fd00::5"}};
    EXPECT_EQ(LumoEmbeddedServerManager::getIPAddresses(), expected);
}

TEST_F(EmbeddedServerTest, ServerUrlJoinsTheDeviceAddressAndTheListeningPort)
{
    LumoEmbeddedServerManager manager;
    net::InterfaceAddresses::use({{"en0", kIPv4, true, "192.168.1.20"}});
    using Sent = std::pair<std::vector<std::string>, bool>;
    EXPECT_EQ(collect(manager.signal_getServerURL()), Sent({}, true)) << "no server yet";

    const int port = start(manager);
    ASSERT_GT(port, 0);
    const std::string path = ":" + std::to_string(port) + "/" + manager.httpServer()->secret() + "/";
    EXPECT_EQ(collect(manager.signal_getServerURL()), Sent({"http://192.168.1.20" + path}, true));
    // The running server is kept while the address changes, so the URL is built anew for each
    // request. An IPv6 host goes in brackets, or its colons would run into the port.
    net::InterfaceAddresses::use({{"en0", kIPv6, true, "fe80::20"}});
    EXPECT_EQ(collect(manager.signal_getServerURL()), Sent({"http://[fe80::20]" + path}, true));
    manager.stop();
    EXPECT_EQ(collect(manager.signal_getServerURL()), Sent({}, true));
}

} // namespace
