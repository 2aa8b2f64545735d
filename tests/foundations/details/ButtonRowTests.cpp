// The button row of course and material details: the configuration switches,
// sharing, the download button, the material's own fields, the favourite and
// praise requests with the record kept up to date, the reward hand-over, and
// the colours of the activity rows.
#include "tests/foundations/details/DetailsTest.h"

#include "foundations/details/LumoCourseButtonView.h"
#include "foundations/details/LumoCourseDetailsActivityView.h"
#include "foundations/details/LumoCourseDetailsMiddlelImageView.h"
#include "foundations/details/LumoCourseFavoriteButton.h"
#include "foundations/details/LumoCoursePraiseButton.h"

#include "foundations/course/download/LumoCourseDownloadButton.h"

#include "foundations/comment/LumoCouresRewardButton.h"

#include "media/sharing/LumoShareCustom.h"
#include "media/sharing/LumoSharedButton.h"

#include "platform/outside/ShareClient.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

using namespace kit::testing;
using foundation::Json;

namespace {

using detailstest::DetailsTest;

// Which buttons a row shows.
struct CourseRowButtonsShown {
    // The order matters: the tables below and `shown()` fill these by position.
    bool praise, favorite, share, download, reward;
    // Compares all five flags, which lets one `EXPECT_EQ` check a whole row.
    bool operator==(const CourseRowButtonsShown&) const = default;
};

// Starts each test with no configuration attributes, share keys present and a screen 320 wide.
// Tests that need something else call `configure` or `useShareKeys` again before they build a row.
class ButtonRowTest : public DetailsTest {
protected:
    void SetUp() override
    {
        DetailsTest::SetUp();
        configure({});
        useShareKeys(true);
        openScreen(320);
    }
    // Builds a row and puts it on the screen so that its buttons can be tapped. Only type 2 gets
    // the material function code; any other type, 3 included, gets the course code.
    std::shared_ptr<LumoCourseButtonView> row(const std::shared_ptr<LumoCourseDetailsInfo>& info, long configType = 1)
    {
        auto view = LumoCourseButtonView::initWithFunctionCode(
            configType == 2 ? LumoCourseButtonView::kMaterialFunctionCode : LumoCourseButtonView::kCourseFunctionCode,
            configType, info);
        // Only the position is changed. The width and height are the ones the row worked out from
        // its buttons while it was built, and the layout tests read them back.
        view->setFrame({0, 100, view->frame().width(), view->frame().height()});
        put(view);
        return view;
    }
    // A button that is switched off is never made, so a null pointer is the sign that it is
    // hidden.
    static CourseRowButtonsShown shown(const LumoCourseButtonView& view)
    {
        return {view.praiseButton() != nullptr, view.favoriteButton() != nullptr, view.sharedButton() != nullptr,
            view.downloadButton() != nullptr, view.rewardButton() != nullptr};
    }
};

// GoogleTest finds this through the argument's namespace and prints the five flags by name when a
// comparison fails, so it has to stay in the same namespace as the struct.
void PrintTo(const CourseRowButtonsShown& s, std::ostream* out)
{
    *out << "praise " << s.praise << " favourite " << s.favorite << " share " << s.share << " download " << s.download
         << " reward " << s.reward;
}

// Changes one attribute at a time and compares the complete set of buttons, so a switch that hid a
// second button would fail too.
TEST_F(ButtonRowTest, OnlyAnAttributeOfExactlyNHidesAButton)
{
    struct Case {
        long configType;
        const char* attribute;
        const char* value;
        CourseRowButtonsShown expected;
    };
    // Only the exact value "N" hides a button: "n", "NO", an empty value and " N" all leave it in
    // place. A course row has a download button and no reward button, a material row the reverse,
    // and type 3 keeps nothing but sharing.
    const Case cases[] = {
        {1, nullptr, nullptr, {true, true, true, true, false}},
        {1, "STUDY_COURSE_APPRAISE_BUTTON", "N", {false, true, true, true, false}},
        {1, "STUDY_COURSE_APPRAISE_BUTTON", "n", {true, true, true, true, false}},
        {1, "STUDY_COURSE_COLLECT_BUTTON", "N", {true, false, true, true, false}},
        {1, "STUDY_COURSE_COLLECT_BUTTON", "NO", {true, true, true, true, false}},
        {1, "STUDY_COURSE_DOWNLOAD_BUTTON", "N", {true, true, true, false, false}},
        {1, "STUDY_COURSE_DOWNLOAD_BUTTON", "", {true, true, true, true, false}},
        {2, nullptr, nullptr, {true, true, true, false, true}},
        {2, "STUDY_LIBRARY_APPRAISE_BUTTON", "N", {false, true, true, false, true}},
        {2, "COLLECT_LIBRARY_BUTTON", "N", {true, false, true, false, true}},
        {2, "OFFER_LIBRARY_BUTTON", "N", {true, true, true, false, false}},
        {2, "OFFER_LIBRARY_BUTTON", " N", {true, true, true, false, true}},
        {3, nullptr, nullptr, {false, false, true, false, false}},
    };
    for (const auto& c : cases) {
        // The dashes stand in for null pointers, which cannot be made into a string.
        SCOPED_TRACE(
            std::to_string(c.configType) + " " + (c.attribute ? c.attribute : "-") + "=" + (c.value ? c.value : "-"));
        std::map<std::string, std::string> attributes;
        if (c.attribute)
            attributes[c.attribute] = c.value;
        // The first map is for courses and the second for materials. Type 3 gets two empty maps.
        configure(c.configType == 1 ? attributes : std::map<std::string, std::string>{},
            c.configType == 2 ? attributes : std::map<std::string, std::string>{});
        auto info = course(7);
        // Set in every case, so the share column stays true throughout and only the attributes
        // make a difference.
        info->isCanShare = true;
        EXPECT_EQ(shown(*row(info, c.configType)), c.expected);
    }
}

TEST_F(ButtonRowTest, ShareNeedsAShareableRecordAndTheWeChatKeysDownloadTheFunction)
{
    struct Case {
        bool canShare;
        bool keys;
        bool offlineFunction;
        bool share;
        bool download;
    };
    // The first row has everything on and each later row turns one input off. Losing the record's
    // flag or the keys removes only the share button; losing the offline function removes only the
    // download button.
    const Case cases[] = {
        {true, true, true, true, true},
        {true, false, true, false, true},
        {false, true, true, false, true},
        {true, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.canShare) + std::to_string(c.keys) + std::to_string(c.offlineFunction));
        // The configuration and the keys come before `row()`, because the row decides on its
        // buttons while it is built.
        configure({}, {}, c.offlineFunction);
        useShareKeys(c.keys);
        auto info = course(7);
        info->isCanShare = c.canShare;
        const auto view = row(info);
        EXPECT_EQ(view->sharedButton() != nullptr, c.share);
        EXPECT_EQ(view->downloadButton() != nullptr, c.download);
    }
}

