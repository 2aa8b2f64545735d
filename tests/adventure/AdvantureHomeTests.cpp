// The level-game home against the fake service: the header's figures and its two variants, the
// grid's geometry at two widths, star pictures, opening levels (locked and open), the empty
// game, the pull-down limit, the more-levels entries, the three notifications (index 0 and
// not, home and details senders, two homes in two tabs) and a PNG of the grid.
#include "tests/adventure/AdvantureHomeTest.h"

#include "adventure/home/LumoAdvantureCell.h"
#include "adventure/home/LumoAdvantureDetailsViewController.h"
#include "adventure/home/LumoAdvantureHeaderView.h"
#include "adventure/home/LumoMoreAdvantureViewController.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TabBarController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace kit::testing;
using foundation::Json;

namespace advanturetest {
namespace {

// --- The header ---------------------------------------------------------------------------------

using AdvantureHeaderTest = AdvantureHomeTest;

// Each header is built straight from a JSON result, without a screen or the service, so only the
// record's reading and the header's formatting are under test.
TEST_F(AdvantureHeaderTest, FiguresTruncateAndShowZeroForMissingValues)
{
    struct Case {
        Json result;
        std::string figures;
    };
    // Fractions are cut, not rounded: 85.5 shows as 85 and 12.99 as 12. The text "4" counts as a
    // number, and a null score reads the same as an absent one, as 0.
    const Case cases[] = {
        {Json::object(), "已通过0关，获得0分　　排名 : 0名"},
        {{{"passQuestedNum", 3}, {"totalScore", 85.5}, {"ordSqu", 2}}, "已通过3关，获得85分　　排名 : 2名"},
        {{{"passQuestedNum", "4"}, {"totalScore", nullptr}, {"ordSqu", 12.99}}, "已通过4关，获得0分　　排名 : 12名"},
    };
    // Set before any header is built, because the expected label frame below is given in fixed
    // numbers for this width.
    kit::Screen::main().setSize({320, 568});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result.dump());
        const LumoAdvantureDetailsInfo info(c.result);
        const auto header = LumoAdvantureHeaderView::initWithAdvantureDetailsInfo(info, false, false);
        const auto& figures = *header->figuresLabel();
        // Fatal on purpose: the lines below dereference the attributed text.
        ASSERT_TRUE(figures.attributedText());
        EXPECT_EQ(figures.attributedText()->string(), c.figures);
        // The numbers are 16 points among 12-point text.
        EXPECT_EQ(figures.attributedText()->attributesAt(0).font, graphics::Font::system(12));
        // "已通过" fills units 0 to 2, so unit 3 is the first digit of the passed count, the start of
        // the first large run.
        EXPECT_EQ(figures.attributedText()->attributesAt(3).font, graphics::Font::system(16));
        // The line hangs 15 points below the name label, so it moves down when the name wraps.
        EXPECT_EQ(figures.frame(), (kit::Rect{15, header->nameLabel()->frame().maxY() + 15, 300, 18}));
    }
}

