#pragma once

// The fixture of the fault tests: a screen test, a way to play one fault on a route and to take it
// back for the retry, and the checks every road shares: one clear message (or none where the
// answer arrives whole), no spinner left, and the toasts gone before the retry. Only the time-out
// itself is played against the short idle time-out; every other fault, and every sound answer,
// comes under the client's own, so that a pause of a busy machine never passes for a time-out.
#include "tests/support/fakeservice/ServiceFaults.h"
#include "tests/ui/ScreenTest.h"

#include "app/common/LumoCommonMethod.h"

#include "platform/kit/overlays/AlertController.h"
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace faulttest {

using testsupport::ServiceFault;

// The test name of a fault parameter.
inline std::string faultName(const ::testing::TestParamInfo<ServiceFault>& info)
{
    return testsupport::nameOf(info.param);
}

// Over any screen fixture (a feature's own, or the plain one).
template <class Screens>
class FaultTestOver : public Screens {
protected:
    using Screens::advance;
    using Screens::service;

    void TearDown() override
    {
        service.setLogObserver({});
        kit::AlertController::dismissAll();
        net::Reachability::shared().useProbe();
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        Screens::TearDown();
    }

    // Answers the route with the fault in place of `good`; the time-out under the short idle limit.
    void playFault(ServiceFault fault, const std::string& method, const std::string& path, const testsupport::Reply& good)
    {
        if (fault == ServiceFault::PastTimeout)
            LumoNetworkRequest::networkManager().setTimeoutInterval(testsupport::kFaultTimeout);
        testsupport::play(service, method, path, fault, good);
    }

    // The route answers `good` again, the network is back and the time-out is the client's own.
    void takeFaultBack(const std::string& method, const std::string& path, const testsupport::Reply& good)
    {
        testsupport::restoreNetwork(service);
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        service.on(method, path, good);
    }

    // Runs until the road has met the fault, then settles. Rest does not wait for an answer the
    // service holds back on purpose, so the time-out and the network's loss are waited for by the
    // message the road ends in (the network core's, or the road's own in its place).
    void faultEnds(ServiceFault fault)
    {
        if (fault == ServiceFault::PastTimeout || fault == ServiceFault::NetworkGone) {
            EXPECT_TRUE(Screens::runUntil([] { return !shownTexts().empty(); }, 10)) << "the fault shows nothing";
        }
        kit::testing::settle();
    }

    // The distinct texts on screen now.
    static std::set<std::string> shownTexts()
    {
        const auto all = uitest::ScreenTest::messages();
        return {all.begin(), all.end()};
    }

    // After a fault: exactly one message shows (unless the answer arrived whole: then none need),
    // and no spinner is left. Returns the message for the report of what the user saw.
    static std::string expectOneClearMessage(ServiceFault fault)
    {
        return expectClearEnd(!testsupport::arrivesWhole(fault));
    }

    // No spinner left, and one message when the road `failed`.
    static std::string expectClearEnd(bool failed)
    {
        EXPECT_EQ(uitest::ScreenTest::spinners(), 0u) << "a spinner is left";
        const auto texts = shownTexts();
        if (failed) {
            EXPECT_EQ(texts.size(), 1u) << "one clear message: " << ::testing::PrintToString(texts);
        }
        return texts.empty() ? std::string() : *texts.begin();
    }

    // Lets the toasts of the fault end, so the retry's screen is clean.
    void letMessagesGo()
    {
        advance(LumoCommonMethod::kToastDuration + kit::ProgressHUD::kFadeDuration + 1);
        kit::testing::settle();
    }
};

using FaultTest = FaultTestOver<uitest::ScreenTest>;

} // namespace faulttest