TEST_F(ButtonRowTest, TheShareButtonSharesTheRecord)
{
    // The share client is one object for the whole process. It is reset before the app is
    // registered, so the test starts from a known state, and again at the end, so the registration
    // does not reach later tests.
    outside::ShareClient::shared().reset();
    outside::ShareClient::shared().registerApp("wx-key");
    auto info = course(7);
    info->isCanShare = true;
    info->desc = "好课";
    info->shareUrl = "https://learn.example/c/7";
    const auto view = row(info);
    ASSERT_TRUE(view->sharedButton());
    ASSERT_TRUE(tap(*view->sharedButton()));
    // Read from a static accessor, so it shows what the tap handed over without going through the
    // button.
    const auto shared = LumoShareCustom::shareObject();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->title, "Course 7");
    EXPECT_EQ(shared->desc, "好课");
    EXPECT_EQ(shared->shareUrl, "https://learn.example/c/7");
    outside::ShareClient::shared().reset();
}

TEST_F(ButtonRowTest, ButtonsSitInOneLineWithTheScreenGap)
{
    auto info = course(7);
    info->isCanShare = true;
    const auto view = row(info);
    // The gap is 26 on a screen 320 wide and grows in proportion: (screen width) * 26 / 320. The
    // first 320 is the width given to `openScreen` in the set-up and has to change with it.
    const double gap = 320.0 * 26 / 320;
    // Left to right, in the order in which the row places them.
    const std::vector<kit::View*> buttons{view->praiseButton().get(), view->favoriteButton().get(),
        view->sharedButton().get(), view->downloadButton().get()};
    double x = 0;
    for (kit::View* button : buttons) {
        ASSERT_NE(button, nullptr);
        EXPECT_DOUBLE_EQ(button->frame().x(), x);
        EXPECT_DOUBLE_EQ(button->frame().y(), 24);
        // `x` is where the next button should begin: 0 for the first, then the first button's
        // width plus 26, and so on.
        x += button->frame().width() + gap;
    }
    // After the loop `x` includes a gap behind the last button. With button widths adding up to W,
    // `x` is W + 4 * 26 = W + 104. The frame leaves the last gap out, at W + 78, while the content
    // size keeps it.
    EXPECT_DOUBLE_EQ(view->frame().width(), x - gap);
    // The 24 is the space above the buttons, the same value as their `y`.
    EXPECT_DOUBLE_EQ(view->frame().height(), LumoFantasyButton::height() + 24);
    EXPECT_DOUBLE_EQ(view->contentSize().width, x);
    EXPECT_FALSE(view->bounces());
    EXPECT_FALSE(view->showsHorizontalScrollIndicator());
}

