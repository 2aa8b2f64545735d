// The enterprise ID page: its input filter and checks, the delayed first-page request, the
// stored code going straight on, and the theme repaint.
#include "login/LumoBaseLoginSegmentedPageViewController.h"
#include "login/LumoEnterpriseVerifyViewController.h"
#include "login/LumoRegisterViewController.h"
#include "tests/login/LoginTest.h"

#include "app/common/LumoScreenMakers.h"
#include "app/local/LumoLocalCacheConfig.h"

#include "platform/foundation/loop/NotificationCenter.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::Contains;

constexpr const char* kFirstPagePath = "newSvcconf/firstPage";

// The organisation most tests load. Its green theme value is what the repaint test looks for on
// the button.
const Json kFirstPage = {{"flag", true},
    {"result", {{"svcCode", "S1"}, {"orgTheme", {{"themeValue", "#00FF00"}}}, {"newOrgInfoVo", {{"orgId", 9}}}}}};

// Keeps the opened page and its navigation controller for the helpers below, which can be used
// only after open().
class EnterpriseVerifyTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        service.on("GET", kFirstPagePath, Reply::json(kFirstPage));
    }

    // Creates the page by class name with its arguments, through the screen makers and not the
    // constructor. A name that yields another type gives a null pointer, and the assertion then
    // returns before anything is presented.
    void open(const Json& arguments = Json::object())
    {
        screen = std::dynamic_pointer_cast<LumoEnterpriseVerifyViewController>(
            LumoScreenMakers::makeScreen("LumoEnterpriseVerifyViewController", arguments));
        ASSERT_NE(screen, nullptr);
        navigation = present(screen);
    }

    std::string field() const { return screen->enterpriseIDInputField()->text(); }
    void tapNext() { ASSERT_TRUE(kit::testing::tap(*screen->loginView())); }
    // The cast gives null unless the top screen is the standard login tabs, and the pointer
    // converts to the returned bool.
    bool loginTabsShow() const
    {
        return dynamic_cast<LumoStandardLoginSegmentedPageViewController*>(navigation->topViewController().get());
    }

    std::shared_ptr<LumoEnterpriseVerifyViewController> screen;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// --- Filter and checks ---------------------------------------------------------------------------

