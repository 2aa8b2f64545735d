// The introduction of a paper: its rows by paper type, the layout of name, separator, picture
// and description, the scroll area above the fixed footer, and the start button.
#include "exam/answering/ExamAnswerViewController.h"
#include "exam/answering/ExamDetailViewController.h"
#include "foundations/exam/records/ExamActivityInfo.h"

#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/LumoVerticalLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollView.h"
#include "tests/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kit::testing;

namespace {

// The expected frames below are worked out from this window size.
constexpr double kIntroWidth = 375;
constexpr double kIntroHeight = 667;
// The accent bar's width + 30.
constexpr double kIntroTextX = 32.5;

// Views top to bottom (the finder lists the front-most first).
template <class V>
std::vector<V*> topDown(std::vector<V*> views)
{
    // Positions are relative to each view's parent, so the order is only meaningful among views
    // that share one. Views at the same height keep the finder's order.
    std::ranges::stable_sort(views, {}, [](const V* v) { return v->frame().y(); });
    return views;
}

// Builds a paper whose numbers reappear in the row texts: 3700 seconds, 60 of 100 points, 12
// people and 3 attempts. It sets no type name, so tests that check the title or the start button
// add one.
std::shared_ptr<ExamActivityInfo> introPaper(unsigned long type, bool withPicture = true)
{
    auto paper = std::make_shared<ExamActivityInfo>(foundation::Json{{"id", 7}, {"type", type},
        {"name", "安全生产知识考试"}, {"description", "本次考试共十题，请在规定时间内完成。"}, {"totalTime", 3700},
        {"passScore", 60}, {"totalScore", 100}, {"finishedUserCount", 12}, {"userJoinedCount", 3}});
    if (withPicture)
        paper->descImg = foundation::Text("/upload/exam/cover.png");
    return paper;
}

// Each test fills a paper record, presents the introduction in a navigation controller and
// compares the resulting frames and texts. Expected positions are mostly chained from the view
// above, so text heights that depend on the font need not be written down.
class IntroductionTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Gives each picture name its own colour, so that showsPicture can tell one icon from
        // another.
        usePictures({{"icon_Time_", graphics::Color::rgb(1, 0, 0)}, {"icon_fraction_", graphics::Color::rgb(2, 0, 0)},
            {"icon_People_", graphics::Color::rgb(3, 0, 0)}, {"icon_joinTimes_", graphics::Color::rgb(4, 0, 0)},
            {"image_placeholder", graphics::Color::rgb(5, 0, 0)}});
    }

    std::shared_ptr<ExamDetailViewController> open(std::shared_ptr<ExamInfo> paper, unsigned long backTag = 0)
    {
        auto screen = std::make_shared<ExamDetailViewController>();
        // The paper and the tag are set before presenting, so they are in place when the screen
        // builds its views. Calling open() again replaces the navigation controller held by the
        // fixture.
        screen->examInfo = std::move(paper);
        screen->lumoExamBackTypeTag = backTag;
        navigation_ = present(screen, {kIntroWidth, kIntroHeight});
        return screen;
    }

    // The information view inside the scroll view.
    static kit::View& infoView(const ExamDetailViewController& screen)
    {
        // The reference belongs to the screen's view tree, so callers keep the screen in a
        // variable while they use it. The scroll view must have at least one subview.
        return *screen.scrollView()->subviews().front();
    }

    // The one-line labels of the rows, top to bottom.
    static std::vector<kit::Label*> rowLabels(const kit::View& info)
    {
        std::vector<kit::Label*> rows;
        // The name and the description are labels too; the limit of one line is what sets the row
        // labels apart from them.
        for (kit::Label* label : findAllOf<kit::Label>(&info, false))
            if (label->numberOfLines() == 1)
                rows.push_back(label);
        return topDown(rows);
    }

    static std::vector<std::string> texts(const std::vector<kit::Label*>& labels)
    {
        std::vector<std::string> all;
        for (const kit::Label* label : labels)
            all.push_back(label->text());
        return all;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(IntroductionTest, ExamAndPracticeShowFourRowsOfFactsSurveysVotesAndAssessmentsNone)
{
    // 3700 seconds are 3600 + 60 + 40, hence one hour, one minute and 40 seconds.
    const std::vector<std::string> facts{"时间范围 1时1分40秒内", "及格分数60/100分", "已参加12人", "已参加3次"};
    struct Case {
        unsigned long type;
        const char* title;
        // Tells whether this paper type has the four rows of facts; it also decides the expected
        // icon count and the view's height.
        bool rows;
    };
    for (const Case& c : {Case{1, "考试简介", true}, Case{2, "练习简介", true}, Case{3, "调研简介", false},
             Case{4, "投票简介", false}, Case{5, "测评简介", false}}) {
        SCOPED_TRACE(c.type);
        auto paper = introPaper(c.type);
        // The title depends on the type name, which introPaper leaves out; type 1, for instance,
        // must give 考试简介.
        paper->typeName = foundation::Text(ExamInfo::typeNameOf(c.type));
        auto screen = open(paper);
        EXPECT_EQ(screen->title(), c.title);
        const kit::View& info = infoView(*screen);
        const auto rows = rowLabels(info);
        EXPECT_EQ(texts(rows), c.rows ? facts : std::vector<std::string>{});
        // The picture lies above the rows, so sorting puts it at index 0 and the icon of row i at
        // i + 1.
        const auto icons = topDown(findAllOf<kit::ImageView>(&info, false));
        // The picture, then one icon per row.
        ASSERT_EQ(icons.size(), c.rows ? 5u : 1u);
        auto* desc = findText("本次考试共十题，请在规定时间内完成。", &info);
        ASSERT_NE(desc, nullptr);
        if (!c.rows) {
            // With no rows the information view ends 20 below the description.
            EXPECT_DOUBLE_EQ(UIViewFrame::height(info), UIViewFrame::bottom(*desc) + 20);
            continue;
        }
        const char* names[] = {"icon_Time_", "icon_fraction_", "icon_People_", "icon_joinTimes_"};
        // The first row starts 20 below the description, and each row moves the position on by 22
        // + 15 = 37.
        double top = UIViewFrame::bottom(*desc) + 20;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const kit::ImageView& icon = *icons[i + 1];
            EXPECT_TRUE(showsPicture(icon.image(), names[i])) << names[i];
            EXPECT_EQ(icon.frame(), (kit::Rect{kIntroTextX, top, 22, 22})) << names[i];
            // The text starts 32 right of the icon's left edge, leaving a gap of 10 after its
            // width of 22. It runs to the right edge: 375 - 64.5 = 310.5 wide.
            EXPECT_EQ(rows[i]->frame(), (kit::Rect{kIntroTextX + 32, top, kIntroWidth - kIntroTextX - 32, 22}));
            EXPECT_EQ(rows[i]->font(), graphics::Font::system(15));
            EXPECT_EQ(rows[i]->textColor(), graphics::Color::rgb(51, 51, 51));
            top += 22 + 15;
        }
        // After four rows the position is 20 + 4 * 37 = 168 below the description, and the last
        // row itself ends at 153.
        EXPECT_DOUBLE_EQ(UIViewFrame::height(info), top) << "15 below the last row";
    }
}