// No buttons is a case of its own: the width rule of the test above, `x` minus one gap, would come
// to -26 here.
TEST_F(ButtonRowTest, ARowWithoutButtonsTakesNoRoom)
{
    // Two attributes remove praise and favourite, and the missing offline function removes
    // download. Sharing is absent because the record is left as the helper makes it, without
    // `isCanShare` being set.
    configure({{"STUDY_COURSE_APPRAISE_BUTTON", "N"}, {"STUDY_COURSE_COLLECT_BUTTON", "N"}}, {}, false);
    const auto view = row(course(7));
    EXPECT_DOUBLE_EQ(view->frame().width(), 0);
    EXPECT_DOUBLE_EQ(view->frame().height(), 0);
}

TEST_F(ButtonRowTest, ATextCourseShowsItsDownloadButtonDisabled)
{
    // The video course is the counterpart that shows the button is not simply disabled for
    // everything.
    for (const auto type : {LumoCourseDetailsInfo::kTypeText, LumoCourseDetailsInfo::kTypeVideo}) {
        SCOPED_TRACE(type);
        const auto view = row(course(7, type));
        ASSERT_TRUE(view->downloadButton());
        EXPECT_EQ(view->downloadButton()->isEnabled(), type != LumoCourseDetailsInfo::kTypeText);
        // The button has to hold the row's own record, not another with equal values.
        EXPECT_EQ(view->downloadButton()->courseDetailsInfo(), view->courseDetailsInfo);
    }
}

TEST_F(ButtonRowTest, AMaterialCopiesItsOwnFieldsAndRewardsThroughTheDelegate)
{
    // Notes each reward tap. The buttons are kept as plain pointers for comparing addresses only,
    // so they must not be used once the row is gone.
    struct Delegate : LumoCourseButtonViewDelegate {
        // Tells the row that this delegate takes the reward call.
        bool answersDidClickReward() const override { return true; }
        void didClickRewardWithButton(
            LumoCouresRewardButton& button, const std::shared_ptr<LumoCourseDetailsInfo>& info) override
        {
            buttons.push_back(&button);
            infos.push_back(info);
        }
        std::vector<LumoCouresRewardButton*> buttons;
        std::vector<std::shared_ptr<LumoCourseDetailsInfo>> infos;
    };
    auto info = course(7, LumoCourseDetailsInfo::kTypeImage);
    // Differs from course id 7 on purpose, so the check for 70 below proves that the id was
    // replaced.
    info->libraryId = 70;
    // These are the material's own fields. The row copies them into `isAppraised` and
    // `isCollected`, the fields used for courses.
    info->appraiseFlag = true;
    info->collectFlag = true;
    info->appraiseNumber = 4;
    info->rewardNumber = 2;
    const auto view = row(info, 2);
    // The row writes into the record it was given, so everyone who shares that record sees the
    // material's id as its course id.
    EXPECT_EQ(info->courseId.integerValue(), 70);
    EXPECT_TRUE(info->isAppraised);
    EXPECT_TRUE(info->isCollected);
    EXPECT_FALSE(view->downloadButton());
    ASSERT_TRUE(view->praiseButton() && view->favoriteButton() && view->rewardButton());
    // A material uses 3 as praise target and 5 as favourite type. The 5 is what the favourite
    // request later sends as `objType`.
    EXPECT_EQ(view->praiseButton()->targetType(), 3u);
    EXPECT_TRUE(view->praiseButton()->isPraised());
    EXPECT_EQ(view->favoriteButton()->type(), 5u);
    EXPECT_TRUE(view->favoriteButton()->isFavorite());

    // Kept in a local so that the delegate lives through the tap, whatever kind of pointer the row
    // holds.
    auto delegate = std::make_shared<Delegate>();
    view->aDelegate = delegate;
    ASSERT_TRUE(tap(*view->rewardButton()));
    ASSERT_EQ(delegate->buttons.size(), 1u);
    EXPECT_EQ(delegate->buttons[0], view->rewardButton().get());
    EXPECT_EQ(delegate->infos[0], info);
}

