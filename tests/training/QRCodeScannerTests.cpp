// The QR scanners against the fake service: the recognition of scanned texts, both sign-in rules
// in the service's log, codes of other origins refused, the loading overlay and touch blocker,
// the error alert, a camera that is refused or missing, the scan window and its area of interest,
// and a bar code read like a QR code.
#include "tests/training/QRCodeTest.h"

#include "training/qr/LumoManageClassSignHistoryViewController.h"
#include "training/qr/LumoQRCodeClassSignInViewController.h"
#include "training/qr/LumoQRCodeHomeSignInViewController.h"
#include "training/qr/LumoQRCodeLoadingView.h"
#include "training/qr/LumoQRCodeWebViewController.h"
#include "training/qr/UIViewControllerQRCodeAnimation.h"
#include "ui/screens/LumoWebViewController.h"

#include "platform/devices/location/LocationSource.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"

#include <gmock/gmock.h>

namespace qrtest {
namespace driver = kit::testing;
namespace {

using Kind = LumoQRCodeSignInViewController::Recognition::Kind;
using Home = LumoQRCodeHomeSignInViewController;

// Drives a scanner from a scanned text, or a drawn picture of a code, to what the user ends up
// with: another screen, an alert or a short message. A test first registers the service's replies
// and sets the camera or position, then opens the scanner, because the scanner starts its camera
// on opening and a scan may send a request at once. Results are read from the top of the
// navigation stack, the alert and the service's log. A scan that sends a request needs a wait
// before its result is read.
class QRCodeScannerTest : public QRCodeTest {
protected:
    std::shared_ptr<Home> openHome()
    {
        auto scanner = std::make_shared<Home>();
        open(scanner);
        return scanner;
    }

