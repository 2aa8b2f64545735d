// The coin reward: the reward button's refusals and states, the reward sheet's card, dialog,
// request and answers, and the amount screen's balance, input filter, checks and the way back
// to the detail screen, against the fake service through small detail screens registered
// under the detail screens' class names.
#include "tests/ui/ScreenTest.h"

#include "foundations/comment/LumoCionNumsViewController.h"
#include "foundations/comment/LumoCouresRewardButton.h"
#include "foundations/comment/LumoRewardViewController.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/process/AppFolders.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using foundation::Json;
using testing::Contains;
using testing::Not;
using testsupport::Reply;

// The path of the reward request, a POST. confirm() puts the answer here and sentBody() reads the
// last request sent to it.
constexpr const char* kOfferPath = "virtualCoin/offerCoin4Object";
// The balance request, a GET which the amount screen sends by itself when it opens. openAmounts()
// must therefore register the answer before its tap.
constexpr const char* kBalancePath = "virtualCoin/getMyAvailableValue";

// Builds a subject by author 7, while SetUp() signs in user 42, so by default it is somebody
// else's and may be rewarded. Passing 42 makes it the user's own. The offered total is a text and
// the base of the new total: "7" and a reward of 2 give "9".
std::shared_ptr<LumoDiscussSubjectInfo> topic(long long authorId = 7, const char* offered = "7")
{
    auto subject = std::make_shared<LumoDiscussSubjectInfo>();
    subject->subjectId = foundation::Number(88);
    subject->title = foundation::Text("周末读书会");
    subject->offeredCoinNums = foundation::Text(offered);
    subject->user = std::make_shared<LumoCreatorInfo>();
    subject->user->userId = foundation::Number(authorId);
    subject->user->nickName = foundation::Text("作者甲");
    subject->user->remark = foundation::Text("认真读书，好好生活");
    return subject;
}

// The sheet, telling when its first load has reloaded the table: that load runs off the main
// thread, and a reload in the middle of a tap would take the tapped row away.
class LoadedSheet : public LumoRewardViewController {
public:
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override
    {
        // The base call comes first, so that a count above zero means the table has already been
        // filled. Counting before it would let waitForLoad() return too early.
        LumoRewardViewController::parseResultWithJson(json, isLoadMore);
        ++loads;
    }
    int loads = 0; // main thread only
};

// A detail screen as the topic and material details open the sheet: its reward button takes
// the total the sheet hands back.
class DetailScreen : public kit::ViewController, public foundation::Object {
public:
    // The kind becomes the sheet's rewardType: 1 for a topic, 2 for a material. It decides the
    // objType sent, the limit on the amount screen and the detail screen returned to.
    explicit DetailScreen(unsigned long kind) : kind_(kind) {}
    void viewDidLoad() override
    {
        view()->setBackgroundColor(graphics::Color::white());
        // Made here and not in the constructor, so the button exists only once the view has
        // loaded. Whoever takes a pointer to it must wait for that.
        button = LumoCouresRewardButton::initWithTargetType(1, foundation::Value(), false, 0);
        button->setDiscussDetailButtonType(0);
        // Equal to the default offered total of topic(), so the button and the subject agree
        // before a reward.
        button->setStrReward("7");
        button->setFrame({100, 200, button->frame().width(), button->frame().height()});
        view()->addSubview(button);
    }
    std::shared_ptr<LoadedSheet> openSheet(std::shared_ptr<LumoDiscussSubjectInfo> subject)
    {
        auto sheet = std::make_shared<LoadedSheet>();
        sheet->setTitle("打赏" + subject->user->nickName.str());
        sheet->rewardType = kind_;
        sheet->subjectInfo = std::move(subject);
        // The sheet keeps the callback, so a weak pointer is captured. A strong one would keep the
        // button alive as long as the sheet.
        std::weak_ptr<LumoCouresRewardButton> weak = button;
        // Gets the new total as a text, not the amount given. It is recorded before the button is
        // looked up, so totals is complete even if the button is gone. The screen itself is
        // captured as a plain pointer, so it must outlive the sheet.
        sheet->blkcallBack = [this, weak](const std::string& total) {
            totals.push_back(total);
            if (auto rewarded = weak.lock()) {
                // On this kind of button the call sets the rewarded state, which the tests read
                // back through isReward().
                rewarded->setIsPraised(true);
                rewarded->setStrReward(total);
            }
        };
        // Needs the screen to be on a navigation stack already, so present() comes before
        // openSheet(). The push is not animated.
        navigationController()->pushViewController(sheet, false);
        return sheet;
    }
    std::shared_ptr<LumoCouresRewardButton> button;
    std::vector<std::string> totals;

private:
    unsigned long kind_;
};

