// What the two login pages share: where they put their rows and buttons in the standard and the
// Kestrum layout, and the school choice that lets a Kestrum login go on.
#include "login/LumoKestrumChooseSchoolViewController.h"
#include "login/LumoLoginViewController.h"
#include "login/LumoVerifyCodeLoginViewController.h"
#include "tests/login/LoginTest.h"

#include "app/local/LumoLocalCacheConfig.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationItem.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace {

// Checks both login pages through their common base class, so that one parameterised test covers
// the password page and the code page. The layout test builds a page, switches it to Kestrum if
// asked, presents it and compares frames. The school test walks one page through a whole login: a
// tap stopped for want of a school, the school screen, the delegate calls that store the choice,
// and a second tap that reaches the service. In both tests initKestrum() comes before present(),
// so the layout is settled before the page is shown.
struct LayoutCase {
    const char* name;
    bool codePage;
    bool kestrumLayout;
    kit::Rect firstRow;
    kit::Rect secondRow;
    kit::Rect mainButton;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class LoginPageLayoutTest : public logintest::LoginTest, public ::testing::WithParamInterface<LayoutCase> { };

TEST_P(LoginPageLayoutTest, RowsAndMainButtonFollowTheLayout)
{
    const LayoutCase& c = GetParam();
    std::shared_ptr<LumoBaseLoginViewController> page;
    if (c.codePage)
        page = std::make_shared<LumoVerifyCodeLoginViewController>();
    else
        page = std::make_shared<LumoLoginViewController>();
    if (c.kestrumLayout)
        page->initKestrum();
    present(page);

    // Borrowed pointers; the page owns the views and stays alive through the test. They let both
    // page types share the frame checks below.
    kit::View* first = nullptr;
    kit::View* second = nullptr;
    kit::View* button = nullptr;
    // The two pages name their views differently, so the actual type decides which accessors are
    // used. The else branch relies on the page being one of the two types made above.
    if (auto* code = dynamic_cast<LumoVerifyCodeLoginViewController*>(page.get())) {
        first = code->phoneInputField().get();
        second = code->verificationCodeWrapperView().get();
        button = code->mainButton().get();
        EXPECT_EQ(code->navigationItem().title(), c.kestrumLayout ? "试用" : "");
        // The Kestrum code page brings its own left bar item and title; the standard one has
        // neither.
        EXPECT_EQ(code->navigationItem().leftBarButtonItems().empty(), !c.kestrumLayout);
    } else {
        auto* password = dynamic_cast<LumoLoginViewController*>(page.get());
        first = password->accountInputField().get();
        second = password->passwordInputField().get();
        button = password->LoginView().get();
        // The forgotten-password link belongs to the standard password page; under Kestrum the
        // accessor must return null.
        EXPECT_EQ(password->forgetPasswordButton() != nullptr, !c.kestrumLayout);
        if (const auto& link = password->forgetPasswordButton()) {
            EXPECT_DOUBLE_EQ(link->frame().maxX(), 365);
            // Placed relative to the main button: 316 + 44 + 15 = 375. Its right edge at 365
            // leaves ten points on a page 375 wide.
            EXPECT_DOUBLE_EQ(link->frame().y(), c.mainButton.maxY() + 15);
            EXPECT_DOUBLE_EQ(link->frame().height(), 20);
        }
    }
    EXPECT_EQ(first->frame(), c.firstRow);
    EXPECT_EQ(second->frame(), c.secondRow);
    EXPECT_EQ(button->frame(), c.mainButton);
    EXPECT_EQ(button->displayedText(), "登录");
    if (c.kestrumLayout) {
        ASSERT_NE(page->chooseSchoolView(), nullptr);
        // The school field ends at 31 + 47 = 78, which leaves another 31 points before the first
        // row at 109.
        EXPECT_EQ(page->chooseSchoolView()->frame(), kit::Rect(0, 31, 375, 47));
        EXPECT_EQ(page->chooseSchoolView()->contentLabel()->displayedText(), "请选择学校");
    } else {
        EXPECT_EQ(page->chooseSchoolView(), nullptr);
    }

    // The standard layout shows the login picture and the logo; the Kestrum one neither.
    const auto pictures = kit::testing::findAllOf<kit::ImageView>(page->view().get(), false);
    // Recognises the login picture by its size of 375 by 667, so smaller image views on the page
    // do not count as a background.
    const bool background = std::any_of(pictures.begin(), pictures.end(),
        [](kit::ImageView* picture) { return picture->frame().size == kit::Size(375, 667); });
    EXPECT_EQ(background, !c.kestrumLayout);
}

// Within a layout both pages share the same frames, so switching between them does not move the
// rows. The rows touch: 162 + 56 = 218 in the standard layout and 109 + 56 = 165 under Kestrum.
INSTANTIATE_TEST_SUITE_P(Pages, LoginPageLayoutTest,
    ::testing::Values(
        LayoutCase{"PasswordStandard", false, false, {0, 162, 375, 56}, {0, 218, 375, 56}, {15, 316, 345, 44}},
        LayoutCase{"PasswordKestrum", false, true, {0, 109, 375, 56}, {0, 165, 375, 56}, {10, 276, 355, 55}},
        LayoutCase{"CodeStandard", true, false, {0, 162, 375, 56}, {0, 218, 375, 56}, {15, 316, 345, 44}},
        LayoutCase{"CodeKestrum", true, true, {0, 109, 375, 56}, {0, 165, 375, 56}, {10, 276, 355, 55}}),
    [](const auto& param) { return std::string(param.param.name); });

struct SchoolCase {
    const char* name;
    bool codePage;
    const char* path;
    // The tab number that the page reports through its callback: 0 from the password page, 1 from
    // the code page.
    long tab;
};

void PrintTo(const SchoolCase& c, std::ostream* out) { *out << c.name; }

class SchoolChoiceTest : public logintest::LoginTest, public ::testing::WithParamInterface<SchoolCase> { };

TEST_P(SchoolChoiceTest, ChosenSchoolIsKeptAndTheKestrumLoginGoesOn)
{
    const SchoolCase& c = GetParam();
    useKestrumEdition();
    useFirstPage({{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}}}});
    // A refusal is enough here, since the test looks at the request that goes out and not at what
    // follows a login.
    service.on("POST", c.path, testsupport::Reply::json({{"flag", false}, {"msg", "密码错误"}}));
    std::shared_ptr<LumoBaseLoginViewController> page;
    if (c.codePage)
        page = std::make_shared<LumoVerifyCodeLoginViewController>();
    else
        page = std::make_shared<LumoLoginViewController>();
    page->initKestrum();
    std::vector<long> shown;
    // Records each tab number the page reports, so both the number of calls and their values can
    // be checked.
    page->setUpdateSelectIndex([&shown](long tab) { shown.push_back(tab); });
    auto navigation = present(page);
    if (auto* code = dynamic_cast<LumoVerifyCodeLoginViewController*>(page.get())) {
        // All fields are filled before the first tap, which leaves the school as the one thing
        // that can stop the login.
        code->phoneInputField()->setText("13800138000");
        code->verificationCodeInputField()->setText("1234");
    } else {
        auto* password = dynamic_cast<LumoLoginViewController*>(page.get());
        password->accountInputField()->setText("lisi");
        password->passwordInputField()->setText("pw");
    }

    page->loginButtonTapped();
    kit::testing::settle();
    EXPECT_THAT(messages(), ::testing::Contains(std::string("请选择学校")));
    EXPECT_EQ(service.count(c.path), 0u);

    // The field opens the school screen with the page as its delegate (an opaque bar, as the
    // enterprise screen leaves it, keeps the field clear of the bar).
    advance(4);
    navigation->navigationBar().setTranslucent(false);
    // Asks for a new layout after the bar has changed, so that the field is in its final place
    // when it is tapped.
    navigation->view()->setNeedsLayout();
    ASSERT_TRUE(kit::testing::tap(*page->chooseSchoolView()));
    advance(1);
    auto chooser = std::dynamic_pointer_cast<LumoKestrumChooseSchoolViewController>(navigation->topViewController());
    ASSERT_NE(chooser, nullptr);
    // Compared as delegate pointers, because the chooser knows the page only through that
    // interface.
    EXPECT_EQ(chooser->delegate(), std::dynamic_pointer_cast<LumoChooseSchoolViewControllerDelegate>(page));
    using Op = LumoChooseSchoolViewControllerDelegate::Operation;
    EXPECT_TRUE(page->answers(Op::PassOrgInfo) && page->answers(Op::SendSignal));
    // The page must say that it does not handle this operation, so a chooser that asks first can
    // leave it out.
    EXPECT_FALSE(page->answers(Op::SchoolNameAndCode));

    const auto school = SchoolInfo::make("一中", "school-7");
    // The test calls the delegate method itself instead of picking a row. One call must update the
    // app code, the cached name, the field's text and the page's school, and report the tab.
    page->didSelectRowPassOrgInfo(school);
    EXPECT_EQ(shown, std::vector<long>{c.tab});
    EXPECT_EQ(LumoConfig::sharedConfig().appCode(), "school-7");
    EXPECT_EQ(LumoConfig::sharedConfig().localConfig()->localCacheConfig->orgName(), "一中");
    EXPECT_EQ(page->chooseSchoolView()->contentLabel()->text(), "一中");
    EXPECT_EQ(page->org(), school);
    page->didSelectSendSignal();
    // The signal reports the same tab once more, so the code page has now recorded 1 and 1.
    EXPECT_EQ(shown, (std::vector<long>{c.tab, c.tab}));
    // As no row was really picked, the test takes the chooser off the stack itself before logging
    // in again.
    navigation->popToViewController(page.get(), false);
    kit::testing::settle();

    page->loginButtonTapped();
    waitForAnswers(c.path);
    // Both pages have the same first page and school, yet send different codes: the code page
    // passes on S1 from the first page, while the password page sends lumokx. Neither sends
    // school-7 in this field.
    EXPECT_EQ(service.last(c.path).json()["svcCode"], c.codePage ? "S1" : "lumokx");
}

INSTANTIATE_TEST_SUITE_P(Pages, SchoolChoiceTest,
    ::testing::Values(SchoolCase{"Password", false, "login/mnp", 0}, SchoolCase{"Code", true, "login/mnc", 1}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