TEST_F(IntroductionTest, NameSeparatorPictureAndDescriptionStackDown)
{
    auto screen = open(introPaper(ExamInfo::kExam));
    const kit::View& info = infoView(*screen);
    EXPECT_EQ(info.frame().origin, (kit::Point{0, 0}));
    EXPECT_DOUBLE_EQ(UIViewFrame::width(info), kIntroWidth);
    EXPECT_EQ(info.backgroundColor(), graphics::Color::white());

    auto* bar = findOf<LumoVerticalLineView>(&info, false);
    ASSERT_NE(bar, nullptr);
    // The bar ends at 20 + 2.5 = 22.5, and a gap of 10 gives the text position 32.5.
    EXPECT_EQ(bar->frame(), (kit::Rect{20, 10, 2.5, 20}));

    auto* name = dynamic_cast<kit::Label*>(findText("安全生产知识考试", &info));
    ASSERT_NE(name, nullptr);
    // The name's height depends on the font, so it is measured with the same width limit of 315
    // and the same font size as expected of the screen. Only the height is used: the label keeps
    // the full 315 even when the name is shorter.
    const kit::Size nameSize = UILabelResize::measuredSize("安全生产知识考试", kIntroWidth - 60, graphics::Font::system(17));
    EXPECT_EQ(name->frame(), (kit::Rect{{kIntroTextX, 10}, {kIntroWidth - 60, nameSize.height}}));
    EXPECT_EQ(name->textColor(), graphics::Color::rgb(51, 51, 51));

    auto* separator = findOf<LumoLineView>(&info, false);
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->frame(), (kit::Rect{0, UIViewFrame::bottom(*name) + 10, kIntroWidth, 10}));
    EXPECT_EQ(separator->backgroundColor(), graphics::Color::rgb(250, 250, 250));

    // An exam also has row icons, which are image views as well, so the topmost one has to be
    // picked.
    auto* picture = topDown(findAllOf<kit::ImageView>(&info, false)).front();
    EXPECT_EQ(picture->frame(), (kit::Rect{15, UIViewFrame::bottom(*separator) + 10, kIntroWidth - 30, 145}));

    auto* desc = dynamic_cast<kit::Label*>(findText("本次考试共十题，请在规定时间内完成。", &info));
    ASSERT_NE(desc, nullptr);
    // The gap is 22 below a picture; without one, the description sits 10 below the separator.
    EXPECT_DOUBLE_EQ(UIViewFrame::y(*desc), UIViewFrame::bottom(*picture) + 22);
    EXPECT_DOUBLE_EQ(UIViewFrame::x(*desc), kIntroTextX);
    EXPECT_EQ(desc->font(), graphics::Font::system(15));
    EXPECT_EQ(desc->textColor(), graphics::Color::rgb(102, 102, 102));
}