class TopicDetail : public DetailScreen {
    // The registered name is what the way back from the amount screen searches for with kind 1.
    // Under another name the screen would not be found on the stack.
    LUMO_OBJECT_NAMED(TopicDetail, "LumoCirclesDiscussDetailViewController")
public:
    TopicDetail() : DetailScreen(1) {}
};

class MaterialDetail : public DetailScreen {
    // The counterpart for kind 2. Its name must differ from the topic's, because one test has both
    // screens on the stack and expects the right one on top.
    LUMO_OBJECT_NAMED(MaterialDetail, "LumoGrassRootsInformationDetailsViewController")
public:
    MaterialDetail() : DetailScreen(2) {}
};

class RewardTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The reward button compares this id with the topic's author. It differs from the default
        // author 7, and the own-topic cases pass 42 to topic().
        LoginResultInfo::sharedLoginResult()->userId = 42;
        useCoinName("金币");
    }
    // Replaces the whole first page configuration, so a coin picture set earlier is lost. Views
    // made before the call keep the texts they were built with, which is why the wide-name check
    // builds a new cell afterwards.
    static void useCoinName(const std::string& name)
    {
        auto firstPage = std::make_shared<LumoFirstPageConfig>();
        firstPage->orgConfig = std::make_shared<LumoOrgConfig>();
        firstPage->orgConfig->id = 9;
        firstPage->orgConfig->coinName = foundation::Text(name);
        LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
    }
    // Gives the material module two attributes with the same code, first 35 and then the wanted
    // limit. The refusal of 51 names 50 and not 35, so the tests pin down that the later of two
    // equal codes counts.
    static void useMaterialLimit(const char* limit)
    {
        auto module = std::make_shared<LumoModuleConfig>();
        module->moduleCode = foundation::Text("MODEL_CONFIG_CELEBRITY");
        for (const char* value : {"35", limit}) {
            auto attribute = std::make_shared<LumoAttributeConfig>();
            attribute->attributeCode = foundation::Text("OFFER_LIBRARY_MAX_NUMS");
            attribute->value = foundation::Text(value);
            module->attributeConfigs.push_back(attribute);
        }
        auto config = std::make_shared<LumoAppConfig>();
        config->moduleConfigs.push_back(module);
        LumoConfig::sharedConfig().setAppConfig(config);
    }

    // A detail screen at the root with the sheet pushed on it.
    template <class Detail>
    std::shared_ptr<LumoRewardViewController> openSheet(const std::shared_ptr<LumoDiscussSubjectInfo>& subject)
    {
        // Kept in the fixture so that the test can read the totals and the button after the sheet
        // has gone, and so that the plain pointer in the sheet's callback stays valid.
        detail_ = std::make_shared<Detail>();
        navigation_ = present(detail_);
        auto sheet = detail_->openSheet(subject);
        // The load must be over before a test taps the card, since a reload replaces the cell
        // under the tap.
        waitForLoad(*sheet);
        advance(1);
        kit::testing::settle();
        return sheet;
    }
    void waitForLoad(const LoadedSheet& sheet)
    {
        // Runs the loop until the first load is counted, up to a limit of 10. If the load does not
        // come the check fails here, and not later as a puzzling missed tap.
        EXPECT_TRUE(runUntil([&sheet] { return sheet.loads > 0; }, 10));
        kit::testing::settle();
    }
    // Searches the views on show for the reward cell, so it works once the sheet has loaded. Call
    // it again after each new sheet instead of keeping the reference, because the cell belongs to
    // the table.
    LumoRewardTableViewCell& card()
    {
        auto* cell = kit::testing::findOf<LumoRewardTableViewCell>();
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    // The amount screen pushed by the sheet's "其他数额", its balance answered.
    LumoCionNumsViewController& openAmounts(const Reply& balance)
    {
        // Registered before the tap, because opening the screen is what sends the request.
        service.on("GET", kBalancePath, balance);
        EXPECT_TRUE(kit::testing::tap(*card().otherButton()));
        kit::testing::settle();
        advance(1);
        // The navigation stack owns the screen. The returned reference is good only while the
        // screen stays on that stack, so it must not be used after a successful reward.
        auto* amounts = dynamic_cast<LumoCionNumsViewController*>(navigation_->topViewController().get());
        EXPECT_NE(amounts, nullptr);
        // Waits for the request, then settles, so that the label and sumCount() already reflect
        // the answer when the test reads them.
        EXPECT_TRUE(service.waitForRequests(kBalancePath));
        kit::testing::settle();
        return *amounts;
    }
    // Taps OK on the dialog that shows and waits until the reward's answer is handled.
    void confirm(const Reply& reply)
    {
        // The answer has to be in place before OK is tapped, since the tap sends the request.
        service.on("POST", kOfferPath, reply);
        auto* dialog = kit::testing::findOf<LumoCirlesDeleteView>();
        // A failed ASSERT leaves only this helper, not the calling test. The test then goes on and
        // its later checks fail as well.
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(kit::testing::tap(*dialog->okButton()));
        EXPECT_EQ(kit::testing::findOf<LumoCirlesDeleteView>(), nullptr) << "dismissed at once";
        // Returns once the answer has been handled, so that callers can check toasts and totals
        // directly afterwards.
        waitForAnswers(kOfferPath);
    }
    // The body of the latest reward only. Tests that loop over cases clear the log first, so an
    // old body cannot stand in for one that was not sent.
    Json sentBody() { return service.last(kOfferPath).json(); }
    static std::string alertMessage()
    {
        // The common alert shows its text as the title.
        auto alert = kit::testing::alert();
        return alert ? alert->title() + alert->message() : "";
    }
    void writePng(const char* name)
    {
        // Without the variable the picture goes to the test's home folder. Only a null is tested,
        // so a variable set to nothing gives a path relative to the working folder.
        const char* folder = std::getenv("LUMO_POINTS_PNG_DIR");
        const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
        ASSERT_TRUE(kit::testing::snapshot(out / name));
    }

    // Set by openSheet(), or by hand in the test that builds its own stack.
    std::shared_ptr<DetailScreen> detail_;
    // The stack of the latest present(). topViewController() on it tells whether the sheet or the
    // amount screen stayed or went.
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

// --- The reward button ------------------------------------------------------------------------

TEST_F(RewardTest, TheButtonRefusesTheOwnTopicAndASecondRewardAndStaysEnabled)
{
    // Two distinct plain colours stand in for the pictures, so that showsPicture() can tell the
    // rewarded one from the unrewarded one.
    usePictures({{"da_after", graphics::Color::rgb(10, 0, 0)}, {"ds_before", graphics::Color::rgb(20, 0, 0)}});
    // The order of the button's checks shows in the second case: on one's own topic that is also
    // rewarded, the own-topic text wins. Without a topic there is no author to compare, so the tap
    // goes through.
    struct Case {
        const char* name;
        bool withTopic;
        long long authorId;
        bool rewarded;
        const char* toast; // none: the tap reaches clickMethod
    } cases[] = {
        {"own topic", true, 42, false, "亲，你只能打赏他人的话题"},
        {"own topic, rewarded", true, 42, true, "亲，你只能打赏他人的话题"},
        {"rewarded", true, 7, true, "你已打赏过了，亲"},
        {"another's topic", true, 7, false, nullptr},
        {"material (no topic)", false, 0, false, nullptr},
    };
    auto screen = std::make_shared<kit::ViewController>();
    present(screen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = LumoPraiseButton::make<LumoCouresRewardButton>(1, c.rewarded, 3);
        // Left unset in the material case, which checks that a button without a topic still takes
        // the tap.
        if (c.withTopic)
            button->subjectInfo = topic(c.authorId);
        int clicks = 0;
        // Counts the taps that pass the refusals. Nothing is sent from here, so the picture
        // checked below is still the one from before the tap.
        button->clickMethod = [&clicks](LumoPraiseButton&) { ++clicks; };
        button->setFrame({20, 100, button->frame().width(), button->frame().height()});
        screen->view()->addSubview(button);
        kit::testing::settle();
        ASSERT_TRUE(kit::testing::tap(*button));
        kit::testing::settle();
        if (c.toast) {
            EXPECT_THAT(messages(), Contains(c.toast));
            EXPECT_EQ(clicks, 0);
        } else {
            EXPECT_EQ(clicks, 1);
        }
        // A refusal must not switch the button off; otherwise a second tap would show no message.
        EXPECT_TRUE(button->isUserInteractionEnabled());
        EXPECT_TRUE(showsPicture(button->imageForState(kit::ControlStates::Normal), c.rewarded ? "da_after" : "ds_before"));
        // The next button takes the same place, so this one has to go first or it could take the
        // tap.
        button->removeFromSuperview();
        // Lets the toast expire. Two neighbouring cases expect the same text, so one left over
        // would make the second pass without a toast of its own.
        advance(2);
    }
}

TEST_F(RewardTest, TheRewardedStateIsTheButtonsOwnAndShowsItsPicture)
{
    usePictures({{"da_after", graphics::Color::rgb(10, 0, 0)}, {"ds_before", graphics::Color::rgb(20, 0, 0)}});
    auto button = LumoCouresRewardButton::initWithTargetType(1, foundation::Value(5), false, 0);
    EXPECT_EQ(button->titleForState(kit::ControlStates::Normal), "打赏 (0)");
    ASSERT_NE(button->coinImageView(), nullptr);
    // The coin picture is 24 by 24, centred across the button and 13 below its top.
    EXPECT_EQ(button->coinImageView()->frame(), (kit::Rect{(button->frame().width() - 24) / 2, 13, 24, 24}));

    // The answer carries 30, yet the title keeps its 0. The count changes only through
    // setStrReward(), which the sheet's callback calls with the new total.
    button->praiseSuccessWithJson(Json{{"result", 30}});
    EXPECT_TRUE(button->isReward());
    EXPECT_FALSE(button->isPraised()) << "the praise state is not touched";
    EXPECT_EQ(button->titleForState(kit::ControlStates::Normal), "打赏 (0)") << "the count stays";
    EXPECT_TRUE(showsPicture(button->imageForState(kit::ControlStates::Normal), "da_after"));
    button->setStrReward("12");
    EXPECT_EQ(button->titleForState(kit::ControlStates::Normal), "打赏 (12)");

    // Type 3 still takes the rewarded state from its maker, but has no picture for it.
    auto other = LumoPraiseButton::make<LumoCouresRewardButton>(3, true, 0);
    EXPECT_TRUE(other->isReward());
    EXPECT_TRUE(other->imageForState(kit::ControlStates::Normal).isNull()) << "no picture outside types 1 and 2";
}

// --- The sheet --------------------------------------------------------------------------------

TEST_F(RewardTest, TheSheetShowsSixAmountsInTheCoinNameAndAWideNameWidensThem)
{
    std::ifstream avatar(std::filesystem::path(LUMO_DEMO_PICTURES_DIR) / "pictures" / "teacher-2.png", std::ios::binary);
    service.on("GET", "files/author.png",
        Reply::bytes(std::string(std::istreambuf_iterator<char>(avatar), {}), "image/png"));
    auto subject = topic();
    // Set before the sheet opens, because building the card is what asks for the picture.
    subject->user->avasterURL = foundation::Text("files/author.png");
    auto sheet = openSheet<TopicDetail>(subject);
    EXPECT_TRUE(service.waitForRequests("files/author.png"));
    kit::testing::settle();
    auto& cell = card();
    ASSERT_EQ(cell.rewardButtons().size(), 6u);
    // d = 65, gap (375 - 195) / 4 = 45.
    const kit::Rect expected[] = {
        {55, 70, 65, 65}, {160, 70, 65, 65}, {265, 70, 65, 65},
        {55, 167.5, 65, 65}, {160, 167.5, 65, 65}, {265, 167.5, 65, 65}};
    // The first column starts at gap + 10 = 55 and each next one is d + gap - 5 = 105 further:
    // 160, then 265. The second row lies 1.5 d = 97.5 lower, at 167.5.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto& button = cell.rewardButtons()[static_cast<std::size_t>(i)];
        // Tags start at 1, so a button's tag equals the coins it offers, while its index is one
        // less.
        EXPECT_EQ(button->tag(), i + 1);
        EXPECT_EQ(button->titleForState(kit::ControlStates::Normal), std::to_string(i + 1) + "个金币");
        EXPECT_EQ(button->frame(), expected[i]);
    }
    // Centred: (375 - 140) / 2 = 117.5. The top is floor(2.5 * 65 + 70) + 32 = 232 + 32 = 264.
    EXPECT_EQ(cell.otherButton()->frame(), (kit::Rect{117.5, 264, 140, 40}));
    EXPECT_EQ(cell.titleLabel()->text(), "其他数额");
    EXPECT_NE(kit::testing::findText("-- 鼓励一下,期待作者有更多好的内容 --"), nullptr);
    EXPECT_NE(kit::testing::findText("作者甲"), nullptr);
    EXPECT_NE(kit::testing::findText("认真读书，好好生活"), nullptr);
    EXPECT_EQ(sheet->tableView()->numberOfRows(0), 1);
    EXPECT_EQ(service.requests().size(), 1u) << "the list asks for nothing; the avatar is the one request";
    writePng("reward-sheet-375x667.png");

    // A name wider than 65 points in 13-point type.
    useCoinName("学习积分金币奖励券");
    // The diameter follows the width of the coin name and is 65 for a short one. The layout checks
    // below are formulas in d, so they do not depend on the exact width of the font.
    const double d = LumoRewardTableViewCell::buttonDiameterForCoinName("学习积分金币奖励券");
    ASSERT_GT(d, 65);
    // Built directly and not through a sheet: the cell reads the coin name while it is made, and
    // the sheet's own cell still has the short one.
    LumoRewardTableViewCell wide(kit::TableViewCellStyle::Default, "");
    const double gap = (375 - 3 * d) / 4;
    // Index 4 is the middle button of the second row, so both the column step and the row step are
    // checked at once. A larger d leaves a smaller gap, as three diameters and four gaps fill the
    // 375.
    EXPECT_EQ(wide.rewardButtons()[4]->frame(), (kit::Rect{gap + 10 + d + gap - 5, 70 + 1.5 * d, d, d}));
    EXPECT_DOUBLE_EQ(wide.otherButton()->frame().y(), std::floor(2.5 * d + 70) + 32);
    EXPECT_GT(wide.otherButton()->frame().y(), 264);
}