struct EntryCase {
    const char* name;
    const char* typed; // typed key by key
    const char* pasted; // set whole after typing (nullptr: nothing)
    const char* field; // the field after typing
    const char* message; // nullptr: the request goes out with the field's text
    const char* fieldAfterTap;
    // The default lets rows that send no request leave the query out.
    const char* query = ""; // of the request, when it goes out
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class EnterpriseEntryTest : public EnterpriseVerifyTest, public ::testing::WithParamInterface<EntryCase> { };

// Checks the field twice, after typing and after the tap, because the filter works while typing
// and the trimming happens only on Next.
TEST_P(EnterpriseEntryTest, FiltersWhileTypingAndChecksOnNext)
{
    const EntryCase& c = GetParam();
    open();
    ASSERT_TRUE(kit::testing::typeInto(*screen->enterpriseIDInputField()->textField(), c.typed));
    if (c.pasted) {
        // Setting the text stands in for a paste. The change callback is called by hand so that
        // the filter sees the new text as a whole.
        screen->enterpriseIDInputField()->setText(c.pasted);
        screen->textFieldDidChange(*screen->enterpriseIDInputField()->textField());
    }
    EXPECT_EQ(field(), c.field);
    tapNext();
    EXPECT_EQ(field(), c.fieldAfterTap);
    if (c.message) {
        kit::testing::settle();
        EXPECT_THAT(messages(), Contains(std::string(c.message)));
        // The request is sent with a delay, so a count of zero straight after the tap would prove
        // nothing.
        advance(1);
        EXPECT_EQ(service.count(kFirstPagePath), 0u);
        return;
    }
    advance(LumoEnterpriseVerifyViewController::kRequestDelay);
    waitForAnswers(kFirstPagePath);
    EXPECT_EQ(service.last(kFirstPagePath).query, c.query);
}

// Fifteen characters are the limit. Sixteen stay in the field and are refused on Next, while the
// seventeenth makes the filter empty the field. Spaces pass the filter: three of them are trimmed
// to nothing on Next, and " \tAB12 \t" becomes AB12. An inner space is kept and sent as %20. A
// character the filter rejects clears the whole field, not just itself.
INSTANTIATE_TEST_SUITE_P(Entries, EnterpriseEntryTest,
    ::testing::Values(EntryCase{"SeventeenCharactersEmptyTheField", "ABCDEFGHIJ1234567", nullptr, "", "请输入企业ID", ""},
        EntryCase{"SixteenCharactersAreRefused", "ABCDEFGHIJ123456", nullptr, "ABCDEFGHIJ123456", "企业编码不允许大于15位",
            "ABCDEFGHIJ123456"},
        EntryCase{"OneCharacterIsTooShort", "A", nullptr, "A", "企业编码不允许少于2位", "A"},
        EntryCase{"OnlySpacesCountAsEmpty", "   ", nullptr, "   ", "请输入企业ID", ""},
        EntryCase{"APunctuationMarkEmptiesTheWholeField", "AB-", nullptr, "", "请输入企业ID", ""},
        EntryCase{"APastedChineseTextIsEmptied", "AB", "AB企业", "", "请输入企业ID", ""},
        EntryCase{"OuterSpacesAndTabsAreTrimmed", "", " \tAB12 \t", " \tAB12 \t", nullptr, "AB12", "deviceType=2&svcCode=AB12"},
        EntryCase{"InnerSpacesStayAndCount", "", "A B", "A B", nullptr, "A B", "deviceType=2&svcCode=A%20B"}),
    [](const auto& param) { return std::string(param.param.name); });

// --- The request --------------------------------------------------------------------------------

TEST_F(EnterpriseVerifyTest, TheFirstPageIsAskedForAfterTheDelayThenTheLoginTabsOpen)
{
    open();
    screen->enterpriseIDInputField()->setText("ACME01");
    tapNext();
    // The overlay shows from the tap on, before the request has been sent.
    EXPECT_EQ(spinners(), 1u);
    // Stops 0.05 s short of the delay to catch an early request. The remaining 0.05 s then lets it
    // go out.
    advance(LumoEnterpriseVerifyViewController::kRequestDelay - 0.05);
    EXPECT_EQ(service.count(kFirstPagePath), 0u) << "sent before the delay";
    advance(0.05);
    waitForAnswers(kFirstPagePath);
    EXPECT_EQ(LumoConfig::sharedConfig().appCode(), "ACME01");
    EXPECT_TRUE(loginTabsShow());

    navigation->popViewController(false);
    kit::testing::settle();
    EXPECT_EQ(field(), "ACME01") << "back on the page the entry stays";
}

TEST_F(EnterpriseVerifyTest, AnUnknownOrganisationKeepsThePageAndForgetsTheCode)
{
    service.on("GET", kFirstPagePath,
        Reply::json({{"flag", false}, {"msg", "机构不存在"}, {"errorCode", "ORG_NOT_EXIST"}}));
    open();
    // Stored after the page has opened, so the old code plays no part in how the page starts and
    // is there to be forgotten.
    LumoConfig::sharedConfig().setAppCode("OLD");
    screen->enterpriseIDInputField()->setText("NOPE");
    tapNext();
    advance(LumoEnterpriseVerifyViewController::kRequestDelay);
    waitForAnswers(kFirstPagePath);
    EXPECT_EQ(spinners(), 0u);
    EXPECT_FALSE(loginTabsShow());
    EXPECT_EQ(field(), "NOPE");
    // Neither the old code nor the refused one may remain, although the field still shows what was
    // typed.
    EXPECT_EQ(LumoConfig::sharedConfig().appCode(), "");
}

TEST_F(EnterpriseVerifyTest, AStoredCodeWithLogoutGoesStraightToTheLoginTabs)
{
    // Has to be stored before the page opens, because the page decides while opening whether to go
    // straight on. It does so without asking for the first page again.
    LumoConfig::sharedConfig().setAppCode("ACME01");
    open({{"isLogout", true}});
    EXPECT_TRUE(loginTabsShow());
    EXPECT_EQ(service.count(kFirstPagePath), 0u);
    EXPECT_EQ(field(), "ACME01");
}

TEST_F(EnterpriseVerifyTest, WithoutAStoredCodeThePageWaitsForInput)
{
    open({{"isLogout", true}});
    EXPECT_FALSE(loginTabsShow());
    EXPECT_EQ(field(), "");
}

// In this edition the page takes a chosen school instead of a typed code. Next without a school
// only shows a message.
TEST_F(EnterpriseVerifyTest, TheKestrumBranchLoadsTheChosenSchool)
{
    useKestrumEdition();
    open();
    ASSERT_NE(screen->schoolTextLabel(), nullptr);
    tapNext();
    kit::testing::settle();
    EXPECT_THAT(messages(), Contains(std::string("请先选择你的学校哦")));
    // Gives a delayed request time to go out before the count is taken.
    advance(3);
    EXPECT_EQ(service.count(kFirstPagePath), 0u);

    // The chooser is never shown. It only fills the sender argument of the callback that hands
    // over the school.
    LumoChooseSchoolViewController chooser;
    screen->chooseSchoolViewController(chooser, "第一中学", "SCH1");
    EXPECT_EQ(screen->schoolTextLabel()->text(), "第一中学");
    tapNext();
    advance(LumoEnterpriseVerifyViewController::kRequestDelay);
    waitForAnswers(kFirstPagePath);
    // The two values part ways here: the code goes into the request and becomes the app code,
    // while the name goes to the label and the local cache.
    EXPECT_EQ(service.last(kFirstPagePath).query, "deviceType=2&svcCode=SCH1");
    EXPECT_EQ(LumoConfig::sharedConfig().appCode(), "SCH1");
    EXPECT_EQ(LumoConfig::sharedConfig().localConfig()->localCacheConfig->orgName(), "第一中学");
}

// The trial path has no control of its own; it loads the edition's trial organisation, then
// offers the trial registration; a failure only hides the overlay.
TEST_F(EnterpriseVerifyTest, TheTrialPathLoadsTheTrialOrganisationThenOpensTheRegistration)
{
    struct Case {
        bool kestrum;
        bool answered;
        const char* query;
    };
    // The first and last rows ask for the same organisation and differ only in the answer, so the
    // answer alone decides whether the registration opens.
    for (const Case c : {Case{false, true, "deviceType=2&svcCode=_QVTY01_"}, Case{true, true, "deviceType=2&svcCode=lumokx"},
             Case{false, false, "deviceType=2&svcCode=_QVTY01_"}}) {
        SCOPED_TRACE(c.query + std::string(c.answered ? " answered" : " refused"));
        useKestrumEdition(c.kestrum);
        // The rows share one service. Requests left from the row before would break the zero count
        // taken ahead of the delay.
        service.clearLog();
        service.on("GET", kFirstPagePath, c.answered ? Reply::json(kFirstPage) : Reply::json({{"flag", false}}));
        open();
        screen->loginBackTapped();
        EXPECT_EQ(spinners(), 1u);
        advance(LumoEnterpriseVerifyViewController::kRequestDelay - 0.05);
        EXPECT_EQ(service.count(kFirstPagePath), 0u) << "sent before the delay";
        advance(0.05);
        waitForAnswers(kFirstPagePath);
        EXPECT_EQ(service.last(kFirstPagePath).query, c.query);
        // Compares two booleans, so one line covers both outcomes: registration on top after an
        // answer, and not after a refusal. The stack size below adds that a refusal pushes
        // nothing.
        EXPECT_EQ(dynamic_cast<LumoRegisterViewController*>(navigation->topViewController().get()) != nullptr,
            c.answered);
        EXPECT_EQ(navigation->viewControllers().size(), c.answered ? 2u : 1u);
    }
}

TEST_F(EnterpriseVerifyTest, TheMainButtonIsRepaintedWhenTheThemeChanges)
{
    open();
    // The new theme is stored first and announced second. Announced earlier, the button would be
    // repainted with the old colour. The theme value #00FF00 is the rgb(0, 255, 0) expected of the
    // pixel.
    useFirstPage(kFirstPage["result"]);
    foundation::NotificationCenter::defaultCenter().post(LumoConfig::NotificationThemeDidChanged);
    const graphics::Image fill = screen->loginView()->backgroundImageForState(kit::ControlStates::Normal);
    EXPECT_EQ(fill.pixelAt(0, 0), graphics::Color::rgb(0, 255, 0));
}

} // namespace