// Taps the favourite button in both states and for both kinds of row, then checks the request, the
// button and the record.
TEST_F(ButtonRowTest, FavouriteRequestsByStateAndTypeAndKeepsTheRecord)
{
    struct Case {
        long configType;
        bool favorite;
        const char* path;
        const char* objType;
    };
    // The current state picks the path, collect or cancel, and the configuration type picks
    // `objType`: 3 for a course, 5 for a material.
    const Case cases[] = {
        {1, false, "/studyCommon/collect", "3"},
        {1, true, "/studyCommon/cancelCollect", "3"},
        {2, false, "/studyCommon/collect", "5"},
        {2, true, "/studyCommon/cancelCollect", "5"},
    };
    // The answers wait a little, so that the button is seen disabled while its request runs.
    service.on("*", "/studyCommon/collect",
        testsupport::Reply::json({{"flag", true}, {"msg", "收藏成功"}}).after(0.5));
    service.on("*", "/studyCommon/cancelCollect",
        testsupport::Reply::json({{"flag", true}, {"msg", "取消收藏"}}).after(0.5));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.objType);
        service.clearLog();
        auto info = course(7);
        // A material row replaces the course id with the library id. Making both 7 lets one
        // `objId` check serve all four cases.
        info->libraryId = 7;
        // A course row takes its state from `isCollected`, while a material row overwrites that
        // with `collectFlag`. Both are set so that either kind starts in the state of the case.
        info->isCollected = c.favorite;
        info->collectFlag = c.favorite;
        const auto view = row(info, c.configType);
        auto& button = *view->favoriteButton();
        std::vector<bool> reported;
        // The row has already put its own handler here, and that handler keeps the record up to
        // date. It is copied and called first, so once `reported` has an entry the record has
        // changed as well. Replacing it outright would leave `info->isCollected` at its old value.
        button.favoriteComplete = [&reported, old = button.favoriteComplete](bool state) {
            old(state);
            reported.push_back(state);
        };
        ASSERT_TRUE(tap(button));
        // Checked before the loop runs on to the answer, which is half a second away.
        EXPECT_FALSE(button.isEnabled());
        ASSERT_TRUE(runUntil([&] { return !reported.empty(); }, 10));
        const auto request = service.last(c.path);
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.param("objId"), "7");
        EXPECT_EQ(request.param("objType"), c.objType);
        EXPECT_EQ(request.param("userId"), "42");
        EXPECT_EQ(request.param("orgId"), "9");
        // Exactly one report, carrying the new state and not the one before the tap.
        EXPECT_EQ(reported, std::vector<bool>{!c.favorite});
        EXPECT_EQ(button.isFavorite(), !c.favorite);
        EXPECT_EQ(info->isCollected, !c.favorite);
        EXPECT_TRUE(button.isEnabled());
        EXPECT_THAT(messages(), testing::Contains(c.favorite ? "取消收藏" : "收藏成功"));
        // The next case puts its row in the same place, so this one has to leave the screen first.
        view->removeFromSuperview();
        advance(3);
    }
}