    std::string top() const
    {
        const auto screen = navigation->topViewController();
        if (auto standIn = std::dynamic_pointer_cast<ClassStandIn>(screen))
            return standIn->name;
        auto* object = dynamic_cast<foundation::Object*>(screen.get());
        return object ? std::string(object->objectClass().name()) : std::string();
    }
};

TEST_F(QRCodeScannerTest, RecognitionFollowsTheRulesInOrder)
{
    struct Case {
        const char* text;
        Kind kind;
        const char* classId;
    };
    const Case cases[] = {
        {"http://h.test/s?lumo=1", Kind::NewRule, ""},
        {"http://h.test/s?lumo=1&a=2&b=3", Kind::NewRule, ""},
        {"http://h.test/s?lumo=2", Kind::QRCodeWebPage, ""},
        {"http://h.test/s?lumo=12", Kind::Ignored, ""},
        {"http://h.test/s?lumo=x", Kind::Ignored, ""},
        {"http://h.test/s?lumo=2&lumo=1", Kind::NewRule, ""},
        {"http://h.test/s?classId=5&lumo=1", Kind::NewRule, ""},
        {"http://h.test/s?classId=42&x=1", Kind::OldRuleHttp, "42"},
        {"http://h.test/s?classId=1&classId=77a", Kind::OldRuleHttp, "77"},
        {"http://h.test/s?classId=abc", Kind::OldRuleHttp, "0"},
        {"https://h.test/page", Kind::WebPage, ""},
        {"httpx:/nothing", Kind::Refused, ""},
        {"HTTP://h.test/s?lumo=1", Kind::Refused, ""},
        {"  http://h.test/s?lumo=1", Kind::Refused, ""},
        {R"({"objType":"CLASS_SIGN_IN","rqUrl":"http://h.test/s","otherParams":{"classId":"8"}})", Kind::Json, ""},
        {R"({"objType":["not text"]})", Kind::Refused, ""},
        {"{not json", Kind::Refused, ""},
        {"6901234567892", Kind::Refused, ""},
        {"", Kind::Refused, ""},
    };
    // The lumo value is matched whole, so 12 is neither 1 nor 2, and it goes before classId
    // wherever it stands in the query. A repeated classId takes its last value, of which the
    // leading digits count: 77a gives 77 and abc gives 0. The scheme is matched in lower case from
    // the first character, so capitals or leading spaces are refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto recognition = LumoQRCodeSignInViewController::recognizeQRCodeString(c.text);
        EXPECT_EQ(recognition.kind, c.kind);
        EXPECT_EQ(recognition.classId, c.classId);
        // A payload comes with the Json kind alone; code that handles another kind must not read
        // it.
        EXPECT_EQ(recognition.payload != nullptr, c.kind == Kind::Json);
    }
    // A number too long for 64 bits stops at the largest value instead of wrapping round.
    EXPECT_EQ(LumoQRCodeSignInViewController::leadingInteger("99999999999999999999999"), LLONG_MAX);
    EXPECT_EQ(LumoQRCodeSignInViewController::getQRCodeTypeForObjectType("CLASS_SIGN_IN"), 1u);
    EXPECT_EQ(LumoQRCodeSignInViewController::getQRCodeTypeForObjectType("JOIN_CLASS"), 2u);
    EXPECT_EQ(LumoQRCodeSignInViewController::getQRCodeTypeForObjectType(""), 0u);
}

TEST_F(QRCodeScannerTest, ScannedTextsOpenPagesOrTheErrorAlert)
{
    auto scanner = openHome();
    // The address is well formed but its lumo value has no meaning, so the scan is dropped
    // silently: no page and no alert, unlike a refused text.
    scanText(*scanner, "http://h.test/s?lumo=12");
    EXPECT_EQ(top(), "LumoQRCodeHomeSignInViewController") << "a code that leads nowhere";
    EXPECT_FALSE(driver::alert());

    scanText(*scanner, "https://h.test/page");
    EXPECT_EQ(top(), "LumoWebViewController");
    // Popping without animation brings the scanner back at once, and settling lets it restart its
    // session before that is checked.
    navigation->popViewController(false);
    driver::settle();
    EXPECT_TRUE(scanner->session()->isRunning()) << "back on the scanner, scanning resumes";

    scanText(*scanner, service.url("page?lumo=2"));
    EXPECT_EQ(top(), "LumoQRCodeWebViewController");
    navigation->popViewController(false);
    driver::settle();

    scanText(*scanner, "  http://h.test/s?lumo=1");
    ASSERT_TRUE(driver::alert());
    EXPECT_EQ(driver::alert()->title(), "签到提示");
    EXPECT_EQ(alertMessage(), LumoQRCodeSignInViewController::kDefaultMessage);
    EXPECT_EQ(driver::alert()->buttonTitle(0), "重新签到");
    EXPECT_EQ(driver::alert()->buttonTitle(1), "返回首页");
    // This covers the whole test: opening either kind of page and refusing a text all leave the
    // service's log empty.
    EXPECT_EQ(service.requests().size(), 0u);
}

TEST_F(QRCodeScannerTest, ACodeOfAnotherHostAskingForTheGameGetsNoSignature)
{
    auto scanner = openHome();
    const std::string code = "https://h.test/page?type=0&x=1";
    scanText(*scanner, code);
    const auto page = std::dynamic_pointer_cast<LumoWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    // Comparing the whole address catches anything added to it. The code has a query with type=0
    // already, so an appended parameter would show up here.
    EXPECT_EQ(page->urlString(), code) << "neither the user name nor the signature";
}

TEST_F(QRCodeScannerTest, RequestsCarryTheirTimeOutAndGoOnlyToTheServicesOrigin)
{
    const auto newRule = Home::makeNewRuleRequest(service.url("sign/new?lumo=1"));
    ASSERT_TRUE(newRule);
    EXPECT_EQ(newRule->timeout, 40);
    EXPECT_FALSE(newRule->headers.has("X-Access-Token")) << "the client's token hook alone adds it";

    // The old rule appends its parameters to whatever query the code has, so classId appears twice
    // when the code already names it. The position is written with six decimals and its comma
    // escaped: 31.23 and 121.47 become 31.230000%2C121.470000.
    const auto oldRule = Home::makeOldRuleRequest(service.url("sign/old?classId=4"), "4", "7", {31.23, 121.47});
    ASSERT_TRUE(oldRule);
    EXPECT_EQ(oldRule->timeout, net::Request::kDefaultTimeout);
    EXPECT_EQ(oldRule->url,
        service.url("sign/old?classId=4&classId=4&userId=7&location=31.230000%2C121.470000&address="));
    // Without a query the parameters start with a question mark. The class id is escaped, so its
    // space, ampersand and equals sign stay inside one value instead of starting a new parameter.
    // An empty position is sent as zeros.
    const auto noQuery = Home::makeOldRuleRequest(service.url("sign/old"), "4 &x=1", "7", {});
    ASSERT_TRUE(noQuery);
    EXPECT_EQ(noQuery->url, service.url("sign/old?classId=4%20%26x%3D1&userId=7&location=0.000000%2C0.000000&address="));

    // Both makers return null for another host, another scheme, an empty text, a text that is no
    // address and another port. Callers must check for null before sending.
    for (const std::string foreign : {"http://other.test/sign?lumo=1", "ftp://127.0.0.1/x", "", "not an address",
             "http://127.0.0.1:1/sign?lumo=1"}) {
        SCOPED_TRACE(foreign);
        EXPECT_FALSE(Home::makeNewRuleRequest(foreign));
        EXPECT_FALSE(Home::makeOldRuleRequest(foreign, "4", "7", {}));
    }
}

TEST_F(QRCodeScannerTest, NewRuleSignInSendsTheCodeWithTheTokenAndShowsTheResultHistory)
{
    service.on("GET", kNewRulePath, testsupport::Reply::json(signAnswer(true, "签到成功",
        Json{{"type", "CLASS_SIGN_IN"}, {"params", Json{{"classId", 42}}}})));
    // The history screen that follows a sign-in asks for its list itself, so that path needs an
    // answer too; an empty list is enough.
    service.on("GET", "classes/querySignedHistory", testsupport::Reply::json(classtest::listAnswer(Json::array())));
    auto scanner = openHome();
    scanText(*scanner, service.url("sign/new?lumo=1&code=abc"));
    waitForSignIn(kNewRulePath);

    const auto request = service.last(kNewRulePath);
    EXPECT_EQ(request.query, "lumo=1&code=abc");
    // The request was made without a token, as the maker's test shows, so the value seen here was
    // added on sending.
    EXPECT_EQ(request.headers.value("X-Access-Token"), kToken);
    EXPECT_EQ(request.param("userId"), "") << "the service knows the user by the token";
    EXPECT_THAT(messages(), ::testing::Contains("签到成功"));
    // The scanned code names no class. The 42 comes from the params of the service's answer, and
    // the scanner keeps it and hands it on to the history screen.
    EXPECT_EQ(scanner->classId.longLongValue(), 42);
    auto history = std::dynamic_pointer_cast<LumoManageClassSignHistoryViewController>(navigation->topViewController());
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->isPresent);
    EXPECT_EQ(history->classId.longLongValue(), 42);
    EXPECT_FALSE(scanner->navigationItem().rightBarButtonItems().empty()) << "签到历史";
}

TEST_F(QRCodeScannerTest, OldRuleSignInAddsClassUserAndPositionAndOtherOriginsAreRefused)
{
    service.on("GET", kOldRulePath, testsupport::Reply::json(signAnswer(true, "已签到")));
    service.on("GET", "classes/querySignedHistory", testsupport::Reply::json(classtest::listAnswer(Json::array())));
    auto scanner = openHome();
    // The position must arrive before the scan, since it is written into the request's query;
    // settling delivers it to the open scanner.
    devices::LocationSource::shared().injectLocation({{31.5, 121.25}});
    driver::settle();
    // The space inside the scanned text is dropped before the request is made, so "cl ass" reaches
    // the service as "class". The code's own classId stays in front of the added one.
    scanText(*scanner, service.url("sign/old?cl ass=1&classId=42"));
    waitForSignIn(kOldRulePath);
    const auto request = service.last(kOldRulePath);
    EXPECT_EQ(request.query, "class=1&classId=42&classId=42&userId=7&location=31.500000%2C121.250000&address=");
    EXPECT_EQ(request.headers.value("X-Access-Token"), kToken);
    auto history = std::dynamic_pointer_cast<LumoManageClassSignHistoryViewController>(navigation->topViewController());
    ASSERT_TRUE(history);
    // The answer carries no class this time. The history screen gets it from a model filled with
    // the class id of the scanned code.
    EXPECT_EQ(history->jsonModel->otherParams->classId.str(), "42");

    // Codes naming another origin: the default message, and nothing leaves.
    for (const std::string& code : {std::string("http://other.test/sign?lumo=1"), std::string("http://other.test/s?classId=3"),
             std::string(R"({"objType":"CLASS_SIGN_IN","rqUrl":"http://other.test/s","otherParams":{"classId":"3"}})"),
             std::string(R"({"objType":"CLASS_SIGN_IN","rqUrl":")") + service.url("sign/old") + R"(","otherParams":{}})"}) {
        // The fourth code does name the service's own address but has no class id, and it ends in
        // the same message with nothing sent.
        SCOPED_TRACE(code);
        auto again = openHome();
        // The sign-in above and its history list are in the log already, and opening the scanner
        // might add to it, so it is cleared just before the scan.
        service.clearLog();
        scanText(*again, code);
        EXPECT_EQ(alertMessage(), LumoQRCodeSignInViewController::kDefaultMessage);
        EXPECT_FALSE(driver::findTag(LumoQRCodeSignInViewController::kTouchBlockerTag));
        EXPECT_EQ(service.requests().size(), 0u);
        // An alert left open would answer the check of the next code in place of its own.
        kit::AlertController::dismissAll();
    }
}

TEST_F(QRCodeScannerTest, OverlayAndTouchBlockerLastUntilTheAnswerAndTheAlertRestartsOrLeaves)
{
    // The delay of 0.3 seconds keeps the request open long enough to inspect the overlay and the
    // blocker before the answer removes them.
    service.on("GET", kNewRulePath, testsupport::Reply::json(signAnswer(false, "")).after(0.3));
    // The scanner is pushed on top of a plain root screen so that the alert's second button has
    // somewhere to return to.
    auto root = std::make_shared<kit::ViewController>();
    navigation = present(root, kScreen);
    auto scanner = std::make_shared<Home>();
    navigation->pushViewController(scanner, false);
    driver::settle();
    scanText(*scanner, service.url("sign/new?lumo=1"));

    auto* overlay = dynamic_cast<LumoQRCodeLoadingView*>(scanner->boxView()->viewWithTag(LumoQRCodeSignInViewController::kLoadingTag));
    ASSERT_TRUE(overlay);
    // The overlay is centred in the 200 x 200 scan window: (200 - 100) / 2 = 50 and (200 - 35) / 2
    // = 82.5. The touch blocker lies in the key window instead and covers the whole screen.
    EXPECT_EQ(overlay->frame(), (kit::Rect{50, 82.5, 100, 35}));
    EXPECT_EQ(overlay->contentLabel()->text(), "请稍后...");
    auto* blocker = kit::Application::shared().keyWindow()->viewWithTag(LumoQRCodeSignInViewController::kTouchBlockerTag);
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->frame(), (kit::Rect{0, 0, 320, 480}));

    waitForSignIn(kNewRulePath);
    EXPECT_FALSE(scanner->boxView()->viewWithTag(LumoQRCodeSignInViewController::kLoadingTag));
    EXPECT_EQ(alertMessage(), LumoQRCodeSignInViewController::kDefaultMessage) << "an empty msg";
    EXPECT_FALSE(scanner->session()->isRunning());

    // Scanning stays stopped while the alert is up. Only this button starts the session and the
    // moving line again, which the second scan below depends on.
    ASSERT_TRUE(driver::pressAlertButton("重新签到"));
    driver::settle();
    EXPECT_TRUE(scanner->session()->isRunning());
    EXPECT_TRUE(scanner->scanLayer()->layer().animationForKey(UIViewControllerQRCodeAnimation::kAnimationKey));

    service.on("GET", kNewRulePath, testsupport::Reply::json(signAnswer(false, "二维码已过期")));
    scanText(*scanner, service.url("sign/new?lumo=1"));
    // The service counts both sign-ins, hence 2. Its log fills before the app has handled the
    // answer, so the alert is awaited separately.
    EXPECT_TRUE(service.waitForRequests(kNewRulePath, 2, 10));
    ASSERT_TRUE(settleUntil([] { return driver::alert() != nullptr; }));
    EXPECT_EQ(alertMessage(), "二维码已过期");
    ASSERT_TRUE(driver::pressAlertButton("返回首页"));
    driver::settle();
    advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(QRCodeScannerTest, ARefusedMissingOrUnopenableCameraShowsTheMessageAndNeverRuns)
{
    struct Case {
        const char* name;
        bool available;
        devices::AuthorizationStatus status;
        bool inputFails;
    };
    const Case cases[] = {
        {"denied", true, devices::AuthorizationStatus::Denied, false},
        {"restricted", true, devices::AuthorizationStatus::Restricted, false},
        {"no camera", false, devices::AuthorizationStatus::Authorized, false},
        {"input cannot be made", true, devices::AuthorizationStatus::Authorized, true},
        {"asked and refused", true, devices::AuthorizationStatus::NotDetermined, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The devices are reset first so that nothing is left from the case before, and set up
        // before the scanner opens because it looks at the camera then. The refusing answer
        // matters to the last case, where the user has yet to be asked.
        devices::resetAll();
        devices::Camera::shared().setAvailable(c.available);
        devices::Camera::shared().setAuthorizationStatus(c.status);
        devices::Camera::shared().setRequestAnswer(devices::AuthorizationStatus::Denied);
        devices::CaptureSource::shared().setInputFails(c.inputFails);
        auto scanner = openHome();
        EXPECT_THAT(messages(), ::testing::Contains(LumoQRCodeSignInViewController::kNoCameraMessage));
        EXPECT_FALSE(scanner->session());
        EXPECT_FALSE(scanner->isCreateQRCodeCamera());
        // The moving line runs even without a camera, so it is no sign that scanning works; the
        // missing session is. The spinner must be gone as well, or the screen would seem to be
        // still starting.
        EXPECT_TRUE(scanner->scanLayer()->layer().animationForKey(UIViewControllerQRCodeAnimation::kAnimationKey));
        EXPECT_FALSE(scanner->boxView()->viewWithTag(LumoQRCodeSignInViewController::kSpinnerTag));
        // Waits until the message has run its time, so that the next case cannot pass on this
        // one's text.
        advance(LumoQRCodeSignInViewController::kNoCameraSeconds + 1);
    }
}

TEST_F(QRCodeScannerTest, TheWindowSitsAt60By140AndBoundsTheAreaOfInterest)
{
    devices::Camera::shared().setAuthorizationStatus(devices::AuthorizationStatus::NotDetermined);
    auto scanner = openHome();
    EXPECT_EQ(scanner->boxRect(), (kit::Rect{60, 140, 200, 200}));
    EXPECT_EQ(scanner->contentLabel()->text(), "扫描二维码进行班级签到");
    EXPECT_DOUBLE_EQ(scanner->contentLabel()->frame().origin.y, 400);
    EXPECT_DOUBLE_EQ(scanner->contentLabel()->frame().origin.x, (320 - scanner->contentLabel()->frame().width()) / 2);
    EXPECT_EQ(scanner->title(), "扫描签到");
    ASSERT_TRUE(scanner->session()) << "never asked counts as usable";
    EXPECT_TRUE(scanner->session()->isRunning());
    EXPECT_EQ(scanner->session()->sessionPreset(), devices::CaptureSession::kPresetHigh);
    EXPECT_THAT(scanner->output()->metadataObjectTypes(),
        ::testing::ElementsAre(devices::MetadataObjectType::kQRCode, devices::MetadataObjectType::kEAN13Code,
            devices::MetadataObjectType::kEAN8Code, devices::MetadataObjectType::kCode128Code));
    // Against the view's frame when the camera starts: the whole screen.
    const kit::Rect area = scanner->output()->rectOfInterest();
    // The area is given in fractions of the picture, which lies on its side: x and width come from
    // the screen's height, y and height from its width, with y counted from the right edge. For
    // the window at 60, 140 that makes 140 / 480 and (320 - 200 - 60) / 320 = 0.1875.
    EXPECT_DOUBLE_EQ(area.x(), 140 / 480.0);
    EXPECT_DOUBLE_EQ(area.y(), (320 - 200 - 60) / 320.0);
    EXPECT_DOUBLE_EQ(area.width(), 200 / 480.0);
    EXPECT_DOUBLE_EQ(area.height(), 200 / 320.0);
    // The preview is the rearmost view; anywhere else it would cover the window and its text.
    EXPECT_EQ(scanner->view()->subviews().front(), scanner->previewLayer());
    const auto* line = scanner->scanLayer()->layer().animationForKey(UIViewControllerQRCodeAnimation::kAnimationKey);
    ASSERT_TRUE(line);
    // The line travels the 200 points of the window in 2 seconds. With 10240 passes it lasts 20480
    // seconds, over five hours, so in practice it ends when the scanner removes it.
    EXPECT_EQ(line->toValue, 200);
    EXPECT_EQ(line->duration, 2);
    EXPECT_EQ(line->repeatCount, 10240);
    EXPECT_FALSE(line->removedOnCompletion);

    // A code just outside the window is not read; one inside it is.
    auto outside = inWindow(*scanner);
    // Both pictures hold the same text, so position alone decides. That text leads nowhere, which
    // leaves the scanner on top with its state readable after the hit.
    outside.centreY = 20;
    showCamera(testcodes::qrPicture("http://h.test/s?lumo=12", outside));
    EXPECT_TRUE(scanner->session()->isRunning());
    EXPECT_EQ(scanner->qrCodeString(), "");
    showCamera(testcodes::qrPicture("http://h.test/s?lumo=12", inWindow(*scanner)));
    EXPECT_EQ(scanner->qrCodeString(), "http://h.test/s?lumo=12");
    EXPECT_FALSE(scanner->session()->isRunning());
    EXPECT_FALSE(scanner->scanLayer()->layer().animationForKey(UIViewControllerQRCodeAnimation::kAnimationKey));
}

TEST_F(QRCodeScannerTest, AnEan13CodeIsReadLikeAQrCode)
{
    auto scanner = openHome();
    // The picture is made from twelve digits and the reader returns thirteen. The last is the
    // check digit: 26 + 3 x 34 = 128, and 2 more reach 130. A bare number is no address or JSON,
    // so the default message follows.
    showCamera(testcodes::ean13Picture("690123456789", inWindow(*scanner, 2)));
    EXPECT_EQ(scanner->qrCodeString(), "6901234567892");
    EXPECT_FALSE(scanner->session()->isRunning());
    EXPECT_EQ(alertMessage(), LumoQRCodeSignInViewController::kDefaultMessage);
}

TEST_F(QRCodeScannerTest, AJoinCodeOpensTheJoinedIntroduction)
{
    // The scanned code looks like any new-rule sign-in; the type in the answer is what leads to
    // the introduction instead of the history.
    service.on("GET", kNewRulePath, testsupport::Reply::json(signAnswer(true, "加入成功",
        Json{{"type", "JOIN_CLASS"}, {"params", Json{{"classId", 55}, {"joinStatus", 1}}}})));
    auto scanner = openHome();
    scanText(*scanner, service.url("sign/new?lumo=1"));
    waitForSignIn(kNewRulePath);
    auto introduction = std::dynamic_pointer_cast<ClassStandIn>(navigation->topViewController());
    ASSERT_TRUE(introduction);
    EXPECT_EQ(introduction->name, "LumoManageClassInfoViewController");
    // The arguments are compared whole, so the joinStatus of the answer must not be passed on.
    EXPECT_EQ(introduction->arguments, (Json{{"classId", 55}, {"isJoinedSuccess", true}}));
}

TEST_F(QRCodeScannerTest, TheClassScannerSignsInToItsOwnClassOnly)
{
    service.on("GET", kOldRulePath, testsupport::Reply::json(signAnswer(true, "签到成功")));
    service.on("GET", "classes/querySignedHistory", testsupport::Reply::json(classtest::listAnswer(Json::array())));
    auto payload = [this](const char* classId) {
        return std::string(R"({"objType":"CLASS_SIGN_IN","rqUrl":")") + service.url("sign/old")
            + R"(","otherParams":{"classId":")" + classId + R"("}})";
    };
    auto made = LumoScreenMakers::makeScreen("LumoQRCodeClassSignInViewController", Json{{"classId", 42}, {"isIBeacon", false}});
    auto scanner = std::dynamic_pointer_cast<LumoQRCodeClassSignInViewController>(made);
    ASSERT_TRUE(scanner);
    open(scanner);
    ASSERT_FALSE(scanner->navigationItem().rightBarButtonItems().empty());

    // The class id is checked before anything is sent: 43 is not the scanner's own 42, so the log
    // stays empty.
    scanText(*scanner, payload("43"));
    EXPECT_EQ(alertMessage(), LumoQRCodeSignInViewController::kDefaultMessage);
    EXPECT_EQ(service.requests().size(), 0u);
    // The refusal stopped the scanner, and it has to be restarted before the next code can be
    // read.
    ASSERT_TRUE(driver::pressAlertButton("重新签到"));

    scanText(*scanner, payload("42"));
    waitForSignIn(kOldRulePath);
    EXPECT_EQ(service.last(kOldRulePath).param("classId"), "42");
    auto history = std::dynamic_pointer_cast<LumoManageClassSignHistoryViewController>(navigation->topViewController());
    ASSERT_TRUE(history);
    EXPECT_FALSE(history->isPresent);
    EXPECT_EQ(history->backType, 1u);

    // From the bar item: back type 2, or 1 when the detail came from a beacon sign-in.
    for (const bool beacon : {false, true}) {
        // The history already on top has back type 1, the first pass expects 2 and the second 1
        // again, so a tap that opened nothing would fail on the older screen's value.
        scanner->isIBeacon = beacon;
        auto button = std::make_shared<kit::Button>();
        scanner->clickBarButtonItem(*button, LumoQRCodeClassSignInViewController::kHistoryItemType);
        driver::settle();
        auto fromItem = std::dynamic_pointer_cast<LumoManageClassSignHistoryViewController>(navigation->topViewController());
        ASSERT_TRUE(fromItem);
        EXPECT_EQ(fromItem->backType, beacon ? 1u : 2u);
        EXPECT_EQ(fromItem->classId.longLongValue(), 42);
    }
}

} // namespace
} // namespace qrtest