TEST_F(AdvantureHeaderTest, StyledAndPlainVariants)
{
    // Two widths, so that an offset measured from the right edge cannot pass by matching a
    // constant.
    for (const double width : {320.0, 375.0}) {
        kit::Screen::main().setSize({width, 667});
        const LumoAdvantureDetailsInfo info(Json{{"name", "安全知识闯关大赛"}});
        // The flags go to the initializer in this order. The first keeps the button but hides it;
        // the second, when true, gives a header with no button at all and an unstyled name.
        struct Variant {
            bool hides;
            bool needMoreButton;
        };
        for (const auto& v : {Variant{false, false}, Variant{true, false}, Variant{false, true}}) {
            SCOPED_TRACE(testing::Message() << width << " hides " << v.hides << " plain " << v.needMoreButton);
            const auto header = LumoAdvantureHeaderView::initWithAdvantureDetailsInfo(info, v.hides, v.needMoreButton);
            const auto& name = *header->nameLabel();
            EXPECT_EQ(name.frame().origin, (kit::Point{15, 10}));
            // 58 is everything besides the name: 10 above it, 15 down to the figures, 18 for the
            // figures and 15 below them. Only the name's own height varies.
            EXPECT_DOUBLE_EQ(header->frame().height(), name.frame().height() + 58);
            EXPECT_DOUBLE_EQ(header->backgroundView()->frame().height(), header->frame().height());
            EXPECT_EQ(header->backgroundView()->backgroundColor(), LumoKitStyle::themeColor());
            // The styled variants give up the button's 78 points even when it is hidden. At 320
            // the name gets at most 320 - 78 - 30 = 212 points, in the plain variant 320 - 30 =
            // 290.
            const double textWidth = v.needMoreButton ? width : width - 78;
            // The label may be narrower than its limit, so this is an upper bound; 1e-9 only
            // absorbs floating-point error.
            EXPECT_LE(name.frame().width(), textWidth - 30 + 1e-9);
            // The plain variant ends here, since the checks after this block dereference the
            // button and the attributed name, which it does not have.
            if (v.needMoreButton) {
                EXPECT_FALSE(header->moreButton());
                EXPECT_EQ(name.font(), graphics::Font::system(28));
                EXPECT_FALSE(name.attributedText());
                continue;
            }
            ASSERT_TRUE(header->moreButton());
            // x is width - 86 for a 78-point button, which leaves 8 points to the right edge: 234
            // to 312 on a 320-point screen.
            EXPECT_EQ(header->moreButton()->frame(), (kit::Rect{width - 86, 10, 78, 25}));
            // A hidden button is still created and laid out, so hiding it does not change the
            // name's available width.
            EXPECT_EQ(header->moreButton()->isHidden(), v.hides);
            ASSERT_TRUE(name.attributedText());
            const auto& styled = *name.attributedText();
            // Built from the same calls the header is expected to use, so bold, size and slant are
            // compared as one font value.
            const graphics::Font slanted = graphics::Font::boldSystem(28).italic();
            EXPECT_EQ(styled.attributesAt(0).font, slanted);
            EXPECT_EQ(styled.attributesAt(0).foregroundColor, graphics::Color::white());
            // "闯关" (units 4 and 5) in yellow, the rest white.
            EXPECT_EQ(styled.attributesAt(4).foregroundColor, graphics::Color::rgb(253, 229, 15));
            EXPECT_EQ(styled.attributesAt(5).foregroundColor, graphics::Color::rgb(253, 229, 15));
            // Unit 6 is "大", the first one after the keyword; it proves that the yellow run ends
            // where the keyword does.
            EXPECT_EQ(styled.attributesAt(6).foregroundColor, graphics::Color::white());
        }
    }
    // A long name wraps: the header grows with it.
    kit::Screen::main().setSize({320, 568});
    const auto longName = LumoAdvantureHeaderView::initWithAdvantureDetailsInfo(
        LumoAdvantureDetailsInfo(Json{{"name", "一个名字非常非常长的闯关游戏需要换行显示"}}), false, false);
    // The height is checked against a fixed floor first. Otherwise the sum below would also hold
    // for a name squeezed into one line.
    EXPECT_GT(longName->nameLabel()->frame().height(), 40);
    EXPECT_DOUBLE_EQ(longName->frame().height(), longName->nameLabel()->frame().height() + 58);
}

TEST_F(AdvantureHeaderTest, TheMoreButtonCallsItsCallbackOnlyWhenSet)
{
    const auto header = LumoAdvantureHeaderView::initWithAdvantureDetailsInfo(LumoAdvantureDetailsInfo(Json{}), false, false);
    // A reference into the header, which stays alive for the whole test, so both the direct call
    // and the sent event act on the same button.
    kit::Control& button = *header->moreButton();
    header->clickMoreAdvantureButton(button); // no callback: nothing happens
    int taps = 0;
    header->moreAdvantureButtonCallback = [&taps] { ++taps; };
    // This goes through the button's registered action instead of calling the handler, so it also
    // proves the wiring. A count of 1 means that the action is registered once.
    button.sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 1);
}

// --- The grid -----------------------------------------------------------------------------------

using AdvantureGridTest = AdvantureHomeTest;