TEST_F(ButtonRowTest, AFailedFavouriteKeepsTheStateAndReenablesTheButton)
{
    service.on("*", "/studyCommon/collect", testsupport::Reply::withStatus(500));
    auto info = course(7);
    const auto view = row(info);
    auto& button = *view->favoriteButton();
    ASSERT_TRUE(tap(button));
    // Waiting for the request first makes sure that the button's enabled state is judged after the
    // attempt was really sent.
    ASSERT_TRUE(service.waitForRequests("/studyCommon/collect", 1, 10));
    ASSERT_TRUE(runUntil([&] { return button.isEnabled(); }, 10));
    // Neither the button nor the record may run ahead of the server: both change only on success.
    EXPECT_FALSE(button.isFavorite());
    EXPECT_FALSE(info->isCollected);
    EXPECT_THAT(messages(), testing::Not(testing::Contains("收藏成功")));
}

// A course and a material praise through different paths, with different parameters and different
// ways to get the new count.
TEST_F(ButtonRowTest, PraiseSendsTheRequestOfItsTargetAndKeepsTheRecord)
{
    // The two results are chosen to tell the counting rules apart. A course takes the count from
    // the answer, so 4 becomes 12. A material ignores the result of 0 and adds one to its own
    // count, so 4 becomes 5.
    service.on("*", "/basicCourse/userAppraise", testsupport::Reply::json({{"flag", true}, {"result", 12}}));
    service.on("*", "/celebrity/praise", testsupport::Reply::json({{"flag", true}, {"result", 0}}));
    struct Case {
        long configType;
        const char* path;
        long count;
    };
    for (const Case& c : {Case{1, "/basicCourse/userAppraise", 12}, Case{2, "/celebrity/praise", 5}}) {
        SCOPED_TRACE(c.path);
        service.clearLog();
        auto info = course(7);
        info->libraryId = 7;
        info->appraiseNumber = 4;
        const auto view = row(info, c.configType);
        ASSERT_TRUE(tap(*view->praiseButton()));
        // Waits on the record and not on the button, since the record is what has to be up to date
        // for the checks below.
        ASSERT_TRUE(runUntil([&] { return info->isAppraised; }, 10));
        const auto request = service.last(c.path);
        EXPECT_EQ(request.method, "POST");
        // The course sends its target as numbers in a JSON body. The material sends its id as a
        // parameter with an empty JSON object as the body.
        if (c.configType == 1) {
            EXPECT_EQ(request.json()["objType"], 1);
            EXPECT_EQ(request.json()["objId"], 7);
        } else {
            EXPECT_EQ(request.param("libraryId"), "7");
            EXPECT_EQ(request.json(), Json::object());
        }
        EXPECT_EQ(info->appraiseNumber.integerValue(), c.count);
        EXPECT_TRUE(view->praiseButton()->isPraised());
        view->removeFromSuperview();
        advance(3);
    }
}

