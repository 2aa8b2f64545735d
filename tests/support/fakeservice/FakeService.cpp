/*
 * Maps the test's options onto the scripted service and starts listening inside the constructor,
 * so an object that exists already answers on 127.0.0.1. The certificate is chosen before the base
 * class is built, because the base needs it for its HTTPS identity; it is moved into the member
 * afterwards.
 */
#include "tests/support/fakeservice/FakeService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace testsupport {
namespace {

net::testing::ScriptedService::Options scriptedOptions(const FakeService::Options& options, const TestCertificate& certificate)
{
    net::testing::ScriptedService::Options scripted;
    if (options.https)
        scripted.identity = net::HttpServer::Identity{certificate.certificatePem, certificate.privateKeyPem};
    scripted.keepAlive = options.keepAlive;
    return scripted;
}

} // namespace

FakeService::FakeService() : FakeService(Options{}) {}

FakeService::FakeService(Options options)
    : FakeService(options, options.certificate ? *options.certificate : TestCertificate::make({"127.0.0.1", "localhost"}))
{
}

FakeService::FakeService(Options options, TestCertificate certificate)
    : ScriptedService(scriptedOptions(options, certificate)), certificate_(std::move(certificate))
{
    // Port 0 lets the system pick a free port.
    std::string error;
    if (!start("127.0.0.1", 0, &error))
        throw std::runtime_error("the fake service cannot start: " + error);
}

RecordedRequest FakeService::last(std::string_view path) const
{
    auto found = lastRequest(path);
    // The failure is non-fatal, so the test continues with an empty request.
    if (!found) {
        ADD_FAILURE() << "no request to \"" << path << "\"";
        return {};
    }
    return std::move(*found);
}

} // namespace testsupport