TEST_F(AdvantureGridTest, RowsOfThreeScaleWithTheScreenWidth)
{
    for (const double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        // Disc sizes and positions are stated for a 320-point screen and multiplied by k. At 375,
        // k is 1.171875 and a 54-point disc becomes 63.28 points wide.
        const double k = width / 320;
        auto home = openHome(game(threeStages()), {width, 667});
        auto& table = *home->tableView();
        ASSERT_EQ(table.numberOfSections(), 3);
        // Four levels at three to a row round up to two rows, the second holding a single level.
        EXPECT_EQ(table.numberOfRows(0), 2) << "4 levels";
        EXPECT_EQ(table.numberOfRows(1), 0) << "no levels";
        EXPECT_EQ(table.numberOfRows(2), 1);

        const auto& levels = home->advantureDetailsInfo->stageInfos[0]->subStageInfos;
        // The cells are built directly from the stage's full level list plus an index path. The
        // cell picks its own part: row 0 takes levels 0 to 2, row 1 starts at level 3.
        const auto first = LumoAdvantureCell::initWithAdvantureStageInfos(levels, {0, 0});
        const auto second = LumoAdvantureCell::initWithAdvantureStageInfos(levels, {0, 1});
        ASSERT_EQ(first->stageButtons().size(), 3u);
        // A short row creates buttons only for the levels it has, so code that walks a cell must
        // use the button count and not assume three.
        ASSERT_EQ(second->stageButtons().size(), 1u);
        // The discs are 99 points apart at k = 1: 54 for the disc and 45 of gap.
        const double xs[] = {33 * k, 132 * k, 231 * k};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& button = *first->stageButtons()[i];
            EXPECT_NEAR(button.frame().x(), xs[i], 1e-9);
            EXPECT_NEAR(button.frame().y(), 28 * k, 1e-9);
            EXPECT_NEAR(button.frame().width(), 54 * k, 1e-9);
            const auto& tap = *first->tapButtons()[i];
            // The touch area is 1.5 times the disc, 81 for 54, and shares its centre. As 81 is
            // less than the 99-point step, neighbouring areas do not overlap.
            EXPECT_NEAR(tap.frame().width(), 81 * k, 1e-9);
            EXPECT_NEAR(tap.frame().midX(), button.frame().midX(), 1e-9);
            EXPECT_EQ(tap.tag(), static_cast<int>(i));
        }
        EXPECT_NEAR(second->stageButtons()[0]->frame().x(), 33 * k, 1e-9);
        // The tag counts through the stage's levels, not within the row: the first button of the
        // second row carries 3. A tap can therefore be turned into a level without knowing the
        // row.
        EXPECT_EQ(second->tapButtons()[0]->tag(), 3);

        // 28 + 54 + 6.23 + 12 + 13 + 28 at k = 1.
        const double cell = 28 * k + 54 * k + 54 * k * 0.65 * 0.355 / 2 + 12 + 13 + 28 * k;
        // The third term is the part of the stars that hangs below the disc. They are 0.65 of the
        // disc wide and 0.355 of that high, and half of it sticks out: 54 * 0.65 * 0.355 / 2 =
        // 6.23. The 12 and 13 do not scale with the screen.
        EXPECT_NEAR(first->frame().height(), cell, 1e-9);
        // A literal beside the formula, so that a slip in the formula itself shows up: the sum at
        // 320 is 141.23.
        if (width == 320) {
            EXPECT_NEAR(cell, 141.2, 0.05);
        }
        // Rows inside a section are 26 points lower than the cell's own frame, about 115.2 at 320.
        // The reduction is fixed, not scaled, and a section's last row does not get it.
        EXPECT_NEAR(table.rectForRow({0, 0}).height(), cell - 26, 1e-9) << "not the last row";
        EXPECT_NEAR(table.rectForRow({0, 1}).height(), cell, 1e-9) << "the section's last row";
        EXPECT_NEAR(table.rectForRow({2, 0}).height(), cell, 1e-9);
        EXPECT_EQ(table.rectForHeader(1).height(), 28) << "an empty stage keeps its title";

        // The window's dump shows the three level buttons of the first row where they belong.
        const std::string dumped = dumpScreen();
        // Rounds to two decimals and lets the stream drop trailing zeros, to match the dump's
        // numbers: 33 stays "33" and 38.671875 becomes "38.67".
        const auto rounded = [](double v) {
            std::ostringstream out;
            out << std::round(v * 100) / 100;
            return out.str();
        };
        // The searched text stops after the width and leaves the height open. At 375 the first one
        // is "(38.67,32.81,63.28,".
        for (const double x : xs) {
            const std::string frame = "(" + rounded(x) + "," + rounded(28 * k) + "," + rounded(54 * k) + ",";
            EXPECT_THAT(dumped, testing::HasSubstr(frame));
        }
    }
}

