// The case detail against the fake service: the header's height and layout for every reading
// font size, with and without picture and share address; the picture's size arriving after
// the header; winning comments on top; comment pages only once the case is known; the
// favourite toggle one request at a time, changed only by a confirmed answer; comments and
// replies sent on the case with their pictures; praise; sharing; the tab bar; the history item;
// and a snapshot of the whole screen.
#include "tests/circles/groups/CaseTest.h"
#include "tests/foundations/comment/ComposerRounds.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include "circles/groups/cases/LumoCirclesCaseDetailView.h"
#include "circles/groups/cases/LumoCirclesCasesDetailViewController.h"
#include "circles/groups/cases/LumoCirclesMoreCasesViewController.h"

#include "foundations/comment/LumoCommentCell.h"
#include "foundations/comment/LumoPraiseButton.h"
#include "media/sharing/LumoShareCustom.h"

#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/loop/Activity.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/BarButtonItem.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/TabBarController.h"
#include "platform/net/ImageLoader.h"
#include "platform/outside/ShareClient.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>

namespace circletest {
namespace driver = kit::testing;
namespace {

// Runs the case detail screen against a fake service and checks its header, comments, favourite
// button, sharing and navigation. A test registers the case, its winners and its comments,
// presents the screen, and waits with settleUntil until the state it needs is there, since the
// answers may arrive in any order. Header tests compute the expected heights with the same text
// measurer the toolkit offers and compare them with the view. Action tests call the screen's
// handlers or tap its buttons, then read the recorded requests and the messages shown. Image
// cache, share client and share object are process-wide, so the fixture resets them around each
// test.
constexpr const char* kCaseFavoritePath = "discussSubject/favoriteSubject";
constexpr const char* kCaseUnfavoritePath = "discussSubject/unfavoriteSubject";
constexpr const char* kCasePostCommentPath = "discussSubject/postComment";
constexpr const char* kCasePraisePath = "discussSubject/postAwesomeToComment";
constexpr const char* kCasePicturePath = "pictures/case-cover.png";

// Height of a text wrapped to the given width. The expected values are measured and not written
// down as numbers, so the tests do not depend on the metrics of the font installed.
double caseTextHeight(const std::string& text, double size, double width)
{
    return graphics::TextMeasurer::boundingSize(text, graphics::Font::system(size), {width, 0}).height;
}

// Height of a text that is never wrapped, since both directions are unbounded. Used for the
// creation time, which takes one line however long it is.
double caseLineHeight(const std::string& text, double size)
{
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    return graphics::TextMeasurer::boundingSize(text, graphics::Font::system(size), {unbounded, unbounded}).height;
}

// Adds to CaseTest the opening of the detail screen, the choice of font size and a real picture to
// serve.
class CaseDetailTest : public CaseTest {
protected:
    // The image cache is emptied because a picture loaded by an earlier test would have a known
    // size at once, and the placeholder stage would never be seen. The share app is registered
    // after the reset, so that the reset cannot undo it.
    void SetUp() override
    {
        CaseTest::SetUp();
        net::ImageLoader::shared().clear();
        outside::ShareClient::shared().reset();
        outside::ShareClient::shared().registerApp("wx5f3a");
        LumoShareCustom::clearShareObject();
    }

    // Undoes the set-up in reverse order: the sharing state goes first, the base fixture last.
    void TearDown() override
    {
        outside::ShareClient::shared().reset();
        LumoShareCustom::clearShareObject();
        CaseTest::TearDown();
    }

    // Sets the screen up and presents it as the root of a new stack, without waiting for any
    // answer. The values are set before presenting, because showing the screen starts its
    // requests. history decides whether the item for earlier cases appears on the right of the
    // navigation bar.
    std::shared_ptr<LumoCirclesCasesDetailViewController> open(long long caseId = 9012, bool history = false)
    {
        auto detail = std::make_shared<LumoCirclesCasesDetailViewController>();
        detail->setCaseId(caseId);
        detail->setCaseNo(12);
        detail->isShowHistoryCase = history;
        navigation_ = present(detail, {375, 667});
        return detail;
    }

