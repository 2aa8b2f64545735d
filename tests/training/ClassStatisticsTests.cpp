// The class statistics against the fake service: both answers shown in either order, the
// sections their lists make, the sign-in bars (none counted gives two empty bars), the stage
// rings with the whole-percent fallback, and a quarter ring drawn and animated on the screen.
#include "tests/training/ClassTest.h"

#include "training/CircleProgressView.h"
#include "training/LumoManageClassSignStatisticsCell.h"
#include "training/LumoManageClassStatisticsHeaderView.h"
#include "training/LumoManageClassStatisticsViewController.h"
#include "training/LumoManageClassStudyStatisticsCell.h"

#include "ui/views/LumoKitStyle.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <vector>

namespace classtest {
namespace driver = kit::testing;
namespace {

constexpr const char* kStatsSignPath = "classes/statistics/sign/list";
constexpr const char* kStatsStudyPath = "classes/statistics/stage/list";
constexpr const char* kStatsTitleSign = "全员签到统计";
constexpr const char* kStatsTitleStudy = "全员学习统计";
// 2025-12-29 09:00 in Shanghai: a Monday that already belongs to the week-based year 2026.
constexpr long long kStatsLateDecemberMs = 1766970000000LL;

// The counts are Json so that a case can pass null. The end lies 9,000,000 ms, two and a half
// hours, after the beginning: 09:00 to 11:30.
Json statsSignRecord(long long id, const std::string& name, const Json& sign, const Json& unsign, const Json& late = 2)
{
    return Json{{"id", id}, {"name", name}, {"beginTime", kStatsLateDecemberMs}, {"endTime", kStatsLateDecemberMs + 9000000},
        {"signCount", sign}, {"unSignCount", unsign}, {"lateCount", late}};
}

// Rate and text are separate because the ring shows the text when there is one and works out a
// percentage from the rate otherwise. The "noCompulsory" keys carry the elective figures.
Json statsStageRecord(long long id, const std::string& name, double elective, const std::string& electiveText,
    double compulsory, const std::string& compulsoryText)
{
    return Json{{"stageId", id}, {"stageName", name}, {"noCompulsoryCompleteRate", elective},
        {"noCompulsoryCompletePercent", electiveText}, {"compulsoryCompleteRate", compulsory},
        {"compulsoryCompletePercent", compulsoryText}};
}

// Holds an answer on the service's thread until the test lets it go (or ten seconds passed).
class StatsAnswerGate {
public:
    // A gate stays open once opened, so later waits return at once and TearDown can open it a
    // second time without effect.
    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Held on purpose: the screen is at rest while an answer waits here.
    void wait()
    {
        // Must live until wait() returns, as the activity lasts as long as this object does.
        const auto held = foundation::Activity::begin(foundation::Activity::Kind::Held, "statistics answer");
        std::unique_lock lock(mutex_);
        // The predicate covers an open() that came before the wait as well as spurious wake-ups.
        // The result is ignored: after ten seconds the answer goes out anyway.
        changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // Read and written with mutex_ held, since the test's thread opens and the service's thread
    // waits.
    bool open_ = false;
};

class ClassStatisticsTest : public ClassTest {
protected:
    void TearDown() override
    {
        // A held answer must not keep the service's thread waiting after a failed check.
        for (const auto& gate : gates_)
            gate->open();
        // The base teardown comes last, when no answer is held at a gate any more.
        ClassTest::TearDown();
    }

    // emplace_back returns the stored pointer and the caller gets a copy. The one left in gates_
    // is what TearDown opens if the test stops early.
    std::shared_ptr<StatsAnswerGate> newGate() { return gates_.emplace_back(std::make_shared<StatsAnswerGate>()); }

    // Builds the screen by its name from a Json of parameters, so the tests also cover that
    // classId reaches it that way. Answers have to be registered before, as the screen asks for
    // both lists once it is shown.
    std::shared_ptr<LumoManageClassStatisticsViewController> open(kit::Size size = {375, 667})
    {
        auto made = LumoScreenMakers::makeScreen("LumoManageClassStatisticsViewController", Json{{"classId", 31}});
        // Null if the maker gives nothing or another type. Nothing is presented then, and the
        // tests assert the returned pointer.
        auto screen = std::dynamic_pointer_cast<LumoManageClassStatisticsViewController>(made);
        if (screen)
            navigation_ = present(screen, size);
        return screen;
    }