TEST_F(RewardTest, ARewardFromTheSheetSendsItsAmountAndShowsTheAnswer)
{
    // A reward counts only if the flag is 1 or true and the result is SUCCESS. A missing flag or a
    // flag of 2 gives the general failure even with SUCCESS, and an unknown result shows nothing
    // at all.
    struct Case {
        const char* name;
        unsigned long kind;
        Json answer;
        const char* toast; // none: nothing shows
        bool rewarded;
    } cases[] = {
        {"success", 1, {{"flag", true}, {"result", "SUCCESS"}}, "打赏成功", true},
        {"success, material", 2, {{"flag", 1}, {"result", "SUCCESS"}}, "打赏成功", true},
        {"not enough coins", 1, {{"flag", true}, {"result", "NO_ENOUGH_MONEY"}}, "您的金币不够", false},
        {"repeated", 1, {{"flag", true}, {"result", "REPEAT_OPE"}}, "重复打赏改话题", false},
        {"unknown code", 1, {{"flag", true}, {"result", "LOCKED"}}, nullptr, false},
        {"no flag", 1, {{"result", "SUCCESS"}}, "操作失败", false},
        {"flag not 1", 1, {{"flag", 2}, {"result", "SUCCESS"}}, "操作失败", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the request of the previous case out of sentBody().
        service.clearLog();
        std::shared_ptr<LumoRewardViewController> sheet = c.kind == 1 ? openSheet<TopicDetail>(topic())
                                                                      : openSheet<MaterialDetail>(topic());
        // Index 1 is the button for 2 coins, hence coinNums 2 in the body and 7 + 2 = 9 as the new
        // total.
        ASSERT_TRUE(kit::testing::tap(*card().rewardButtons()[1]));
        auto* dialog = kit::testing::findOf<LumoCirlesDeleteView>();
        ASSERT_NE(dialog, nullptr);
        // The question names the author and the coin but not the amount, so it is the same text
        // for each button.
        EXPECT_EQ(dialog->descrptionString(), "你确定要打赏作者甲金币吗？");
        EXPECT_EQ(dialog->titleLabel()->text(), "提示");
        confirm(Reply::json(c.answer));
        // The kind chooses objType, while the other fields come from the subject. The id and the
        // amount go out as numbers, not as texts.
        EXPECT_EQ(sentBody(), (Json{{"objType", c.kind == 1 ? "DSHT" : "DSZL"}, {"objId", 88},
                                  {"objName", "周末读书会"}, {"coinNums", 2}}));
        // Taken before time moves on, while the toast still shows.
        const auto shown = messages();
        if (c.toast)
            EXPECT_THAT(shown, Contains(c.toast));
        else
            EXPECT_THAT(shown, Not(Contains(testing::HasSubstr("打赏"))));
        EXPECT_EQ(spinners(), 0u);
        // The sheet leaves only after the toast has been up for a moment, so the stack is checked
        // after this step.
        advance(1);
        kit::testing::settle();
        if (c.rewarded) {
            EXPECT_EQ(detail_->totals, std::vector<std::string>{"9"});
            EXPECT_EQ(navigation_->topViewController(), detail_) << "the sheet went";
            EXPECT_TRUE(detail_->button->isReward());
            EXPECT_EQ(detail_->button->titleForState(kit::ControlStates::Normal), "打赏 (9)");
        } else {
            // A refused reward must not reach the callback, or the button would show coins that
            // were not given.
            EXPECT_TRUE(detail_->totals.empty());
            EXPECT_EQ(navigation_->topViewController(), sheet) << "the sheet stays";
        }
        // The toast must be gone before the next case. The repeated case shows a text with 打赏 in
        // it, and the unknown code after it expects no such text.
        advance(2);
    }
}

TEST_F(RewardTest, AFailedRewardOnlyHidesTheOverlayAndCancelSendsNothing)
{
    // No coins offered so far, given as an empty text and not as "0".
    auto sheet = openSheet<TopicDetail>(topic(7, ""));
    ASSERT_TRUE(kit::testing::tap(*card().rewardButtons()[0]));
    auto* dialog = kit::testing::findOf<LumoCirlesDeleteView>();
    ASSERT_NE(dialog, nullptr);
    // Cancel closes the dialog without a request. The same button is tapped again below, which
    // also shows that the card still works after a cancel.
    ASSERT_TRUE(kit::testing::tap(*dialog->cancelButton()));
    kit::testing::settle();
    EXPECT_EQ(kit::testing::findOf<LumoCirlesDeleteView>(), nullptr);
    EXPECT_EQ(service.count(kOfferPath), 0u);

    ASSERT_TRUE(kit::testing::tap(*card().rewardButtons()[0]));
    // A server error has no readable result, so no text is expected. The overlay must still go, or
    // the sheet would stay blocked.
    confirm(Reply::withStatus(500));
    EXPECT_EQ(spinners(), 0u);
    EXPECT_THAT(messages(), Not(Contains("打赏成功")));
    EXPECT_EQ(navigation_->topViewController(), sheet);
    EXPECT_TRUE(detail_->totals.empty());

    // An empty total so far counts as 0.
    advance(4);
    kit::testing::settle();
    // The button for 6 coins: 0 + 6 gives "6". The failed coin from before adds nothing to it.
    ASSERT_TRUE(kit::testing::tap(*card().rewardButtons()[5]));
    confirm(Reply::json({{"flag", true}, {"result", "SUCCESS"}}));
    EXPECT_EQ(detail_->totals, std::vector<std::string>{"6"});
}

// --- The amount screen ------------------------------------------------------------------------

TEST_F(RewardTest, TheAmountScreenShowsTheBalanceAndTakesOnlyDigits)
{
    // The organisation's coin picture, from the service.
    std::ifstream coin(foundation::AppFolders::resources() / "images" / "jb_icon@2x.png", std::ios::binary);
    service.on("GET", "files/coin.png",
        Reply::bytes(std::string(std::istreambuf_iterator<char>(coin), {}), "image/png"));
    // Has to be set before the amount screen opens. It changes the configuration that SetUp()
    // made, so the coin name stays.
    LumoConfig::sharedConfig().firstPageConfig()->orgConfig->coinIcon = foundation::Text("files/coin.png");
    openSheet<TopicDetail>(topic());
    // The balance comes as a number here and as a text in the table of checks below. Both must be
    // readable, and sumCount() gives a text in either case.
    auto& amounts = openAmounts(Reply::json({{"flag", true}, {"result", 12}}));
    EXPECT_EQ(service.last(kBalancePath).param("objType"), "coin");
    EXPECT_EQ(amounts.title(), "作者甲");
    EXPECT_EQ(amounts.coinNumberLabel()->text(), "12");
    EXPECT_EQ(amounts.sumCount(), std::optional<std::string>("12"));
    EXPECT_EQ(amounts.coinNameLabel()->text(), "金币数量:");
    EXPECT_EQ(amounts.rewardTextField()->placeholder(), "输入打赏金币");
    // Centred in the width of 375: (375 - 240) / 2 = 67.5.
    EXPECT_EQ(amounts.rewardTextField()->frame(), (kit::Rect{67.5, 40, 240, 45}));

    // A paste is one change: refused whole.
    ASSERT_TRUE(kit::testing::tap(*amounts.rewardTextField()));
    amounts.rewardTextField()->insertText("1a");
    kit::testing::settle();
    // Not even the leading 1 is kept: the filter accepts or rejects a change as a whole and does
    // not pick out the digits.
    EXPECT_EQ(amounts.rewardTextField()->text(), "");
    EXPECT_EQ(alertMessage(), "只允许输入整数数字");
    // The alert must be closed before typing goes on.
    ASSERT_TRUE(kit::testing::pressAlertButton("确定"));
    ASSERT_TRUE(kit::testing::type("12"));
    EXPECT_EQ(amounts.rewardTextField()->text(), "12");
    // Deleting is a change with empty text. The digit filter has to let it through, or a wrong
    // amount could not be corrected.
    EXPECT_TRUE(kit::testing::deleteBackward());
    EXPECT_EQ(amounts.rewardTextField()->text(), "1");

    // A touch elsewhere closes the keyboard.
    EXPECT_TRUE(amounts.rewardTextField()->isFirstResponder());
    // A point well below the field, which ends at 40 + 45 = 85, and so outside it.
    kit::testing::tapAt({300, 500});
    kit::testing::settle();
    EXPECT_FALSE(amounts.rewardTextField()->isFirstResponder());
    EXPECT_TRUE(service.waitForRequests("files/coin.png"));
    kit::testing::settle();
    advance(1);
    kit::testing::settle();
    writePng("reward-amount-375x667.png");
}

TEST_F(RewardTest, TheAmountChecksRunInOrder)
{
    // The checks run in this order: empty, zero, limit, balance. With a balance of 3, an amount of
    // 12 fails both of the last two and gets the limit's text. The limits are inclusive: 10 passes
    // and 11 does not, and for materials without a configured limit 20 passes and 21 does not.
    struct Case {
        const char* name;
        unsigned long kind;
        const char* limitAttribute; // material module attribute, none when null
        Json balance;
        const char* typed;
        const char* toast;  // a toast, or
        const char* alert;  // an alert, or neither: the dialog opens
        // Compared only in the two zero cases, where the refused amount is cleared from the field.
        const char* fieldAfter;
    } cases[] = {
        {"topic over 10", 1, nullptr, {{"flag", true}, {"result", "12"}}, "11", "土豪，打赏不要超过10个好吗？", nullptr, ""},
        {"topic 10 with 12", 1, nullptr, {{"flag", true}, {"result", "12"}}, "10", nullptr, nullptr, ""},
        {"topic 5 with 3", 1, nullptr, {{"flag", true}, {"result", "3"}}, "5", "数额不足", nullptr, ""},
        {"limit before balance", 1, nullptr, {{"flag", true}, {"result", "3"}}, "12", "土豪，打赏不要超过10个好吗？", nullptr, ""},
        {"material over 20", 2, nullptr, {{"flag", true}, {"result", "100"}}, "21", "土豪，打赏不要超过20个好吗？", nullptr, ""},
        {"material 20", 2, nullptr, {{"flag", true}, {"result", "100"}}, "20", nullptr, nullptr, ""},
        {"material limit 50", 2, "50", {{"flag", true}, {"result", "100"}}, "30", nullptr, nullptr, ""},
        {"material over 50", 2, "50", {{"flag", true}, {"result", "100"}}, "51", "土豪，打赏不要超过50个好吗？", nullptr, ""},
        {"balance without flag", 1, nullptr, {{"result", "12"}}, "5", "数额不足", nullptr, ""},
        {"empty", 1, nullptr, {{"flag", true}, {"result", "12"}}, "", nullptr, "金币数量不能为空", ""},
        {"zero", 1, nullptr, {{"flag", true}, {"result", "12"}}, "0", "金币数值不能为零", nullptr, ""},
        {"double zero", 1, nullptr, {{"flag", true}, {"result", "12"}}, "00", "金币数值不能为零", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration is shared by the process, so a case without a limit has to remove the
        // one an earlier case left.
        if (c.limitAttribute)
            useMaterialLimit(c.limitAttribute);
        else
            LumoConfig::sharedConfig().setAppConfig(nullptr);
        if (c.kind == 1)
            openSheet<TopicDetail>(topic());
        else
            openSheet<MaterialDetail>(topic());
        auto& amounts = openAmounts(Reply::json(c.balance));
        // The empty case leaves the field untouched, so the check meets a field that was never
        // edited.
        if (*c.typed)
            ASSERT_TRUE(kit::testing::typeInto(*amounts.rewardTextField(), c.typed));
        ASSERT_TRUE(kit::testing::tap(*amounts.sureButton()));
        kit::testing::settle();
        // Looked up once for both outcomes: a refusal must leave no dialog, and an accepted amount
        // must open one.
        auto* dialog = kit::testing::findOf<LumoCirlesDeleteView>();
        if (c.toast)
            EXPECT_THAT(messages(), Contains(c.toast));
        if (c.alert) {
            EXPECT_EQ(alertMessage(), c.alert);
            kit::testing::pressAlertButton("确定");
        }
        if (!c.toast && !c.alert) {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->descrptionString(), "你确定要打赏作者甲金币吗？");
            // The amount stays in the field while the question is open, since nothing has been
            // sent yet.
            EXPECT_EQ(amounts.rewardTextField()->text(), c.typed);
            // Closed without an answer, so these cases send no reward and the next one starts
            // without a dialog.
            dialog->dismiss();
        } else {
            EXPECT_EQ(dialog, nullptr);
            if (std::string(c.toast ? c.toast : "") == "金币数值不能为零")
                EXPECT_EQ(amounts.rewardTextField()->text(), c.fieldAfter);
        }
        // Holds for accepted and refused amounts alike: the button closes the keyboard before it
        // reports anything.
        EXPECT_FALSE(amounts.rewardTextField()->isFirstResponder()) << "the keyboard closed";
        advance(2);
        kit::testing::settle();
    }
}

TEST_F(RewardTest, ARewardOnTheAmountScreenReturnsToTheDetailScreenOfItsKind)
{
    for (const unsigned long kind : {1ul, 2ul}) {
        SCOPED_TRACE(kind);
        service.clearLog();
        // Both detail screens are on the stack: the one of the kind is found by name.
        detail_ = kind == 1 ? std::shared_ptr<DetailScreen>(std::make_shared<TopicDetail>())
                            : std::shared_ptr<DetailScreen>(std::make_shared<MaterialDetail>());
        // The screen of the other kind. It lies above the wanted one, so simply going back a fixed
        // number of screens would land on it.
        auto other = kind == 1 ? std::shared_ptr<DetailScreen>(std::make_shared<MaterialDetail>())
                               : std::shared_ptr<DetailScreen>(std::make_shared<TopicDetail>());
        navigation_ = present(std::make_shared<kit::ViewController>());
        navigation_->pushViewController(detail_, false);
        navigation_->pushViewController(other, false);
        // Loads the views, which is when detail_ gets its button. The weak pointer taken below
        // would otherwise be empty and the title would not change.
        kit::testing::settle();
        // The detail of the kind opens the sheet on top of the other one, as a stack can grow.
        auto sheet = std::make_shared<LoadedSheet>();
        sheet->rewardType = kind;
        sheet->subjectInfo = topic(7, "7");
        std::weak_ptr<LumoCouresRewardButton> button = detail_->button;
        // The same work as the callback in DetailScreen::openSheet(), set here by hand because the
        // sheet is pushed above another screen.
        sheet->blkcallBack = [this, button](const std::string& total) {
            detail_->totals.push_back(total);
            if (auto rewarded = button.lock()) {
                rewarded->setIsPraised(true);
                rewarded->setStrReward(total);
            }
        };
        navigation_->pushViewController(sheet, false);
        waitForLoad(*sheet);
        // The balance of 20 is well above the 3 typed, so neither the balance nor the limit of
        // either kind interferes.
        auto& amounts = openAmounts(Reply::json({{"flag", true}, {"result", 20}}));
        ASSERT_TRUE(kit::testing::typeInto(*amounts.rewardTextField(), "3"));
        ASSERT_TRUE(kit::testing::tap(*amounts.sureButton()));
        confirm(Reply::json({{"flag", true}, {"result", "SUCCESS"}}));
        EXPECT_EQ(sentBody()["coinNums"], 3);
        advance(1);
        kit::testing::settle();
        EXPECT_THAT(messages(), Contains("打赏成功"));
        // The stack was root, detail_, other, sheet, amounts. Returning to detail_ removes
        // everything above it, the other detail screen included, which leaves two.
        EXPECT_EQ(navigation_->topViewController(), detail_);
        EXPECT_EQ(navigation_->viewControllers().size(), 2u) << "the sheet and the amount screen went";
        // 7 + 3 = 10. A single entry also shows that the callback ran once.
        EXPECT_EQ(detail_->totals, std::vector<std::string>{"10"});
        EXPECT_EQ(detail_->button->titleForState(kit::ControlStates::Normal), "打赏 (10)");
        EXPECT_TRUE(detail_->button->isReward());
        advance(2);
    }
}

TEST_F(RewardTest, AnUnknownBalanceLeavesTheDecisionToTheService)
{
    openSheet<TopicDetail>(topic());
    // The service refuses the balance request: the balance stays unknown.
    auto& amounts = openAmounts(Reply::json({{"flag", false}, {"msg", "稍后再试"}}));
    // The label shows 0 for an unknown balance as it would for an empty one. Only sumCount() tells
    // them apart, and the check must use that: comparing 5 with the label would refuse it.
    EXPECT_EQ(amounts.coinNumberLabel()->text(), "0");
    EXPECT_FALSE(amounts.sumCount().has_value());
    advance(2);
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::typeInto(*amounts.rewardTextField(), "5"));
    ASSERT_TRUE(kit::testing::tap(*amounts.sureButton()));
    kit::testing::settle();
    EXPECT_THAT(messages(), Not(Contains("数额不足")));
    // The refusal now comes from the service, after the dialog, and not from the screen's own
    // check.
    confirm(Reply::json({{"flag", true}, {"result", "NO_ENOUGH_MONEY"}}));
    EXPECT_THAT(messages(), Contains("您的金币不够"));
    EXPECT_EQ(navigation_->topViewController().get(), &amounts) << "the screen stays";

    // The repeat text of the amount screen.
    advance(2);
    kit::testing::settle();
    // Tapped without typing again: after a refusal the amount is still in the field, so the dialog
    // opens at once.
    ASSERT_TRUE(kit::testing::tap(*amounts.sureButton()));
    confirm(Reply::json({{"flag", true}, {"result", "REPEAT_OPE"}}));
    EXPECT_THAT(messages(), Contains("重复打赏该话题"));

    // Nor does a balance request that never reaches the service.
    service.clearLog();
    advance(2);
    // A fresh sheet on a new stack, so nothing is left of the balance from the first half.
    auto sheet = openSheet<TopicDetail>(topic());
    auto& unreachable = openAmounts(Reply::withStatus(503));
    EXPECT_FALSE(unreachable.sumCount().has_value());
    advance(2);
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::typeInto(*unreachable.rewardTextField(), "4"));
    ASSERT_TRUE(kit::testing::tap(*unreachable.sureButton()));
    kit::testing::settle();
    // The dialog opening is the proof: an unknown balance is not treated as too small, whether the
    // service refused or failed to answer.
    EXPECT_NE(kit::testing::findOf<LumoCirlesDeleteView>(), nullptr);
}

} // namespace