TEST_F(IntroductionTest, WithoutPictureTheDescriptionFollowsTheSeparator)
{
    // A survey has no rows and so no row icons, which means that any image view found could only
    // be the picture. An exam would still show four.
    auto screen = open(introPaper(ExamInfo::kSurvey, false));
    const kit::View& info = infoView(*screen);
    EXPECT_TRUE(findAllOf<kit::ImageView>(&info, false).empty());
    auto* separator = findOf<LumoLineView>(&info, false);
    auto* desc = findText("本次考试共十题，请在规定时间内完成。", &info);
    ASSERT_NE(separator, nullptr);
    ASSERT_NE(desc, nullptr);
    EXPECT_DOUBLE_EQ(UIViewFrame::y(*desc), UIViewFrame::bottom(*separator) + 10);
}

TEST_F(IntroductionTest, DurationTextLeavesOutZeroParts)
{
    struct Case {
        long long seconds;
        const char* text;
    };
    // 3700 gives all three parts, 120 gives minutes alone, and 0 leaves nothing between the prefix
    // and the suffix.
    for (const Case& c : {Case{3700, "时间范围 1时1分40秒内"}, Case{0, "时间范围 内"}, Case{120, "时间范围 2分内"}}) {
        SCOPED_TRACE(c.seconds);
        auto paper = introPaper(ExamInfo::kPractice);
        // Replaces the 3700 seconds set by introPaper. A practice paper is used because it shows
        // the rows, and the duration is the topmost of them.
        paper->totalTime = foundation::Value(foundation::Number(c.seconds));
        auto screen = open(paper);
        EXPECT_EQ(rowLabels(infoView(*screen)).front()->text(), c.text);
    }
}

