// System notifications and activity announcements: the two kinds of rows, a false `flag`, what
// a tap does, the two-segment page, paging and failures; an announcement's page on another host
// gets no token.
#include "tests/personal/PersonalListsTest.h"

#include "personal/news/ActivityAnnouceViewController.h"
#include "personal/news/LumoSystemNewsViewController.h"
#include "personal/news/SystemNewsCell.h"
#include "personal/news/SystemNotificationViewController.h"

#include "api/LumoTokenHeaderHook.h"
#include "ui/screens/LumoWebViewController.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"
#include "platform/kit/web/WebView.h"

namespace {

using namespace personaltest;

constexpr const char* kNotificationsPath = "personalCenter/mySysNews";
constexpr const char* kAnnouncementsPath = "personalCenter/myActNews";

// The content doubles as the address an announcement opens, so a test that needs a page passes its
// address there. The object type 2 makes it an activity announcement, and the time is midnight of
// 2026-01-01 in Shanghai.
Json notice(int id, const std::string& title, const std::string& content = "")
{
    return {{"id", id}, {"title", title}, {"content", content}, {"publishTime", 1767196800000LL}, {"url", ""},
        {"type", 1}, {"objType", 2}};
}

// Ids and titles count from 1. The list comes back wrapped as a whole answer with the records
// under "result", ready to be used as a reply. A count of 10 fills a page, since the requests ask
// for 10 records.
Json notices(int count)
{
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(notice(i, "通知" + std::to_string(i)));
    return page(list);
}

class SystemNewsTest : public PersonalListsTest {};

TEST_F(SystemNewsTest, TheRecordReadsItsKeysAndTheShanghaiTime)
{
    // The device is put in another zone so that a time formatted in the device's zone would be
    // caught: it would read 2025-12-31 11:00 instead of midnight in Shanghai.
    foundation::TimeZone::setDevice("America/New_York");
    const SystemNewsInfo info(Json{{"id", 3}, {"title", "放假"}, {"content", "http://news.example/3"},
        {"publishTime", 1767196800000LL}, {"url", "http://img.example/3.png"}, {"type", 1}, {"objType", 1}});
    EXPECT_EQ(info.publishTimeString, "2026-01-01 00:00");
    EXPECT_EQ(info.newsContentUrl, "http://news.example/3");
    EXPECT_EQ(info.sourceUrl, "http://img.example/3.png");
    EXPECT_TRUE(info.isImageOrVideo);
    EXPECT_TRUE(info.isNewsOrAnnouce);
    EXPECT_EQ(info.newsType, "新闻公告");
    // The object type alone decides the kind here: 1 is news, as above, and 2 an activity, even
    // with the other keys missing.
    EXPECT_EQ(SystemNewsInfo(Json{{"objType", 2}}).newsType, "活动公告");
}

TEST_F(SystemNewsTest, CardsAreSizedByTheirTitle)
{
    const double width = kit::Screen::main().size().width;
    // One title that fits a line and one that wraps, so that positions following the title's
    // height are told apart from fixed ones.
    for (const char* title : {"短", "这是一条很长的系统通知标题，它会折成好几行，用来检查卡片的高度是否随着标题的行数而变化"}) {
        SCOPED_TRACE(title);
        const SystemNewsInfo info(notice(1, title));
        // The second argument picks the layout: false for a system notification, true for an
        // announcement with a picture. Both are built from the same record.
        const SystemNewsCell notification(info, false);
        const double titleHeight = UIViewFrame::height(*notification.titleLabel());
        // The title starts 8 points down and the kind label follows 12 below it, cut to whole
        // points. A title 33.4 high puts the label at 53, which leaves a gap of 11.6.
        EXPECT_DOUBLE_EQ(UIViewFrame::y(*notification.kindLabel()), std::trunc(titleHeight + 20));
        // 12 points below the title's last line, less the fraction the whole points drop.
        EXPECT_GT(UIViewFrame::y(*notification.kindLabel()) - UIViewFrame::bottom(*notification.titleLabel()), 11);
        EXPECT_LE(UIViewFrame::y(*notification.kindLabel()) - UIViewFrame::bottom(*notification.titleLabel()), 12);
        EXPECT_EQ(notification.kindLabel()->text(), "系统通知");
        EXPECT_DOUBLE_EQ(UIViewFrame::right(*notification.timeLabel()), width - 16 - 8);
        EXPECT_DOUBLE_EQ(UIViewFrame::y(*notification.timeLabel()), UIViewFrame::y(*notification.kindLabel()));
        EXPECT_DOUBLE_EQ(notification.height(), UIViewFrame::height(*notification.cardView()) + 8);

        const SystemNewsCell announcement(info, true);
        EXPECT_DOUBLE_EQ(announcement.height(),
            UIViewFrame::height(*announcement.titleLabel()) + 140 + UIViewFrame::height(*announcement.timeLabel()));
        EXPECT_EQ(announcement.pictureView()->frame(), (kit::Rect{8, 8, width - 32, 84}));
        // Allows one point, as the height is a sum with fractions while parts of the card may sit
        // on whole points.
        EXPECT_NEAR(UIViewFrame::bottom(*announcement.cardView()), announcement.height(), 1);
    }
}

TEST_F(SystemNewsTest, NotificationsPageAndOnlyFlashWhenTapped)
{
    auto list = openList<SystemNotificationViewController>(kNotificationsPath, notices(10));
    auto& table = *list->tableView();
    EXPECT_EQ(list->numberOfRows(table, 0), 10);
    auto query = apitest::decodedQuery(service.last(kNotificationsPath).query);
    EXPECT_EQ(query, (std::map<std::string, std::string>{{"page", "1"}, {"pageSize", "10"}}));
    // A cell built from the same record serves as the measure, so the row height is checked
    // against the real layout rather than a fixed number.
    const SystemNewsCell cell(*list->systemNotifications()[0], false);
    EXPECT_DOUBLE_EQ(*list->heightForRow(table, {0, 0}), cell.height());

    const auto depth = navigation_->viewControllers().size();
    // A tap on a notification must not open anything, so the depth of the navigation stack taken
    // before it has to be unchanged.
    list->didSelectRow(table, {0, 0});
    settleAll();
    EXPECT_EQ(navigation_->viewControllers().size(), depth);

    // The final true asks for the next page, whose rows are added to the first: 10 + 2 = 12.
    // Without it the list loads its first page again.
    reload(*list, kNotificationsPath, Reply::json(notices(2)), true);
    EXPECT_EQ(list->numberOfRows(table, 0), 12);
    checkFailures(*list, kNotificationsPath, notices(1), [&] { return list->numberOfRows(table, 0); });
}

TEST_F(SystemNewsTest, AnAnswerWithoutATrueFlagAddsNoRows)
{
    auto list = openList<ActivityAnnouceViewController>(kAnnouncementsPath, notices(3));
    auto& table = *list->tableView();
    advance(5);
    settleAll();
    // A false flag is the network core's failure: its message shows once and the rows stay.
    reload(*list, kAnnouncementsPath, Reply::json({{"flag", false}, {"msg", "暂无权限"}}));
    EXPECT_EQ(list->numberOfRows(table, 0), 3);
    const auto shown = messages();
    // Counts this one text instead of the whole list of messages, so other messages do not matter
    // but a message shown twice fails.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("暂无权限")), 1);
    // Read by the list itself, such an answer empties a first page and adds nothing.
    list->parseResultWithJson({{"flag", false}, {"msg", "暂无权限"}, {"result", notices(2)["result"]}}, false);
    EXPECT_EQ(list->numberOfRows(table, 0), 0);
}

TEST_F(SystemNewsTest, AnnouncementsPageAndTakeFailures)
{
    auto list = openList<ActivityAnnouceViewController>(kAnnouncementsPath, notices(10));
    auto& table = *list->tableView();
    const SystemNewsCell cell(*list->activityAnnnouces()[0], true);
    EXPECT_DOUBLE_EQ(*list->heightForRow(table, {0, 0}), cell.height());
    reload(*list, kAnnouncementsPath, Reply::json(notices(1)), true);
    EXPECT_EQ(list->numberOfRows(table, 0), 11);
    // The page number has moved on from 1, which shows that the eleventh row came from a second
    // page and not from a repeated first one.
    EXPECT_EQ(apitest::decodedQuery(service.last(kAnnouncementsPath).query).at("page"), "2");
    checkFailures(*list, kAnnouncementsPath, notices(1), [&] { return list->numberOfRows(table, 0); });
}

TEST_F(SystemNewsTest, TheTwoSegmentsPutAnnouncementsFirst)
{
    service.on("GET", kNotificationsPath, Reply::json(notices(1)));
    service.on("GET", kAnnouncementsPath, Reply::json(notices(1)));
    auto page = std::make_shared<LumoSystemNewsViewController>();
    navigation_ = present(page);
    settleAll();
    EXPECT_EQ(page->segmentedItems(), (std::vector<std::string>{"活动公告", "系统消息"}));
    // The codes run in the same order as the segment titles and the controllers below. Moving a
    // segment means changing all three together.
    EXPECT_EQ(page->pageCodes(), (std::vector<std::string>{"FUN_CONFIG_ACTIVITYANNOUCE", "FUN_CONFIG_SYSTEMNOTIFICATION"}));
    // ASSERT, because the two lines below index the list.
    ASSERT_EQ(page->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ActivityAnnouceViewController>(page->viewControllers()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<SystemNotificationViewController>(page->viewControllers()[1]));
    EXPECT_EQ(page->segmentedControlWidth(), 100);
}

// A second fake service with an address of its own, standing for a host the token is not meant
// for.
class AnnouncementPageTest : public SystemNewsTest {
protected:
    testsupport::FakeService other;
};

TEST_F(AnnouncementPageTest, AnAnnouncementOnAnotherHostOpensWithoutTheToken)
{
    // Stands before the token and the hook are set, so a skipped run leaves neither behind.
    if (!kit::WebView::engineAvailable())
        GTEST_SKIP() << "the web engine needs an X display";
    LoginResultInfo::sharedLoginResult()->accessToken = "tok-news";
    // Only the base address of the first service is given to the hook. The announcement lives on
    // the other service, so its request must go out without the header.
    LumoTokenHeaderHook::install({service.baseUrl()});
    other.on("GET", "news/7", Reply::text("<html><head><title>News</title></head><body>7</body></html>",
                                    "text/html; charset=utf-8"));
    auto list = openList<ActivityAnnouceViewController>(
        kAnnouncementsPath, page(Json::array({notice(7, "年会", other.url("news/7"))})));
    list->didSelectRow(*list->tableView(), {0, 0});
    settleAll();
    auto web = std::dynamic_pointer_cast<LumoWebViewController>(navigation_->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString(), other.url("news/7"));
    // The title comes from the page itself, so once it is there the other service has received the
    // request and its headers can be read. The long limit leaves time for the web engine to start.
    ASSERT_TRUE(runUntil([&] { return web->webTitle() == "News"; }, 60));
    EXPECT_FALSE(other.last("news/7").headers.has("X-Access-Token"));
    LumoTokenHeaderHook::install({});
    LoginResultInfo::sharedLoginResult()->accessToken = "";
}

} // namespace