TEST_F(AdvantureGridTest, StarsPictureFollowsTheBestStarCount)
{
    // Each picture is one plain colour, so showsPicture can tell which of the four was used.
    usePictures({{"pt_round", graphics::Color::rgb(200, 0, 0)}, {"pt_round1", graphics::Color::rgb(0, 200, 0)},
        {"pt_round2", graphics::Color::rgb(0, 0, 200)}, {"pt_round3", graphics::Color::rgb(200, 200, 0)}});
    struct Case {
        Json stars;
        std::string picture;
    };
    // Counts outside 0 to 3 give an empty name and no picture instead of the nearest one. Null
    // reads as 0 and so shows the no-stars picture, and the text "2" works like the number.
    const Case cases[] = {{0, "pt_round"}, {1, "pt_round1"}, {2, "pt_round2"}, {3, "pt_round3"}, {5, ""}, {-1, ""},
        {nullptr, "pt_round"}, {"2", "pt_round2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars.dump());
        const LumoAdvantureStageInfo info(Json{{"bestQuestStarNum", c.stars}, {"name", "关卡"}});
        const auto button = LumoAdvantureCell::stageButtonWithAdvantureStageInfo(info);
        // This search counts image views at any depth, while the next check counts direct children
        // only. The level's own picture sits inside the disc, which is why the numbers differ.
        ASSERT_EQ(findAllOf<kit::ImageView>(button.get(), false).size(), 2u) << "the level's picture and the stars";
        // Disc, stars, name.
        ASSERT_EQ(button->subviews().size(), 3u);
        // Relies on the order in which the button adds its children; the cast and the assertion
        // after it catch a change in that order.
        const auto* starsView = dynamic_cast<const kit::ImageView*>(button->subviews()[1].get());
        ASSERT_TRUE(starsView);
        const auto& stars = *starsView;
        EXPECT_NEAR(stars.frame().width(), 0.65 * button->frame().width(), 1e-9);
        // The disc is as high as it is wide and starts at the top, so the button's width is also
        // the y of the disc's bottom edge.
        EXPECT_NEAR(stars.frame().midY(), button->frame().width(), 1e-9) << "centred on the disc's bottom";
        if (c.picture.empty())
            EXPECT_TRUE(stars.image().isNull());
        else
            EXPECT_TRUE(showsPicture(stars.image(), c.picture));
        // The lookup is checked with the number as the record parsed it, so null and text go
        // through the same conversion as in the button.
        EXPECT_EQ(LumoAdvantureCell::starImageNameByStarCount(info.bestStarNumber.integerValue()), c.picture);
    }
    // The disc is green when passed, light blue otherwise (a lock does not show).
    for (const auto& [flags, colour] : std::vector<std::pair<Json, graphics::Color>>{
             {{{"questPass", true}}, LumoAdvantureCell::kPassedColor},
             {{{"questPass", false}, {"lockFlag", "lock"}}, LumoAdvantureCell::kOpenColor}}) {
        // The second entry is locked and not passed, yet gets the same colour as an open level; a
        // locked level reveals itself only when tapped.
        const auto button = LumoAdvantureCell::stageButtonWithAdvantureStageInfo(LumoAdvantureStageInfo(flags));
        EXPECT_EQ(button->subviews().front()->backgroundColor(), colour);
    }
    // The Kestrum edition's green.
    auto local = LumoConfig::sharedConfig().localConfig();
    // The settings object may not exist yet, and the flag below needs one to be written to.
    if (!local->localSettingConfig)
        local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
    // The colour is read from the shared configuration while the button is being built, so the
    // flag has to be set first.
    local->localSettingConfig->isKestrum = true;
    const auto kestrum
        = LumoAdvantureCell::stageButtonWithAdvantureStageInfo(LumoAdvantureStageInfo(Json{{"questPass", 1}}));
    EXPECT_EQ(kestrum->subviews().front()->backgroundColor(), LumoAdvantureCell::kKestrumPassedColor);
    // The configuration is shared by the whole process, so a flag left on would change the disc
    // colour in later tests. The check above is an EXPECT, which lets this line run even when it
    // fails.
    local->localSettingConfig->isKestrum = false;
}

TEST_F(AdvantureGridTest, TappingALevelOpensItsSummaryUnlessLocked)
{
    auto stages = threeStages();
    // The change has to be made before the game is served. Stage 0 holds levels 101 to 104, so
    // index 1 locks 102.
    stages[0]["subRoundLs"][1]["lockFlag"] = "lock";
    auto home = openHome(game(stages));
    auto& table = *home->tableView();

    // Taken from the table rather than built by hand, so that its buttons are connected to the
    // home's tap handling.
    auto firstRow = std::dynamic_pointer_cast<LumoAdvantureCell>(table.cellForRow({0, 0}));
    ASSERT_TRUE(firstRow);
    ASSERT_TRUE(tap(*firstRow->tapButtons()[1]));
    settle();
    EXPECT_THAT(messages(), testing::Contains(LumoAdvantureViewController::kLockedMessage));
    // The message alone would not be enough: the level must also stay closed, with no summary
    // created and nothing pushed.
    EXPECT_TRUE(summaries.empty());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    advance(3);

    ASSERT_TRUE(tap(*firstRow->tapButtons()[2]));
    settle();
    ASSERT_EQ(summaries.size(), 1u);
    // Only the level id comes from the tapped button; the other two belong to the game and are
    // passed along with it.
    EXPECT_EQ(summaries[0], (Json{{"advantureId", 7}, {"stageId", 103}, {"advantureInstanceId", 70}}));
    EXPECT_TRUE(std::dynamic_pointer_cast<SummaryStandIn>(navigation->topViewController()));
    // Back to the home, so that the next tap reaches the table and not the summary on top of it.
    navigation->popToRootViewController(false);
    settle();

    // The stage of the path's section and the level of its row (not the table row).
    auto third = std::dynamic_pointer_cast<LumoAdvantureCell>(table.cellForRow({2, 0}));
    ASSERT_TRUE(third);
    // The path's section is 2 although stage 1 shows no rows, because empty stages keep their
    // section. Tag 1 then picks the second level of the third stage, 106.
    ASSERT_TRUE(tap(*third->tapButtons()[1]));
    settle();
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[1]["stageId"], 106);
}