TEST_F(IntroductionTest, LongDescriptionScrollsAboveTheFixedFooter)
{
    auto paper = introPaper(ExamInfo::kExam);
    paper->typeName = foundation::Text("考试");
    std::string longText;
    // Sixty repetitions make the content taller than the scroll area; the check on contentSize
    // below confirms this before the drag relies on it.
    for (int i = 0; i < 60; ++i)
        longText += "请认真阅读每一道题目并仔细作答。";
    paper->desc = foundation::Text(longText);
    auto screen = open(paper);

    // 667 - 64 - 60 = 543, where the 60 is the footer's height. The footer starts exactly where
    // the scroll area ends.
    const double scrollHeight = kIntroHeight - 64 - 60;
    kit::ScrollView& scroll = *screen->scrollView();
    EXPECT_EQ(scroll.frame(), (kit::Rect{0, 0, kIntroWidth, scrollHeight}));
    EXPECT_EQ(scroll.backgroundColor(), graphics::Color::rgb(238, 238, 238));
    // The content reaches 20 past the information view, so the end of the description can be
    // scrolled clear of the footer.
    EXPECT_DOUBLE_EQ(scroll.contentSize().height, UIViewFrame::height(infoView(*screen)) + 20);
    EXPECT_GT(scroll.contentSize().height, scrollHeight);

    auto* button = dynamic_cast<kit::Button*>(findText("开始考试", screen->view().get()));
    ASSERT_NE(button, nullptr);
    // The footer is reached through its button, so this also requires the button to be a direct
    // child of the footer.
    kit::View* footer = button->superview();
    EXPECT_EQ(footer->frame(), (kit::Rect{0, scrollHeight, kIntroWidth, 60}));
    EXPECT_EQ(footer->backgroundColor(), graphics::Color::white());
    // Insets of 20 leave a width of 335, and 9 + 42 + 9 = 60 centres the button in the footer.
    EXPECT_EQ(button->frame(), (kit::Rect{20, 9, kIntroWidth - 40, 42}));
    EXPECT_EQ(button->titleLabel()->font(), graphics::Font::boldSystem(16));
    EXPECT_EQ(button->currentTitleColor(), graphics::Color::white());
    EXPECT_DOUBLE_EQ(button->layer().cornerRadius(), 5);
    EXPECT_TRUE(button->clipsToBounds());
    // The colour is read from the background image itself, so the rounded corners of the button do
    // not affect the pixel at 0, 0.
    EXPECT_EQ(button->currentBackgroundImage().pixelAt(0, 0), LumoKitStyle::themeColor());

    // The content height less the visible height is the furthest offset. The check afterwards only
    // asks for some movement, so it does not depend on where the drag comes to rest.
    dragTo(scroll, {0, scroll.contentSize().height - scrollHeight});
    settle();
    EXPECT_GT(scroll.contentOffset().y, 0);
    EXPECT_EQ(footer->frame(), (kit::Rect{0, scrollHeight, kIntroWidth, 60})) << "the footer stays";
}

TEST_F(IntroductionTest, StartPushesTheAnsweringScreenWithThePaperAndItsContext)
{
    auto paper = introPaper(ExamInfo::kExam);
    paper->typeName = foundation::Text("考试");
    // Both records stay empty because only their identity matters: the checks at the end compare
    // pointers, so the answering screen must receive these same objects and not copies.
    auto complete = std::make_shared<LumoActivityCompleteInfo>();
    auto item = std::make_shared<LumoActivityManagerItemInfo>();
    // Built by hand because open() takes only the paper and the tag, and the two activity records
    // must be set before the screen is presented.
    auto screen = std::make_shared<ExamDetailViewController>();
    screen->examInfo = paper;
    screen->lumoExamBackTypeTag = 4;
    screen->activityCompleteInfo = complete;
    screen->activityManaInfo = item;
    navigation_ = present(screen, {kIntroWidth, kIntroHeight});

    ASSERT_TRUE(tapText("开始考试"));
    settle();
    const auto& stack = navigation_->viewControllers();
    // Stops the test unless exactly one screen was pushed, since the lines below read both ends of
    // the stack.
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.front(), screen) << "the introduction stays beneath";
    auto answer = std::dynamic_pointer_cast<ExamAnswerViewController>(stack.back());
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->isAnswerVC);
    EXPECT_EQ(answer->examInfo, paper);
    EXPECT_EQ(answer->lumoExamBackTypeTag, 4u);
    EXPECT_EQ(answer->activityCompleteInfo, complete);
    EXPECT_EQ(answer->activityManaInfo, item);
}

} // namespace
