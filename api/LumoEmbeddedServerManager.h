#pragma once

// A small HTTP server inside the application that serves the user's library folder, and the
// device's own network address for such a server. No code of the application starts it: only a
// caller of shareInstance() (which starts it) or of signal_startEmbeddedServer() does, and once
// started it runs until stop() or the end of the process.
//
// What it guarantees:
// - It serves the library folder read-only (GET and HEAD; anything else is 405), only under a
//   random path secret made at each start: "/{secret}/..." names a file of the folder, any other
//   path is 404. signal_getServerURL gives the address with the secret.
// - It never serves the Preferences folder under it (the settings store, the session key) nor
//   the downloaded-course store (Library/Download): any path that resolves into them is refused
//   with 403, links included.
// - Any path that leaves the library folder (".." segments, links pointing outside) is refused
//   with 403.
// - It listens on the loopback address unless listenAddress was set to another before the start;
//   the port is 1111 unless set (0 takes a free port).
// - Its service type "_http._tcp." is kept for callers to read; it is not announced on the
//   network.
// - A second start while a server exists does nothing and sends nothing.
//
// Thread: the main thread (the signals belong to it); the server answers on threads of its own.
#include "platform/foundation/loop/Signal.h"
#include "platform/net/Error.h"
#include "platform/net/FileServer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class LumoEmbeddedServerManager {
public:
    using StartSignal = foundation::Signal<std::uint16_t, net::Error>;
    using StartSubject = foundation::Subject<std::uint16_t, net::Error>;
    using AddressSignal = foundation::Signal<std::string>;

    static constexpr std::uint16_t kDefaultPort = 1111;
    static constexpr const char* kServiceType = "_http._tcp.";
    static constexpr const char* kLoopbackAddress = "127.0.0.1";
    // The address reported when the device has none.
    static constexpr const char* kNoAddress = "0.0.0.0";
    // The folder of the downloaded-course store under the library.
    static constexpr const char* kCourseStoreFolderName = "Download";

    // The shared instance, made on the first call, which starts its server.
    static LumoEmbeddedServerManager& shareInstance();

    // A manager that has not started; signal_startEmbeddedServer() starts it.
    LumoEmbeddedServerManager() = default;
    ~LumoEmbeddedServerManager();
    LumoEmbeddedServerManager(const LumoEmbeddedServerManager&) = delete;
    LumoEmbeddedServerManager& operator=(const LumoEmbeddedServerManager&) = delete;

    // Settings, read at the start.
    void setListenAddress(std::string address) { listenAddress_ = std::move(address); }
    const std::string& listenAddress() const { return listenAddress_; }
    void setPort(std::uint16_t port) { port_ = port; }
    std::uint16_t port() const { return port_; }

    // A signal whose subscription starts the server (when there is none yet) and sends the
    // listening port, or the start error, then completes. The new subject() receives the outcome.
    StartSignal signal_startEmbeddedServer();
    // Ends serving; the requests in progress finish first. A later start makes a new server.
    void stop();

    // Null before the first start.
    const net::FileServer* httpServer() const { return httpServer_.get(); }
    const std::shared_ptr<StartSubject>& subject() const { return subject_; }
    const std::string& serviceType() const { return serviceType_; }

    // The first address that getIPAddress(true) yields, then completion.
    AddressSignal signal_getNetIPAddress() const;
    // One address text, then completion: the tunnel interface first, then Wi-Fi, then the mobile
    // network, each in the preferred family first; "0.0.0.0" when none of them has one.
    AddressSignal getIPAddress(bool preferIPv4) const;
    // "http://<address>:<port>/<secret>/" of the running server with the address of getIPAddress(true);
    // completes without a value while no server runs.
    AddressSignal signal_getServerURL() const;
    // "<interface>/ipv4" or "<interface>/ipv6" to the address of every interface that is up;
    // the last address of an interface and family wins. Absent when there is none.
    static std::optional<std::map<std::string, std::string>> getIPAddresses();

private:
    std::string listenAddress_ = kLoopbackAddress;
    std::uint16_t port_ = kDefaultPort;
    std::string serviceType_;
    std::unique_ptr<net::FileServer> httpServer_;
    std::shared_ptr<StartSubject> subject_;
};