TEST_F(AdvantureGridTest, AGameWithoutStagesShowsTheEmptyState)
{
    auto home = openHome(game(Json::array()));
    auto& table = *home->tableView();
    EXPECT_EQ(table.numberOfSections(), 0);
    // No entry to the games list appears in the bar in this state.
    EXPECT_TRUE(home->navigationItem().rightBarButtonItems().empty());
    // The header stays even without stages, so the game's name and figures remain visible above
    // the empty message.
    ASSERT_TRUE(table.tableHeaderView());
    const auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(table);
    ASSERT_TRUE(footer);
    // The empty message is shown in the refresh control's own footer, not in a separate view, so
    // both have to agree on who owns the table's footer.
    EXPECT_EQ(table.tableFooterView(), footer->footerView());
    EXPECT_TRUE(footer->footerViewLine()->isHidden());
    EXPECT_TRUE(findText("暂无任何内容", table.tableFooterView().get()));

    // A game without roundLs at all is the same.
    auto bare = openHome(Json{{"flag", true}, {"result", {{"name", "空游戏"}}}});
    EXPECT_EQ(bare->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(bare->navigationItem().rightBarButtonItems().empty());
}

TEST_F(AdvantureGridTest, PullingDownStopsAt120AndTheStripFollows)
{
    auto home = openHome(game(threeStages()));
    auto& table = *home->tableView();
    ASSERT_TRUE(home->headerBgView);
    EXPECT_EQ(home->headerBgView->backgroundColor(), LumoKitStyle::themeColor());
    EXPECT_EQ(home->headerBgView->superview(), table.superview()) << "behind the table";
    // The table covers the strip, so the strip's colour is visible only while the table itself is
    // clear.
    EXPECT_EQ(table.backgroundColor(), graphics::Color::clear());
    struct Case {
        double offset;
        double shownOffset;
        double strip;
    };
    // Pulling down gives negative offsets. They are held at -120, and the strip is as high as the
    // pull: 60 for -60, 120 for -150. For positive offsets the table is left alone; the strip is
    // 12 high at 12 but only 30 at 80.
    for (const auto& c : {Case{-60, -60, 60}, Case{-150, -120, 120}, Case{-120, -120, 120}, Case{0, 0, 0},
             Case{12, 12, 12}, Case{80, 80, 30}}) {
        SCOPED_TRACE(c.offset);
        table.setContentOffset({0, c.offset});
        // Called by hand with the offset already in place, so each case tests the handler with a
        // known input.
        home->scrollViewDidScroll(table);
        // The handler writes the limit back into the table: after -150 the table itself stands at
        // -120.
        EXPECT_DOUBLE_EQ(table.contentOffset().y, c.shownOffset);
        EXPECT_DOUBLE_EQ(home->headerBgView->frame().height(), c.strip);
    }
}

TEST_F(AdvantureGridTest, TheMoreEntriesOpenTheGamesList)
{
    // The course page's shortcut: the bar item, the plain header.
    auto shortcut = openHome(game(threeStages()), {375, 667}, LumoAdvantureViewController::initWithMoreAdvantureButton());
    EXPECT_EQ(shortcut->title(), "闯关");
    ASSERT_EQ(shortcut->navigationItem().rightBarButtonItems().size(), 2u) << "space and item";
    // With the entry in the bar, the header drops its own button, so the screen offers the list in
    // one place.
    EXPECT_FALSE(shortcut->headerView()->moreButton());
    auto* item = findText("更多闯关");
    ASSERT_TRUE(item);
    // Registered before the tap, so the answer is ready by the time the pushed list asks for its
    // games.
    service.on("GET", kMoreGamesPath, testsupport::Reply::json({{"flag", true}, {"result", Json::array()}}));
    ASSERT_TRUE(tap(*item));
    settle();
    auto more = std::dynamic_pointer_cast<LumoMoreAdvantureViewController>(navigation->topViewController());
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->hidesBottomBarWhenPushed());

    // The plain home: the header's button.
    auto home = openHome(game(threeStages()));
    ASSERT_TRUE(home->headerView()->moreButton());
    // Existence and visibility are checked apart, because a header can also hold a hidden button.
    EXPECT_FALSE(home->headerView()->moreButton()->isHidden());
    ASSERT_TRUE(tap(*home->headerView()->moreButton()));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoMoreAdvantureViewController>(navigation->topViewController()));

    // A header that outlives its screen opens nothing.
    auto header = home->headerView();
    navigation.reset();
    home.reset();
    // Replaces what the window shows. Together with the two resets this drops the test's
    // references to the old screen while the header is still held here.
    present(std::make_shared<kit::ViewController>());
    // The callback lives in the header and so survives the home. It must notice that its screen is
    // gone; one that used the home unchecked would touch freed memory here.
    header->moreAdvantureButtonCallback();
}