    // A missing header gives the empty text, so a comparison fails with a readable value instead
    // of a crash.
    static std::string headerTitle(LumoManageClassStatisticsViewController& screen, long section)
    {
        auto header = std::dynamic_pointer_cast<LumoManageClassStatisticsHeaderView>(
            screen.tableView()->headerView(section));
        return header ? header->titleLabel()->text() : "";
    }

    std::vector<std::shared_ptr<StatsAnswerGate>> gates_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(ClassStatisticsTest, EachAnswerIsShownWhenItComesInEitherOrder)
{
    const Json signs = Json::array({statsSignRecord(1, "开班签到", 3, 1), statsSignRecord(2, "结业签到", 4, 0)});
    const Json stages = Json::array({statsStageRecord(5, "第一阶段", 0.5, "50%", 0.25, "25%")});
    // Both orders run through the same checks, so the final table must not depend on which answer
    // came first.
    for (const bool signFirst : {true, false}) {
        SCOPED_TRACE(signFirst ? "sign-ins first" : "stages first");
        // A gate can't be closed again, so each round needs its own.
        auto gate = newGate();
        // Makes a handler for one path. It copies the gate and the rows, because it is called on
        // the service's thread after this expression is gone.
        const auto answering = [gate](Json rows, bool held) {
            return [gate, rows, held](const testsupport::RecordedRequest&) {
                if (held)
                    gate->wait();
                return testsupport::Reply::json(listAnswer(rows));
            };
        };
        // With signFirst true the sign-ins answer at once and the stages wait at the gate; with
        // false it is the other way round.
        service.on("GET", kStatsSignPath, answering(signs, !signFirst));
        service.on("GET", kStatsStudyPath, answering(stages, signFirst));

        auto screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title(), "班级统计");
        EXPECT_EQ(screen->classId.integerValue(), 31);
        // One section is as far as it can get while the other answer is held, so the state between
        // the two answers can be checked without a race.
        ASSERT_TRUE(settleUntil([&] { return screen->sectionTypes().size() == 1; }));
        // Only the first answer is in; the table shows it already.
        EXPECT_EQ(screen->tableView()->numberOfSections(), 1);
        EXPECT_EQ(headerTitle(*screen, 0), signFirst ? kStatsTitleSign : kStatsTitleStudy);
        EXPECT_EQ(screen->tableView()->numberOfRows(0), signFirst ? 2 : 1);
        EXPECT_EQ(screen->tableView()->rectForFooter(0).height(), 0) << "no footer under the last section";
        // Let go after the checks on the half-filled table, or the second section could appear in
        // the middle of them.
        gate->open();

        ASSERT_TRUE(settleUntil([&] { return screen->sectionTypes().size() == 2; }));
        // The numbers are kinds, not positions: 0 stands for the sign-ins and 1 for the stages.
        EXPECT_THAT(screen->sectionTypes(), ::testing::ElementsAre(0, 1)) << "sign-ins first whatever came first";
        const auto& table = *screen->tableView();
        EXPECT_EQ(headerTitle(*screen, 0), kStatsTitleSign);
        EXPECT_EQ(headerTitle(*screen, 1), kStatsTitleStudy);
        EXPECT_EQ(table.rectForHeader(0).height(), 50);
        // The footer is the gap between two sections. The first section had none while it was the
        // last one and has 15 points now.
        EXPECT_EQ(table.rectForFooter(0).height(), 15);
        EXPECT_EQ(table.rectForFooter(1).height(), 0);
        EXPECT_EQ(table.numberOfRows(0), 2);
        EXPECT_EQ(table.numberOfRows(1), 1);
        EXPECT_EQ(table.backgroundColor(), graphics::Color::rgb(239, 239, 239));
        EXPECT_EQ(table.separatorStyle(), kit::TableViewSeparatorStyle::None);

        for (const char* path : {kStatsSignPath, kStatsStudyPath}) {
            const auto request = service.last(path);
            EXPECT_EQ(request.param("userId"), "7") << path;
            EXPECT_EQ(request.param("orgId"), "9") << path;
            EXPECT_EQ(request.param("classId"), "31") << path;
        }
        // A row opens nothing and does not stay selected.
        const auto cells = driver::findAllOf<LumoManageClassSignStatisticsCell>();
        // Asserted, because front() on an empty list is undefined.
        ASSERT_FALSE(cells.empty());
        ASSERT_TRUE(driver::tap(*cells.front()));
        drain();
        // The statistics screen is still the one controller on the stack, so the tap pushed
        // nothing.
        EXPECT_EQ(navigation_->viewControllers().size(), 1u);
        EXPECT_FALSE(table.indexPathForSelectedRow());
    }
}

TEST_F(ClassStatisticsTest, SectionsFollowTheListsAndAFailedAnswerKeepsItsList)
{
    service.on("GET", kStatsSignPath, testsupport::Reply::json(listAnswer(Json::array())));
    service.on("GET", kStatsStudyPath,
        testsupport::Reply::json(listAnswer(Json::array({statsStageRecord(1, "第一阶段", 0.1, "", 0.2, ""),
            statsStageRecord(2, "第二阶段", 0.3, "", 0.4, "")}))));
    auto screen = open();
    ASSERT_TRUE(screen);
    // An empty sign-in list changes nothing that can be seen, so both answers are waited for by
    // path. Otherwise the check for a single section could pass before the sign-ins had come.
    waitForAnswers(kStatsStudyPath);
    waitForAnswers(kStatsSignPath);
    ASSERT_TRUE(settleUntil([&] { return screen->studyStatisticsInfos().size() == 2; }));
    drain();
    // The stages keep kind 1 though they are now in section 0.
    EXPECT_THAT(screen->sectionTypes(), ::testing::ElementsAre(1)) << "an empty list has no section";
    EXPECT_EQ(headerTitle(*screen, 0), kStatsTitleStudy);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(screen->tableView()->rectForFooter(0).height(), 0);

    // A refresh whose stage answer is refused keeps the stages; the sign-ins now arrive.
    service.on("GET", kStatsStudyPath, testsupport::Reply::json(Json{{"flag", false}, {"msg", "统计未生成"}}));
    // Registering a path again replaces its earlier answer for the requests to come.
    service.on("GET", kStatsSignPath, testsupport::Reply::json(listAnswer(Json::array({statsSignRecord(1, "开班签到", 1, 1)}))));
    screen->pullToRefresh();
    // The second section shows that the sign-ins are in but says nothing of the stages, hence the
    // further wait below. Its count of 2 includes the request made on opening.
    ASSERT_TRUE(settleUntil([&] { return screen->sectionTypes().size() == 2; }));
    waitForAnswers(kStatsStudyPath, 2);
    drain();
    EXPECT_EQ(screen->studyStatisticsInfos().size(), 2u);
    EXPECT_THAT(screen->sectionTypes(), ::testing::ElementsAre(0, 1));
    EXPECT_THAT(messages(), ::testing::Contains("统计未生成"));

    // Both empty: no section and no empty-content image.
    service.on("GET", kStatsStudyPath, testsupport::Reply::json(listAnswer(Json::array())));
    // A null list is treated like an empty one: it clears the sign-ins and does not keep them as a
    // refused answer would.
    service.on("GET", kStatsSignPath, testsupport::Reply::json(listAnswer(nullptr)));
    screen->pullToRefresh();
    ASSERT_TRUE(settleUntil([&] { return screen->sectionTypes().empty(); }));
    waitForAnswers(kStatsStudyPath, 3);
    drain();
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    // Either an image that was never made or one that is hidden will do.
    EXPECT_TRUE(!screen->noContentImageView() || screen->noContentImageView()->isHidden());
}

TEST_F(ClassStatisticsTest, SignInBarsShowEachCountsShareAndNoneCountedShowsTwoEmptyBars)
{
    // The cells are built without a table and given no width, so the screen has to be up first for
    // the 375 points behind the layout.
    show(std::make_shared<kit::ViewController>(), {375, 667});
    struct Case {
        const char* name;
        Json sign;
        Json unsign;
        double signShare;
        double unsignShare;
        const char* signText;
        const char* unsignText;
    };
    // A share is the count over signed plus unsigned, 3 / (3 + 1) = 0.75. The late count of 2 in
    // these records does not enter. With nothing counted the sum is 0, and both shares are 0
    // instead of a division by zero. Null counts read as 0.
    const Case cases[] = {
        {"three of four", 3, 1, 0.75, 0.25, "3人", "1人"},
        {"all signed", 5, 0, 1, 0, "5人", "0人"},
        {"none counted", 0, 0, 0, 0, "0人", "0人"},
        {"nulls", nullptr, nullptr, 0, 0, "0人", "0人"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = LumoManageClassSignStatisticsCell::initWithSignStatisticsInfo(
            LumoManageClassSignStatisticsInfo::initWithDictionary(statsSignRecord(1, "开班签到", c.sign, c.unsign)));
        // The cell hands out its rows as plain views, so a cast is needed to reach their labels
        // and bar; a null result means another type.
        const auto* signRow = dynamic_cast<const LumoManageClassSignStatisticsRow*>(cell->signView().get());
        const auto* unsignRow = dynamic_cast<const LumoManageClassSignStatisticsRow*>(cell->unsignView().get());
        ASSERT_TRUE(signRow && unsignRow);
        EXPECT_DOUBLE_EQ(signRow->progressView->progress(), c.signShare);
        EXPECT_DOUBLE_EQ(unsignRow->progressView->progress(), c.unsignShare);
        // The filled part is the share of the bar's 225 points: 168.75 for three of four.
        EXPECT_DOUBLE_EQ(signRow->progressView->progressImageView()->frame().width(), c.signShare * 225);
        EXPECT_EQ(signRow->titleLabel->text(), "已签：");
        EXPECT_EQ(unsignRow->titleLabel->text(), "未签：");
        EXPECT_EQ(signRow->valueLabel->text(), c.signText);
        EXPECT_EQ(unsignRow->valueLabel->text(), c.unsignText);
        EXPECT_EQ(signRow->valueLabel->textColor(), graphics::Color::rgb(63, 153, 238));
        EXPECT_EQ(unsignRow->valueLabel->textColor(), graphics::Color::rgb(255, 130, 0));
    }

    // The layout, from the top, with a name too long for one line.
    auto cell = LumoManageClassSignStatisticsCell::initWithSignStatisticsInfo(
        LumoManageClassSignStatisticsInfo::initWithDictionary(statsSignRecord(1, std::string(60, 'W'), 3, 1, 2)));
    EXPECT_EQ(cell->nameLabel()->frame().origin, (kit::Point{15, 15}));
    // 15 points are left free on both sides of 375. Sixty wide letters can't fit in that, so the
    // name is cut at its end and the rows below don't move down.
    EXPECT_EQ(cell->nameLabel()->frame().width(), 345);
    EXPECT_EQ(cell->nameLabel()->numberOfLines(), 1);
    EXPECT_EQ(cell->nameLabel()->lineBreakMode(), graphics::LineBreakMode::TruncateTail);
    EXPECT_EQ(cell->timeLabel()->text(), "时间：2025/12/29 09:00 ~ 2025/12/29 11:30") << "calendar year in late December";
    // Label heights come from the font, so each part is placed against the real bottom of the one
    // above, with gaps of 11, 10, 15 and 10.
    EXPECT_EQ(cell->timeLabel()->frame().y(), cell->nameLabel()->frame().maxY() + 11);
    EXPECT_EQ(cell->lateLabel()->text(), "迟到：2人");
    EXPECT_EQ(cell->lateLabel()->frame().y(), cell->timeLabel()->frame().maxY() + 10);
    EXPECT_EQ(cell->signView()->frame().y(), cell->lateLabel()->frame().maxY() + 15);
    EXPECT_EQ(cell->unsignView()->frame().y(), cell->signView()->frame().maxY() + 10);
    const auto* row = dynamic_cast<const LumoManageClassSignStatisticsRow*>(cell->signView().get());
    // From left to right: title, 15 points, the bar, 10 points, value. The bar is centred on the
    // title's height.
    const kit::Rect bar = row->progressView->frame();
    EXPECT_EQ(bar.x(), row->titleLabel->frame().maxX() + 15);
    EXPECT_EQ(bar.size, (kit::Size{225, 8}));
    EXPECT_DOUBLE_EQ(bar.midY(), row->titleLabel->frame().midY());
    EXPECT_EQ(row->valueLabel->frame().x(), bar.maxX() + 10);
    EXPECT_EQ(cell->height(), cell->unsignView()->frame().maxY() + 15);
    // The line starts in 15 points and runs to the right edge, 15 + 360 = 375, and lies inside the
    // cell's height.
    EXPECT_EQ(cell->lineView()->frame(), (kit::Rect{15, cell->height() - 0.5, 360, 0.5}));
}

TEST_F(ClassStatisticsTest, StageRingsShowTheTextOrTheWholePercent)
{
    show(std::make_shared<kit::ViewController>(), {375, 667});
    struct Case {
        const char* name;
        double rate;
        const char* text;
        const char* shown;
    };
    // A text from the service is shown as it is. Without one the percentage is cut, not rounded:
    // 0.756 gives 75.6 and shows 75%. A rate below zero shows 0%, while percent() still returns
    // the negative rate.
    const Case cases[] = {
        {"display text", 0.8, "80.0%", "80.0%"},
        {"fallback cuts", 0.756, "", "75%"},
        {"nothing done", 0, "", "0%"},
        {"all done", 1, "", "100%"},
        {"below zero", -0.2, "", "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = LumoManageClassStudyStatisticsCell::initWithStudyStatisticsInfo(
            LumoManageClassStudyStatisticsInfo::initWithDictionary(statsStageRecord(1, "第一阶段", 0.5, "", c.rate, c.text)));
        auto& ring = *cell->compulsoryView()->progressView;
        EXPECT_EQ(ring.progressLabel()->text(), c.shown);
        // A rate such as 0.756 has no exact single-precision value, so an exact comparison with
        // the double would fail.
        EXPECT_NEAR(ring.percent(), c.rate, 1e-6) << "read in single precision";
    }

    // One ring without a text and one with it, so both ways to a label are seen in the same cell.
    auto cell = LumoManageClassStudyStatisticsCell::initWithStudyStatisticsInfo(
        LumoManageClassStudyStatisticsInfo::initWithDictionary(statsStageRecord(1, "第一阶段", 0.25, "", 0.6, "60%")));
    const auto& elective = *cell->electiveView();
    const auto& compulsory = *cell->compulsoryView();
    EXPECT_EQ(cell->nameLabel()->text(), "第一阶段");
    EXPECT_EQ(cell->nameLabel()->frame().origin, (kit::Point{15, 16}));
    // Each block is centred in its half of the screen, at 93.75 and 281.25.
    EXPECT_DOUBLE_EQ(elective.frame().midX(), 375.0 / 4);
    EXPECT_DOUBLE_EQ(compulsory.frame().midX(), 375.0 * 3 / 4);
    EXPECT_EQ(elective.frame().y(), cell->nameLabel()->frame().maxY() + 24);
    EXPECT_EQ(elective.frame().width(), 150);
    // A ring 70 wide in a block of 150 leaves 40 on either side. The caption starts at 87, which
    // is 17 below the ring.
    EXPECT_EQ(elective.progressView->frame(), (kit::Rect{40, 0, 70, 70}));
    EXPECT_EQ(elective.captionLabel->text(), "选修课完成率");
    EXPECT_EQ(compulsory.captionLabel->text(), "必修课完成率");
    EXPECT_EQ(elective.captionLabel->frame().y(), 87);
    EXPECT_DOUBLE_EQ(elective.captionLabel->frame().midX(), 75);
    EXPECT_EQ(elective.frame().height(), 87 + elective.captionLabel->frame().height());
    EXPECT_EQ(elective.progressView->progressLabel()->text(), "25%");
    EXPECT_EQ(compulsory.progressView->progressLabel()->text(), "60%");
    // The ring's layer holds the arc as a layer of its own, and the colour checked is that arc's
    // stroke. Green marks the elective courses and orange the compulsory ones.
    EXPECT_EQ(elective.progressView->progressLayer()->progressLayer()->strokeColor(), graphics::Color::rgb(1, 204, 130));
    EXPECT_EQ(compulsory.progressView->progressLayer()->progressLayer()->strokeColor(), graphics::Color::rgb(255, 130, 0));
    EXPECT_EQ(elective.progressView->progressLabel()->textColor(), graphics::Color::rgb(51, 51, 51));
    EXPECT_EQ(cell->height(), elective.frame().maxY() + 26.5);
    EXPECT_EQ(cell->lineView()->frame(), (kit::Rect{15, cell->height() - 0.5, 360, 0.5}));
}

TEST_F(ClassStatisticsTest, AQuarterRingIsTheLowerLeftQuarterAndGrowsOverAQuarterSecond)
{
    service.on("GET", kStatsSignPath, testsupport::Reply::json(listAnswer(Json::array({statsSignRecord(1, "开班签到", 18, 6, 3),
        statsSignRecord(2, "第二次集中授课签到（下午场）", 20, 4, 1)}))));
    // Just one of the four rings reads "25%": the others come to 75%, 100% and 40%. The search
    // below relies on that.
    service.on("GET", kStatsStudyPath,
        testsupport::Reply::json(listAnswer(Json::array({statsStageRecord(1, "第一阶段：入职必修", 0.25, "", 0.756, ""),
            statsStageRecord(2, "第二阶段：岗位实训", 1, "100%", 0.4, "40%")}))));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(settleUntil([&] { return screen->sectionTypes().size() == 2; }));
    waitForAnswers(kStatsSignPath);
    waitForAnswers(kStatsStudyPath);
    // The rings shown so far have finished growing; a reload builds the cells anew.
    screen->tableView()->reloadData();
    // Builds the new cells now, so their animations have just begun when they are looked at and no
    // time has passed on them.
    screen->tableView()->layoutIfNeeded();

    // The first stage's elective ring, as the screen shows it.
    CircleProgressView* ring = nullptr;
    for (CircleProgressView* shown : driver::findAllOf<CircleProgressView>())
        if (shown->progressLabel()->text() == "25%")
            ring = shown;
    ASSERT_TRUE(ring);
    // The ring and its arc belong to a cell of the table, so these references are good as long as
    // the table isn't reloaded again.
    const kit::ShapeLayer& arc = *ring->progressLayer()->progressLayer();
    const auto keys = arc.animationKeys();
    ASSERT_THAT(keys, ::testing::SizeIs(1));
    const kit::LayerAnimation* animation = arc.animationForKey(keys.front());
    EXPECT_EQ(animation->keyPath, "strokeEnd");
    EXPECT_EQ(animation->fromValue, 0.0);
    EXPECT_EQ(animation->toValue, 0.25);
    // In seconds, while the 0.25 above is the share of the ring.
    EXPECT_DOUBLE_EQ(animation->duration, 0.25);
    // Half of the 0.25 seconds brings half of the 0.25 share, 0.125, so the arc grows at an even
    // speed.
    advance(0.125);
    EXPECT_NEAR(arc.presentationStrokeEnd(), 0.125, 1e-5) << "halfway after half the time";
    // The animation is removed when it ends. The drawing below therefore tests the arc's own
    // lasting state and not a frame of the animation.
    advance(0.125);
    EXPECT_THAT(arc.animationKeys(), ::testing::IsEmpty());

    // The colour on the middle of the stroke at a fraction of the ring, which starts at the
    // leftmost point and runs down through the bottom.
    const auto colourAt = [ring](double fraction) {
        constexpr double kSide = 70;
        graphics::BitmapContext context({kSide, kSide});
        // Painted white first, so a spot the ring leaves free differs from both colours checked.
        context.setFillColor(graphics::Color::white());
        context.fillRect({0, 0, kSide, kSide});
        // The ring draws itself at its place in the parent view; moving back by its origin puts it
        // at the corner of the small bitmap.
        context.translate(-ring->frame().x(), -ring->frame().y());
        ring->render(context);
        // y grows downwards. Fraction 0 gives the angle pi, the leftmost point; 0.25 gives pi / 2,
        // the lowest point at (35, 69).
        const double angle = std::numbers::pi - 2 * std::numbers::pi * fraction;
        // One point in from the ring's edge. At 0.125 this lands on pixel (10, 59) once the
        // coordinates are cut to whole numbers.
        const double radius = kSide / 2 - 1;
        return context.pixelAt(int(kSide / 2 + radius * std::cos(angle)), int(kSide / 2 + radius * std::sin(angle)));
    };
    const graphics::Color green = graphics::Color::rgb(1, 204, 130);
    const graphics::Color track = graphics::Color::rgb(224, 229, 232);
    // These lie inside the first quarter and keep clear of its ends, where the edge of the stroke
    // could blend two colours.
    for (const double fraction : {0.03, 0.125, 0.22})
        EXPECT_EQ(colourAt(fraction), green) << fraction;
    // From the bottom on round to just before the start the plain track must show, so the arc
    // neither runs on nor goes the other way.
    for (const double fraction : {0.3, 0.5, 0.75, 0.95})
        EXPECT_EQ(colourAt(fraction), track) << fraction;

    // Taken after the animations have run out, so the picture shows the rings at their full share.
    ASSERT_TRUE(driver::keepSnapshot(home() / "class-statistics.png"));
}

} // namespace
} // namespace classtest