TEST_F(ButtonRowTest, APraiseButtonOfAnotherTargetSendsNothing)
{
    // Built without a row, because neither a course row nor a material row makes a praise button
    // for target 2.
    const auto button = LumoCoursePraiseButton::initWithTargetType(2, 7, false, 0);
    put(button);
    ASSERT_TRUE(tap(*button));
    // Gives a request time to go out, so that an empty log means none was sent and not that the
    // test looked too early.
    advance(1);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(ButtonRowTest, TheMaterialCoverReportsItsTypeAndShowsItsBadge)
{
    // Flat pictures that differ only in their red value, 10 and 20, so that `showsPicture` can
    // tell which one the badge holds.
    usePictures(
        {{"details_picture", graphics::Color::rgb(10, 0, 0)}, {"details_play", graphics::Color::rgb(20, 0, 0)}});
    struct Case {
        unsigned long long type;
        const char* badge;
    };
    // Type 1 gets the play badge and types 2, 6 and 8 the picture badge. An empty name means that
    // the badge has no image, as for 7 and 9.
    for (const Case c : {Case{1, "details_play"}, Case{2, "details_picture"}, Case{6, "details_picture"},
             Case{8, "details_picture"}, Case{7, ""}, Case{9, ""}}) {
        SCOPED_TRACE(c.type);
        const auto cover = LumoCourseDetailsMiddlelImageView::initWithSize({300, 200}, course(7, c.type));
        cover->setFrame({10, 100, 300, 200});
        put(cover);
        std::vector<unsigned long long> reported;
        // The first tap comes before a callback is set and has to pass without effect; the second
        // then reports the type exactly once.
        ASSERT_TRUE(tap(*cover->middleImageView));
        EXPECT_TRUE(reported.empty());
        cover->didClickImageCallBack = [&](unsigned long long type) { reported.push_back(type); };
        ASSERT_TRUE(tap(*cover->middleImageView));
        EXPECT_EQ(reported, std::vector<unsigned long long>{c.type});
        // The badge is centred on the cover: (300 - 58.5) / 2 = 120.75 across and (200 - 58.5) / 2
        // = 70.75 down. The frame is the same when there is no image to show.
        EXPECT_EQ(cover->badgeImageView()->frame(), (kit::Rect{(300 - 58.5) / 2, (200 - 58.5) / 2, 58.5, 58.5}));
        if (std::string_view(c.badge).empty())
            EXPECT_TRUE(cover->badgeImageView()->image().isNull());
        else
            EXPECT_TRUE(showsPicture(cover->badgeImageView()->image(), c.badge));
        cover->removeFromSuperview();
    }
}

// Needs no fixture, since the rows are only built and read, never put on a screen or tapped.
TEST(CourseActivityRowTest, ColoursFollowTheTypeUnlessPassed)
{
    struct Case {
        const char* type;
        long long passed;
        const char* name;
        graphics::Color badge;
        bool greyBox;
    };
    // An unknown type such as XYZ borrows its name from HD but its colour from KC. A passed value
    // of 1 or 2 turns the badge and the box grey and leaves the name alone, while 0 and 3 keep the
    // colour of the type.
    const Case cases[] = {
        {"KC", 0, "课程", graphics::Color::rgb(42, 146, 234), false},
        {"KS", 0, "考试", graphics::Color::rgb(237, 77, 77), false},
        {"LX", 0, "练习", graphics::Color::rgb(63, 113, 242), false},
        {"DY", 0, "调研", graphics::Color::rgb(133, 198, 50), false},
        {"TP", 0, "投票", graphics::Color::rgb(234, 196, 42), false},
        {"CP", 0, "测评", graphics::Color::rgb(248, 178, 44), false},
        {"GQ", 0, "关卡", graphics::Color::rgb(238, 107, 66), false},
        {"LINK", 0, "链接", graphics::Color::rgb(71, 189, 132), false},
        {"HD", 0, "活动", graphics::Color::rgb(53, 200, 198), false},
        {"CJ", 0, "抽奖", graphics::Color::rgb(188, 95, 208), false},
        {"XYZ", 0, "活动", graphics::Color::rgb(42, 146, 234), false},
        {"KS", 1, "考试", graphics::Color::rgb(204, 204, 204), true},
        {"CJ", 2, "抽奖", graphics::Color::rgb(204, 204, 204), true},
        {"KS", 3, "考试", graphics::Color::rgb(237, 77, 77), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.passed));
        const auto row = LumoCourseDetailsActivityView::initWithSize({345, 35}, c.type, "Activity", c.passed);
        EXPECT_EQ(row->typeLabel()->text(), c.name);
        EXPECT_EQ(row->typeLabel()->backgroundColor(), c.badge);
        if (c.greyBox)
            EXPECT_EQ(row->backgroundColor(), graphics::Color::rgb(240, 240, 240));
        else
            EXPECT_NE(row->backgroundColor(), graphics::Color::rgb(240, 240, 240));
        // The badge starts at 15 and is centred in height: (35 - 22) / 2 = 6.5. The title starts
        // at 15 + 35 + 10 = 60, after the badge's width and a gap of 10. The arrow is set from the
        // right edge, at 345 - 20 = 325.
        EXPECT_DOUBLE_EQ(row->typeLabel()->frame().x(), 15);
        EXPECT_DOUBLE_EQ(row->typeLabel()->frame().y(), (35 - 22) / 2.0);
        EXPECT_DOUBLE_EQ(row->titleLabel()->frame().x(), 15 + 35 + 10);
        EXPECT_DOUBLE_EQ(row->arrowImageView()->frame().x(), 345 - 20);
    }
}

} // namespace