TEST_F(AdvantureGridTest, SnapshotOfTheGrid)
{
    // The levels' pictures: a white flag, served by the service.
    graphics::BitmapContext flag({64, 64}, 2);
    flag.setFillColor(graphics::Color::white());
    flag.fillRect({16, 8, 5, 50});
    flag.fillRect({21, 10, 28, 20});
    const auto bytes = flag.makeImage().pngData();
    // The answer is in place before the home is opened, since the level buttons ask for their
    // pictures as they are built.
    service.on("GET", "pic/flag.png", testsupport::Reply::bytes(std::string(bytes.begin(), bytes.end()), "image/png"));
    auto stages = threeStages();
    for (auto& each : stages)
        for (auto& level : each["subRoundLs"])
            level["image"] = service.url("pic/flag.png");
    // One level gets three stars so that the picture shows a filled star strip beside unchanged
    // ones.
    stages[0]["subRoundLs"][0]["bestQuestStarNum"] = 3;
    // Named screen, unlike in the other tests, because home() is called further down for the
    // output folder and a local called home would hide it.
    auto screen = openHome(game(stages), {375, 667});
    // The picture arrives after the grid is laid out. Waiting for the request and then settling
    // keeps the snapshot from showing bare discs.
    ASSERT_TRUE(service.waitForRequests("pic/flag.png"));
    settle();
    ASSERT_EQ(screen->tableView()->numberOfSections(), 3);
    const auto path = home() / "adventure_home_grid.png";
    ASSERT_TRUE(keepSnapshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// --- The notifications --------------------------------------------------------------------------

class AdvantureNotificationTest : public AdvantureHomeTest {
protected:
    // A home shown as the page of a container screen that is the root of a stack, as the study
    // module shows it.
    struct Tab {
        // The root of the stack. The home is only its child, so a search through the stack's
        // screens alone does not meet the home.
        std::shared_ptr<kit::ViewController> container;
        std::shared_ptr<LumoAdvantureViewController> home;
        // Each tab has a stack of its own, which is what lets a test tell whose home reacted.
        std::shared_ptr<LumoBaseNavigationController> navigation;
    };

    Tab pageTab(std::shared_ptr<LumoAdvantureViewController> page)
    {
        Tab tab;
        tab.container = std::make_shared<kit::ViewController>();
        tab.home = std::move(page);
        // The parent link is made before the view is added, so the home already belongs to the
        // container when its view joins the hierarchy.
        tab.container->addChildViewController(tab.home);
        tab.container->view()->addSubview(tab.home->view());
        tab.navigation = std::make_shared<LumoBaseNavigationController>(tab.container);
        return tab;
    }

    // Posts the raw notification, so that a test can choose the sender, index and screen freely,
    // including combinations that postAdvantureNotification would not produce.
    static void post(const char* name, const char* object, const Json& userInfo)
    {
        foundation::NotificationCenter::defaultCenter().post(name, foundation::NotificationObject(object), userInfo);
    }
};

TEST_F(AdvantureNotificationTest, ReEnterAndNextOpenLevelsOnlyForTheNamedScreen)
{
    auto home = openHome(game(threeStages()));
    // Screens are named in the notification by an identity value, not by a pointer, which lets it
    // travel inside the JSON user info.
    const Json me = LumoAdvantureViewController::screenIdentity(home.get());
    // Any other object will do here; the navigation controller simply has an identity that differs
    // from the home's.
    const Json other = LumoAdvantureViewController::screenIdentity(navigation.get());
    const char* homeSender = LumoAdvantureViewController::NotificationObjectMainAdvanture;
    const char* detailsSender = LumoAdvantureViewController::NotificationObjectMoreAdvanture;
    struct Case {
        const char* name;
        const char* object;
        Json userInfo;
        // The level whose summary must open, or no value when the notification has to be ignored.
        std::optional<long long> opened;
    };
    // Re-entering opens the named level itself, entering next the one after it. The id matches as
    // number or text. A foreign screen, the other sender object, an unknown id or the end of the
    // game open nothing. Without index and vc the home still acts: 105 leads to 106.
    const Case cases[] = {
        {LumoAdvantureViewController::NotificationReEnterCurrentAdvanture, homeSender, {{"stageId", 102}, {"index", 1}, {"vc", me}}, 102},
        {LumoAdvantureViewController::NotificationReEnterCurrentAdvanture, homeSender, {{"stageId", "102"}, {"index", 1}, {"vc", me}}, 102},
        {LumoAdvantureViewController::NotificationReEnterCurrentAdvanture, homeSender, {{"stageId", 102}, {"index", 1}, {"vc", other}}, std::nullopt},
        {LumoAdvantureViewController::NotificationReEnterCurrentAdvanture, detailsSender, {{"stageId", 102}, {"index", 1}, {"vc", me}}, std::nullopt},
        {LumoAdvantureViewController::NotificationReEnterCurrentAdvanture, homeSender, {{"stageId", 999}, {"index", 0}, {"vc", me}}, std::nullopt},
        {LumoAdvantureViewController::NotificationEnterNextAdvanture, homeSender, {{"stageId", 101}, {"index", 0}, {"vc", me}}, 102},
        // The last level of a stage is followed by the first of the next stage with levels.
        {LumoAdvantureViewController::NotificationEnterNextAdvanture, homeSender, {{"stageId", 104}, {"index", 1}, {"vc", me}}, 105},
        {LumoAdvantureViewController::NotificationEnterNextAdvanture, homeSender, {{"stageId", 106}, {"index", 1}, {"vc", me}}, std::nullopt},
        {LumoAdvantureViewController::NotificationEnterNextAdvanture, homeSender, {{"stageId", 999}, {"index", 1}, {"vc", me}}, std::nullopt},
        {LumoAdvantureViewController::NotificationEnterNextAdvanture, homeSender, {{"stageId", 105}}, 106},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.object << " " << c.userInfo.dump());
        // Cleared for each case, so that the count below belongs to this notification alone.
        summaries.clear();
        post(c.name, c.object, c.userInfo);
        settle();
        if (c.opened) {
            ASSERT_EQ(summaries.size(), 1u);
            EXPECT_EQ(summaries[0]["stageId"], *c.opened);
        } else {
            EXPECT_TRUE(summaries.empty());
        }
        // Removes the summary a case may have opened; the next one again starts with the home on
        // top.
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(AdvantureNotificationTest, ALockedLevelReachedByNotificationShowsTheToast)
{
    auto stages = threeStages();
    // This is level 105, the one that follows 104 across the empty stage.
    stages[2]["subRoundLs"][0]["lockFlag"] = "lock";
    auto home = openHome(game(stages));
    LumoAdvantureViewController::postAdvantureNotification(
        LumoAdvantureViewController::NotificationEnterNextAdvanture, *navigation, foundation::Value(104));
    settle();
    // A locked next level ends the move; the home does not go on to 106 in its place.
    EXPECT_TRUE(summaries.empty());
    EXPECT_THAT(messages(), testing::Contains(LumoAdvantureViewController::kLockedMessage));
}

TEST_F(AdvantureNotificationTest, IndexZeroReachesOnlyTheHomesOfThePostersStack)
{
    // One registration answers both homes, as both load the default game.
    service.on("GET", kDefaultGamePath, testsupport::Reply::json(game(threeStages())));
    Tab first = pageTab(std::make_shared<LumoAdvantureViewController>());
    Tab second = pageTab(std::make_shared<LumoAdvantureViewController>());
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({first.navigation, second.navigation});
    show(tabs, {375, 667});
    // The second tab is not the selected one; asking for its view loads its stack without
    // switching tabs.
    second.navigation->view();
    ASSERT_TRUE(service.waitForRequests(kDefaultGamePath, 2));
    // Both games have to be in place before anything is posted. A home without its stages has no
    // level to find and would stay quiet for the wrong reason.
    ASSERT_TRUE(runUntil([&] { return first.home->advantureDetailsInfo && second.home->advantureDetailsInfo; }));
    settle();

    // A result page on the first tab: no home in its stack, so index 0 and the root in vc.
    first.navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    settle();
    LumoAdvantureViewController::postAdvantureNotification(
        LumoAdvantureViewController::NotificationReEnterCurrentAdvanture, *first.navigation, foundation::Value(102));
    settle();
    ASSERT_EQ(summaries.size(), 1u) << "only the first tab's home acts";
    // Container and summary: the result page was removed before the summary was pushed. Had it
    // stayed, the stack would hold three screens.
    EXPECT_EQ(first.navigation->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<SummaryStandIn>(first.navigation->topViewController()));
    EXPECT_EQ(second.navigation->viewControllers().size(), 1u) << "nothing pushed where nobody sees it";

    // An index-0 notification without any vc still reaches every home, as before.
    summaries.clear();
    first.navigation->popToRootViewController(false);
    post(LumoAdvantureViewController::NotificationReEnterCurrentAdvanture,
        LumoAdvantureViewController::NotificationObjectMainAdvanture, {{"stageId", 102}, {"index", 0}});
    settle();
    // Each tab's home finds level 102 in its own copy of the game and opens it, hence one summary
    // per home.
    EXPECT_EQ(summaries.size(), 2u);
}

TEST_F(AdvantureNotificationTest, PostersNameTheNearestHomeAndItsKind)
{
    auto home = openHome(game(threeStages()));
    const std::string detailPath = "game/8/getGameDetail";
    service.on("GET", detailPath, testsupport::Reply::json(game(threeStages(), "第二个游戏")));
    // Id 8 leads to the path registered above, so this screen loads its own game and not the
    // default one.
    auto details = LumoAdvantureDetailsViewController::initWithAdvantureId(foundation::Value(8));
    details->hidesMoreAdvantureButton = true;
    navigation->pushViewController(details, false);
    waitForLoad(*details, detailPath);
    // A plain page on top stands for a result screen: the stack is now home, details, page, and
    // the poster has to look below the top to find a home.
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    settle();

    std::vector<foundation::Notification> posted;
    // An extra listener beside the screens keeps a copy of what is sent, so that the sender and
    // user info can be compared exactly.
    foundation::NotificationCenter::defaultCenter().addObserver(
        LumoAdvantureViewController::NotificationEnterNextAdvanture,
        [&posted](const foundation::Notification& n) { posted.push_back(n); });
    LumoAdvantureViewController::postAdvantureNotification(
        LumoAdvantureViewController::NotificationEnterNextAdvanture, *navigation, foundation::Value(101));
    settle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].object.value(), Json(LumoAdvantureViewController::NotificationObjectMoreAdvanture));
    // The details screen is named and not the root home, because it is the nearer of the two below
    // the top page.
    EXPECT_EQ(posted[0].userInfo,
        (Json{{"stageId", 101}, {"index", 1}, {"vc", LumoAdvantureViewController::screenIdentity(details.get())}}));
    // Only the details screen acted: it was returned to and opened the next level.
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0]["stageId"], 102);
    // Home, details and summary: the plain page was popped on the way back to the details screen.
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(navigation->viewControllers()[1], details);

    // The home's sender object does not reach the details screen, even with index 0.
    summaries.clear();
    // Drops the summary from the first part, which leaves the home and the details screen in the
    // stack.
    navigation->popToViewController(details.get(), false);
    post(LumoAdvantureViewController::NotificationReEnterCurrentAdvanture,
        LumoAdvantureViewController::NotificationObjectMainAdvanture,
        {{"stageId", 101}, {"index", 0}, {"vc", LumoAdvantureViewController::screenIdentity(home.get())}});
    settle();
    // Both games contain level 101, so a details screen that also listened to this sender would
    // have opened a second summary.
    ASSERT_EQ(summaries.size(), 1u) << "the home alone";
    EXPECT_EQ(navigation->viewControllers()[1], details) << "pushed by the home, below it";
}