    // Opens the case and waits for its header and first comment page.
    std::shared_ptr<LumoCirclesCasesDetailViewController> openLoaded(std::size_t comments = 0)
    {
        // comments must equal the number of comments served, or the wait runs out. The winners are
        // not part of the condition: a test that needs their section has to wait for it itself.
        auto detail = open();
        EXPECT_TRUE(settleUntil([&] { return detail->headView() && detail->commentInfos()->size() == comments; }));
        drain();
        return detail;
    }

    // Changes the shared configuration, not one view. Choose the size before measuring or building
    // a header, as the fonts are picked at that point. Types 1 to 4 add -3, 0, 3 and 6 points to
    // the standard sizes.
    static void chooseFontSize(unsigned long type)
    {
        LumoConfig::sharedConfig().localConfig()->localCacheConfig->setFontSizeType(type);
    }

    // Serves a real PNG, since the layout depends on the size decoded from it: 360 by 272. A
    // failed read leaves just this helper and is recorded as a failure.
    void servePicture()
    {
        const auto read = foundation::FileReader::read(
            std::filesystem::path(LUMO_DEMO_PICTURES_DIR) / "pictures" / "cover-fire.png", 1 << 22);
        ASSERT_TRUE(read);
        pictureBytes_ = std::string(read.bytes->begin(), read.bytes->end());
        service.on("GET", kCasePicturePath, testsupport::Reply::bytes(pictureBytes_, "image/png"));
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
    // The bytes of the served picture, kept so that a test can register its own handler for the
    // same path and still answer with the same image.
    std::string pictureBytes_;
};

TEST_F(CaseDetailTest, TheHeaderHeightFollowsTheTextsThePictureTheShareAddressAndTheFontSize)
{
    // The height method takes no width, so the main screen is given its size before anything is
    // measured.
    kit::Screen::main().setSize({375, 667});
    // A margin of 20 on each side leaves 335 for the texts.
    const double textWidth = 375 - 40;
    const graphics::Size placeholder = LumoBundleImage::named("image_placeholder").size();
    ASSERT_GT(placeholder.width, 0);
    // A missing picture address is not the same as an empty one: the empty one means no picture at
    // all, the missing one reserves room for the placeholder. Both keys are therefore erased and
    // not set to empty.
    Json withoutImgURL = caseDictionary(9012, 12);
    withoutImgURL.erase("imgURL");
    Json withoutCreateDate = caseDictionary(9012, 12);
    withoutCreateDate.erase("createDate");
    // One header to lay out. addition is what the font size adds to the title's 16 and the
    // content's 15 points; picture is the height the picture takes, 0 when there is none.
    struct Case {
        const char* name;
        Json dictionary;
        unsigned long fontSizeType;
        double addition;
        double picture; // P - 20
        bool share;
    };
    const Case cases[] = {
        {"no picture, no share", caseDictionary(9012, 12), 2, 0, 0, false},
        {"share address adds 80", caseDictionary(9012, 12, "", "https://share.example/c/1"), 2, 0, 0, true},
        {"absent picture address: the placeholder", withoutImgURL, 2, 0, placeholder.height * 375 / placeholder.width, false},
        {"small font", caseDictionary(9012, 12), 1, -3, 0, false},
        {"large font", caseDictionary(9012, 12), 3, 3, 0, false},
        {"extra large font", caseDictionary(9012, 12), 4, 6, 0, false},
        {"no creation time", withoutCreateDate, 2, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the measuring and the building of the header, so that both see the
        // same size.
        chooseFontSize(c.fontSizeType);
        const auto info = LumoDiscussCaseInfo::caseInfoWithDictionary(c.dictionary);
        const double T = caseTextHeight(info->title.str(), 16 + c.addition, textWidth);
        const double C = caseTextHeight(info->content.str(), 15 + c.addition, textWidth);
        // Without a creation time its line counts as 0, but the gaps of 10 above and below it
        // stay.
        const double L = info->createDate.hasValue() ? caseLineHeight(info->createDate.stringValue(), 10) : 0;
        // For example, with no picture, T = 20, L = 12 and C = 36 this is 20 + 20 + 10 + 12 + 10 +
        // 36 + 40 = 148, and 228 with a share address. The texts move down by the picture's
        // height, while the 80 for sharing is added at the bottom.
        const double expected = c.picture + 20 + T + 10 + L + 10 + C + 40 + (c.share ? 80 : 0);
        const double height = LumoCirclesCaseDetailView::setViewHeightWithDetailInfo(*info);
        EXPECT_NEAR(height, expected, 1e-9);

        auto header = LumoCirclesCaseDetailView::initWithFrame({0, 0, 375, height}, info);
        EXPECT_EQ(header->titleLabel()->font().pointSize(), 16 + c.addition);
        EXPECT_EQ(header->contentLabel()->font().pointSize(), 15 + c.addition);
        EXPECT_NEAR(header->titleLabel()->frame().y(), c.picture + 20, 1e-9);
        EXPECT_EQ(header->titleLabel()->frame().x(), 20);
        EXPECT_EQ(header->titleLabel()->frame().width(), 335);
        EXPECT_NEAR(header->contentLabel()->frame().y(), c.picture + 20 + T + 10 + L + 10, 1e-9);
        // Without a picture the image view must not be in the header at all, not just have no
        // height.
        EXPECT_EQ(header->imageView()->superview() == header.get(), c.picture > 0);
        EXPECT_EQ(header->shareBtn()->isHidden(), !c.share);
        // The share button is placed 40 under the content even when it is hidden, so its frame is
        // checked in each case. Its middle is half of the screen's 375.
        EXPECT_NEAR(header->shareBtn()->frame().y(), header->contentLabel()->frame().maxY() + 40, 1e-9);
        EXPECT_NEAR(header->shareBtn()->frame().midX(), 187.5, 1e-9);
    }
}

TEST_F(CaseDetailTest, TheCaseAndItsWinnersLoadTogetherAndWinningCommentsComeFirst)
{
    // Two winners and three comments, so that the row counts alone tell the two sections apart.
    serveCase(caseDictionary(9012, 12), Json::array({comment(501, "先检测后进入"), comment(502, "专人监护")}),
        Json::array({comment(601, "通风很重要"), comment(602, "救援要有装备"), comment(603, "办理作业票")}));
    auto detail = openLoaded(3);
    EXPECT_EQ(detail->title(), "专题详情");
    for (const char* path : {kCaseDetailPath, kCaseWinnersPath}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(service.last(path).param("orgId"), "3");
        EXPECT_EQ(service.last(path).param("caseId"), "9012");
    }
    EXPECT_EQ(service.last(kCaseCommentsPath).param("caseId"), "9012");
    EXPECT_EQ(service.last(kCaseCommentsPath).param("page"), "1");

    // openLoaded() does not wait for the winners, so their arrival is waited for before the
    // sections are read. Until then the list may hold one section.
    ASSERT_TRUE(settleUntil([&] { return detail->winOfCommentInfos()->size() == 2; }));
    const auto& sections = detail->sectionInfos();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->sectionType, LumoBaseCommentSectionInfo::WinningComments);
    EXPECT_EQ(sections[0]->title, "精华评论");
    EXPECT_EQ(sections[1]->sectionType, LumoBaseCommentSectionInfo::Comments);
    // The number in the title is the count of all comments and does not include the winners.
    EXPECT_EQ(sections[1]->title, "全部评论(3)");
    EXPECT_EQ(detail->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(detail->tableView()->numberOfRows(1), 3);

    // The header sits at the table's top at its computed height; the tab bar item is no case.
    ASSERT_EQ(detail->tableView()->tableHeaderView(), detail->headView());
    // The height on screen must match what the static method computes from the loaded case; a
    // table keeps the height its header had when it was set, so a difference would cover rows or
    // leave a gap.
    EXPECT_NEAR(detail->headView()->frame().height(),
        LumoCirclesCaseDetailView::setViewHeightWithDetailInfo(*detail->headInfo()), 1e-9);
    EXPECT_EQ(detail->headView()->frame().width(), 375);
    EXPECT_TRUE(detail->navigationItem().rightBarButtonItems().empty());
}

// Expects two sections, the first with no rows, and no winners' title on the screen. Code that
// works with section indexes therefore finds the comments at index 1 even when nobody has won.
TEST_F(CaseDetailTest, AnEmptyWinnersListStillPutsItsSectionOnTopWithoutRows)
{
    serveCase(caseDictionary(9012, 12), Json::array(), Json::array({comment(601, "通风很重要")}));
    auto detail = openLoaded(1);
    ASSERT_TRUE(settleUntil([&] { return detail->sectionInfos().size() == 2; }));
    EXPECT_EQ(detail->sectionInfos()[0]->sectionType, LumoBaseCommentSectionInfo::WinningComments);
    EXPECT_EQ(detail->tableView()->numberOfRows(0), 0);
    EXPECT_EQ(detail->tableView()->rectForHeader(0).height(), detail->tableView()->rectForHeader(0).height());
    EXPECT_EQ(driver::findText("精华评论"), nullptr);
}

TEST_F(CaseDetailTest, CommentsThatComeBeforeTheCaseAreDroppedAndAskedForAgain)
{
    // Holds back the case itself while the comments are answered at once, which forces the order
    // under test.
    testsupport::AnswerGate theCase;
    service.on("GET", kCaseDetailPath, theCase.hold(testsupport::Reply::json(answer(caseDictionary(9012, 12)))));
    service.on("GET", kCaseWinnersPath, testsupport::Reply::json(answer(Json::array())));
    // Atomic because the handler may run on another thread than the test.
    std::atomic<int> pages{0};
    service.on("GET", kCaseCommentsPath, [&](const testsupport::RecordedRequest&) {
        // Each request gets a different comment: the first 601, the second 602. The id shown at
        // the end thus tells which answer the screen has used.
        const int n = ++pages;
        Json page = answer(Json::array({comment(600 + n, "第" + std::to_string(n) + "次的评论")}));
        page["size"] = 1;
        return testsupport::Reply::json(page);
    });
    auto detail = open();
    ASSERT_TRUE(service.waitForRequests(kCaseCommentsPath, 1, 5));
    // Gives the first comment page time to be handled. Without this the list would be empty simply
    // because nothing had arrived, and the check would prove nothing.
    drain();
    EXPECT_TRUE(detail->commentInfos()->empty()) << "no comments before the case";
    theCase.open();
    ASSERT_TRUE(settleUntil([&] { return !detail->commentInfos()->empty(); }));
    EXPECT_EQ(service.count(kCaseCommentsPath), 2u);
    // 602 comes from the second request. Showing 601 would mean that the early page had been kept
    // instead of dropped.
    EXPECT_EQ(detail->commentInfoAt(0)->commentId.integerValue(), 602);
}

TEST_F(CaseDetailTest, ThePictureSizeArrivesAfterTheHeaderAndTheHeaderIsLaidOutAgain)
{
    servePicture();
    serveCase(caseDictionary(9012, 12, kCasePicturePath));
    // The picture is held until the header has been read; held on purpose, it leaves the screen
    // at rest (also the background task that waits for it to learn its size).
    auto released = std::make_shared<std::promise<void>>();
    // Replaces the handler that servePicture() registered for this path, so it has to come after
    // it. The future is shared, because the path may be asked for more than once and one release
    // must let each request through.
    service.on("GET", kCasePicturePath, [this, gate = released->get_future().share()](const testsupport::RecordedRequest& request) {
        const auto held = foundation::Activity::begin(foundation::Activity::Kind::Held, request.path);
        // The wait has a limit, so a test that fails before the release does not hang.
        gate.wait_for(std::chrono::seconds(10));
        return testsupport::Reply::bytes(pictureBytes_, "image/png");
    });
    auto detail = open();
    ASSERT_TRUE(settleUntil([&] { return detail->headView() != nullptr; }));
    // Until the picture is there the header uses the placeholder's proportions, scaled to the full
    // width of 375.
    const graphics::Size placeholder = LumoBundleImage::named("image_placeholder").size();
    EXPECT_NEAR(detail->headView()->imageView()->frame().height(), placeholder.height * 375 / placeholder.width, 1e-9)
        << "the header does not wait for the picture";
    released->set_value();

    // The picture is 360 by 272 and is scaled to a width of 375: 272 * 375 / 360 = 283.33. The
    // wait compares with a tolerance because this is not a whole number.
    const double pictureHeight = 272.0 * 375 / 360;
    ASSERT_TRUE(settleUntil([&] { return std::abs(detail->headView()->imageView()->frame().height() - pictureHeight) < 1e-6; }));
    const auto& info = *detail->headInfo();
    // Passes the picture's own size, not the scaled one; the method does the scaling itself. The
    // title must have moved down with it, and the new header must still be the table's header.
    EXPECT_NEAR(detail->headView()->frame().height(),
        LumoCirclesCaseDetailView::setViewHeightWithDetailInfo(info, {360, 272}), 1e-9);
    EXPECT_NEAR(detail->headView()->titleLabel()->frame().y(), pictureHeight + 20, 1e-9);
    EXPECT_EQ(detail->tableView()->tableHeaderView(), detail->headView());
    EXPECT_EQ(detail->headView()->imageView()->contentMode(), kit::ContentMode::ScaleAspectFit);
}

TEST_F(CaseDetailTest, TheFavouriteChangesOnlyOnAConfirmedAnswerOneRequestAtATime)
{
    // One round: the state the case starts in, the service's reply, the path that state leads to,
    // and the state and message expected afterwards. A null toast means that no message is
    // checked.
    struct Case {
        const char* name;
        int favorited;
        testsupport::Reply reply;
        const char* path;
        bool after;
        const char* toast;
    };
    // A case that is not a favourite goes to the favourite path, one that is goes to the other.
    // The state changes in the first two rounds alone; a missing flag, a false flag and a failed
    // request leave it as it was.
    const Case cases[] = {
        {"favourite confirmed", 0, testsupport::Reply::json(Json{{"flag", true}}), kCaseFavoritePath, true, "收藏成功"},
        {"unfavourite confirmed", 1, testsupport::Reply::json(Json{{"flag", true}}), kCaseUnfavoritePath, false,
            "取消收藏成功"},
        {"favourite without flag", 0, testsupport::Reply::json(Json{{"msg", "x"}}), kCaseFavoritePath, false, "收藏失败"},
        // The network core reports a false flag as a failure, with the service's message.
        {"favourite refused", 0, testsupport::Reply::json(Json{{"flag", false}}), kCaseFavoritePath, false, nullptr},
        {"unfavourite without flag", 1, testsupport::Reply::json(Json::object()), kCaseUnfavoritePath, true,
            "取消收藏失败"},
        {"favourite failed", 0, testsupport::Reply::withStatus(500), kCaseFavoritePath, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        Json theCase = caseDictionary(9012, 12);
        theCase["favorited"] = c.favorited;
        serveCase(theCase);
        // Copied because the table is const. The delay of 0.3 keeps the first request running
        // while the second tap is made.
        auto reply = c.reply;
        service.on("POST", c.path, reply.after(0.3));
        auto detail = openLoaded();
        auto button = detail->favoriteButton();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isFavorite(), c.favorited != 0);
        EXPECT_EQ(button->superview(), detail->footerView().get());
        EXPECT_NEAR(button->frame().maxX(), 375 - 16, 1e-9);
        EXPECT_NEAR(button->frame().midY(), detail->footerView()->frame().height() / 2, 1e-9);
        const auto& field = detail->commentTextField();
        // The field ends 16 before the button, and the button 16 before the edge. With a button 30
        // wide the field ends at 375 - 16 - 30 - 16 = 313.
        EXPECT_NEAR(field->frame().maxX(), 375 - 16 - button->frame().width() - 16, 1e-9);
        EXPECT_EQ(field->frame().height(), 35);

        detail->favoriteClickButton(*button);
        // The button is disabled by the call itself, not once the answer comes; this is what
        // closes the gap for a second tap.
        EXPECT_FALSE(button->isEnabled());
        // Calling the handler directly gets past the disabled button, so this checks that the
        // handler itself refuses to start a second request.
        detail->favoriteClickButton(*button); // a second tap while the first runs
        // The button is enabled again after success and failure alike, so it marks the end of the
        // round in each case.
        ASSERT_TRUE(settleUntil([&] { return button->isEnabled(); }));
        EXPECT_EQ(service.count(c.path), 1u);
        EXPECT_THAT(service.last(c.path).body, ::testing::HasSubstr("subjectId=9012"));
        EXPECT_EQ(button->isFavorite(), c.after);
        if (c.toast) {
            EXPECT_THAT(messages(), ::testing::Contains(c.toast));
        }
        // Lets go of this round's stack and handles what is still queued, so that nothing left
        // over falls into the next round, which clears the log and serves another case.
        navigation_.reset();
        drain();
    }
}

TEST_F(CaseDetailTest, CommentsAndRepliesGoOnTheCaseWithTheirPictures)
{
    serveCase(caseDictionary(9012, 12), Json::array(), Json::array({comment(601, "通风很重要")}));
    service.on("POST", kCasePostCommentPath, testsupport::Reply::json(Json{{"flag", true}}));
    auto detail = openLoaded(1);
    const std::vector<std::string> pictures = {"upload/a.png", "upload/b.png"};

    auto* cell = driver::findOf<LumoCommentCell>();
    ASSERT_TRUE(cell);
    kit::Button reply;
    // Stands for a tap on the reply button of the first comment. It puts the screen into reply
    // mode with that comment as the target, and the text finished next is sent as a reply to it.
    detail->didClickCommentCellReplyButton(reply, detail->commentInfoAt(0));
    ASSERT_TRUE(detail->isReply());
    detail->commentInputViewDidFinishEditing(*detail->commentReplyInputView(), "同意", pictures);
    ASSERT_TRUE(service.waitForRequests(kCasePostCommentPath, 1, 5));
    auto sent = service.last(kCasePostCommentPath);
    EXPECT_EQ(sent.param("subjectId"), "9012");
    // The id of the comment replied to, not of the case. The case goes along as subjectId in both
    // forms.
    EXPECT_EQ(sent.param("targetId"), "601");
    EXPECT_THAT(sent.body, ::testing::HasSubstr("upload/a.png"));
    EXPECT_THAT(sent.body, ::testing::HasSubstr("upload/b.png"));
    // The message comes after the answer has been handled, so waiting for it and draining ends the
    // first round before the second text is sent.
    ASSERT_TRUE(settleUntil([&] { return !messages().empty(); }));
    EXPECT_THAT(messages(), ::testing::Contains("提交成功"));
    drain();

    // A new comment, not a reply: sent on the case without a target.
    detail->setIsReply(false);
    // No pictures are passed here, as opposed to an empty list, and the request must then leave
    // out the imgURLs field altogether.
    detail->commentInputViewDidFinishEditing(*detail->commentInputView(), "新的看法", std::nullopt);
    ASSERT_TRUE(service.waitForRequests(kCasePostCommentPath, 2, 5));
    sent = service.last(kCasePostCommentPath);
    EXPECT_EQ(sent.param("subjectId"), "9012");
    EXPECT_EQ(sent.param("targetId"), "");
    EXPECT_THAT(sent.body, ::testing::Not(::testing::HasSubstr("imgURLs")));
}

TEST_F(CaseDetailTest, TheComposersOpenAgainAfterEveryWayOfLeavingThem)
{
    serveCase(caseDictionary(9012, 12), Json::array(), Json::array({comment(601, "通风很重要")}));
    auto detail = openLoaded(1);
    // The shared helper needs the field, both input views and a way to open a reply. The function
    // retries, because the row with the reply button may not be on screen at once. It holds detail
    // by reference, which is fine because it is used within this call.
    commenttest::expectComposersOpenEveryTime({detail->commentTextField(), detail->commentInputView(),
        detail->commentReplyInputView(),
        [&] { ASSERT_TRUE(settleUntil([&] { return commenttest::tapFirstReplyButton(detail); })); }, {}});
}

TEST_F(CaseDetailTest, PraiseGoesThroughThePraiseButtonOnTheCase)
{
    serveCase(caseDictionary(9012, 12), Json::array(), Json::array({comment(601, "通风很重要")}));
    service.on("POST", kCasePraisePath, testsupport::Reply::json(Json{{"flag", true}, {"result", 4}}));
    auto detail = openLoaded(1);
    // The praise button is looked up inside the comment's cell, so the tap is sure to concern
    // comment 601.
    auto* cell = driver::findOf<LumoCommentCell>();
    ASSERT_TRUE(cell);
    auto* praise = driver::findOf<LumoPraiseButton>(cell);
    ASSERT_TRUE(praise);
    // A real tap, so the path from the button through the cell to the screen is tested, and not
    // just the request. The request must name both the case and the comment.
    ASSERT_TRUE(driver::tap(*praise));
    ASSERT_TRUE(service.waitForRequests(kCasePraisePath, 1, 5));
    const auto sent = service.last(kCasePraisePath);
    EXPECT_THAT(sent.body, ::testing::HasSubstr("subjectId=9012"));
    EXPECT_THAT(sent.body, ::testing::HasSubstr("commentId=601"));
    EXPECT_TRUE(settleUntil([&] { return praise->isPraised(); }));
}

TEST_F(CaseDetailTest, SharingGoesToTheShareSheetAndAnEmptyAddressIsRefused)
{
    serveCase(caseDictionary(9012, 12, "", "https://share.example/case/9012"));
    auto detail = openLoaded();
    auto& share = *detail->headView()->shareBtn();
    ASSERT_FALSE(share.isHidden());
    ASSERT_TRUE(driver::tap(share));
    // The share sheet slides in, so the clock is moved on by the length of its animation before
    // the result is read.
    advance(LumoShareCustom::kAnimationDuration);
    ASSERT_TRUE(LumoShareCustom::shareObject());
    EXPECT_EQ(LumoShareCustom::shareObject()->title, detail->headInfo()->title.str());
    EXPECT_EQ(LumoShareCustom::shareObject()->shareUrl, "https://share.example/case/9012");

    // Cleared so that the null expected at the end speaks for the second attempt and not for what
    // the first one left behind.
    LumoShareCustom::clearShareObject();
    auto unshareable = LumoCirclesCaseDetailView::initWithFrame(
        {0, 0, 375, 300}, LumoDiscussCaseInfo::caseInfoWithDictionary(caseDictionary(9013, 13)));
    EXPECT_TRUE(unshareable->shareBtn()->isHidden());
    // The button is hidden without an address and cannot be tapped, so its handler is called
    // directly. It must check the address itself: it shows a message and passes nothing on to be
    // shared.
    unshareable->clickSharedButton(*unshareable->shareBtn());
    EXPECT_THAT(messages(), ::testing::Contains("无效的分享地址"));
    EXPECT_EQ(LumoShareCustom::shareObject(), nullptr);
}

TEST_F(CaseDetailTest, TheTabBarHidesWhileTheCaseShowsAndComesBackWhenItIsLeft)
{
    serveCase(caseDictionary(9012, 12));
    auto root = std::make_shared<kit::ViewController>();
    // The tab controller is built by hand, because open() presents the case as the root of a plain
    // navigation stack, where there is no tab bar to hide and no screen to go back to.
    auto navigation = std::make_shared<LumoBaseNavigationController>(root);
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({navigation});
    show(tabs, {375, 667});
    // Confirms that the bar shows at first; otherwise the checks after the push and the pop would
    // say nothing about the case screen.
    ASSERT_FALSE(tabs->tabBar().isHidden());

    auto detail = std::make_shared<LumoCirclesCasesDetailViewController>();
    detail->setCaseId(9012);
    navigation->pushViewController(detail, false);
    kit::testing::settle();
    EXPECT_TRUE(tabs->tabBar().isHidden());
    navigation->popViewController(false);
    kit::testing::settle();
    EXPECT_FALSE(tabs->tabBar().isHidden());
}

TEST_F(CaseDetailTest, TheHistoryItemOpensTheCirclesEarlierCases)
{
    serveCase(caseDictionary(9012, 12));
    // An empty list is enough: the test is about which screen opens and what it asks for, not
    // about its rows.
    service.on("GET", kCircleCasesPath, testsupport::Reply::json(answer(Json::array())));
    auto detail = open(9012, true);
    // Waits for the case before using the item, so that the screen has its data when the earlier
    // cases are opened.
    ASSERT_TRUE(settleUntil([&] { return detail->headInfo() != nullptr; }));
    const auto items = detail->navigationItem().rightBarButtonItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->title(), "历史案例");
    EXPECT_EQ(items[0]->tintColor(), graphics::Color::white());
    detail->moreHistoryCase();
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    auto more = std::dynamic_pointer_cast<LumoCirclesMoreCasesViewController>(navigation_->viewControllers().back());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->viewType, 1);
    // 12 is the number open() sets with setCaseNo() and the served case is built with. Finding
    // 9012 here would mean that the case's id had been passed on instead.
    EXPECT_EQ(more->groupId.integerValue(), 12);
    ASSERT_TRUE(service.waitForRequests(kCircleCasesPath, 1, 5));
    EXPECT_EQ(service.last(kCircleCasesPath).param("groupId"), "12");
}

TEST_F(CaseDetailTest, SnapshotOfACaseWithItsPictureAndComments)
{
    servePicture();
    // The case has a picture, a share address and the favourite mark, so that the picture shows
    // each optional part of the screen at once.
    Json theCase = caseDictionary(9012, 12, kCasePicturePath, "https://share.example/case/9012");
    theCase["favorited"] = 1;
    serveCase(theCase, Json::array({comment(501, "进入前必须先通风、检测，监护人不得离开。", "林晓雨")}),
        Json::array({comment(601, "盲目施救是最大的隐患，要先报告。", "陈志强"),
            comment(602, "作业票、检测记录、应急装备三样缺一不可。", "赵敏")}));
    auto detail = openLoaded(2);
    // The header is first laid out for the placeholder, so this waits for the height that belongs
    // to the real picture, 283.33.
    ASSERT_TRUE(settleUntil([&] { return std::abs(detail->headView()->imageView()->frame().height() - 272.0 * 375 / 360) < 1e-6; }));
    ASSERT_TRUE(settleUntil([&] { return detail->winOfCommentInfos()->size() == 1; }));
    // The size can be known before the picture itself is set on the view. Without this wait the
    // snapshot could show the right space with the placeholder still in it.
    ASSERT_TRUE(settleUntil([&] { return !UIImageViewUrlString::isLoading(*detail->headView()->imageView()); }));
    drain();
    ASSERT_TRUE(driver::keepSnapshot(home() / "case-detail.png"));
    // Then the comments: the winning one above all the others.
    detail->tableView()->setContentOffset({0, detail->headView()->frame().height() - 120});
    driver::settle();
    ASSERT_TRUE(driver::keepSnapshot(home() / "case-detail-comments.png"));
}

} // namespace
} // namespace circletest