TEST_F(AdvantureNotificationTest, RefreshReloadsPageOneFromAnySender)
{
    auto home = openHome(game(threeStages()));
    EXPECT_EQ(home->advantureDetailsInfo->advantureName.str(), "安全知识闯关");
    service.on("GET", kDefaultGamePath, testsupport::Reply::json(game(threeStages(), "新的游戏")));
    // The sender is a text that no screen uses. Refreshing ignores it, unlike the two
    // notifications that open levels.
    foundation::NotificationCenter::defaultCenter().post(
        LumoAdvantureViewController::NotificationRefreshAdvanture, foundation::NotificationObject("谁都可以"));
    // The count includes the request made when the home was opened, so 2 means one reload.
    ASSERT_TRUE(service.waitForRequests(kDefaultGamePath, 2));
    // The request being seen does not mean that its answer has been applied; the new name is the
    // sign that it has.
    ASSERT_TRUE(runUntil([&] { return home->advantureDetailsInfo->advantureName.str() == "新的游戏"; }));
    EXPECT_EQ(home->pageNumber(), 1);
    // The whole query is compared, so a page number or any other extra parameter would fail the
    // test.
    EXPECT_EQ(apitest::decodedQuery(service.last(kDefaultGamePath).query),
        (std::map<std::string, std::string>{{"userId", "42"}, {"orgId", "9"}}));

    // A failed reload keeps the game shown.
    service.on("GET", kDefaultGamePath, testsupport::Reply::withStatus(500));
    home->refreshAdvanture();
    ASSERT_TRUE(service.waitForRequests(kDefaultGamePath, 3));
    // A failed reload leaves nothing new to wait for, so the test just lets pending work finish
    // before looking.
    settle();
    EXPECT_EQ(home->advantureDetailsInfo->advantureName.str(), "新的游戏");
    EXPECT_EQ(home->tableView()->numberOfSections(), 3);

    // A home that went away stops observing.
    navigation.reset();
    // The stack holds the home as well, so both references have to go before the home can be
    // released.
    home.reset();
    present(std::make_shared<kit::ViewController>());
    foundation::NotificationCenter::defaultCenter().post(LumoAdvantureViewController::NotificationRefreshAdvanture);
    kit::testing::settle();
    // Still the three earlier requests: the last notification found no home to start another load.
    EXPECT_EQ(service.count(kDefaultGamePath), 3u);
}

} // namespace
} // namespace advanturetest
