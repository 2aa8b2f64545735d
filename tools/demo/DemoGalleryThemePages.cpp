// The gallery's catalogue pages and teacher pages, reached as a user reaches them: the course
// page's "主题", "栏目" and "公开课" shortcuts (the open classes with their screening), a column's
// details and its moderator's page from the teacher head, and a famous teacher's pages from the
// "名师堂" shortcut's teacher list with the message board showing today's draft.
#include "tools/demo/DemoGallery.h"

#include "tools/demo/DemoCoursePage.h"
#include "tools/demo/DemoService.h"

#include "themes/LumoColumnTeacherDetailsViewController.h"
#include "themes/LumoColumnViewController.h"
#include "themes/LumoFamousTeacherDetailsViewController.h"
#include "themes/LumoThemeDetailsCell.h"
#include "themes/LumoThemeDetailsViewController.h"

#include "shell/LumoTabBarController.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoDraftDatabase.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/foundation/time/Date.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"
#include "platform/kit/Button.h"
#include "platform/kit/controls/IndicatorSegmentedControl.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

#include <memory>
#include <string>

namespace {

// The paths below are keys into the service's request counts: a step reads count(path) before it
// taps and then waits for that count to grow. They have to match the paths the pages ask for,
// letter by letter.
constexpr const char* kPagesMenuPath = "newTopical/getClassOrSeriesLs";
constexpr const char* kPagesSeriesTopicalsPath = "newTopical/getSeriesTopicalLs";
constexpr const char* kPagesSuggestPath = "newTopical/getSuggestTopicalLs";
constexpr const char* kPagesNewestColumnsPath = "newTopical/getNewestColumns";
constexpr const char* kPagesColumnDetailsPath = "newTopical/getTopicCourseLs";
constexpr const char* kPagesOpenClassMenuPath = "search/getCompetencyClassLs";
constexpr const char* kPagesOpenClassCoursesPath = "search/getCompyClassCourseLs";
constexpr const char* kPagesScreeningPath = "search/getCompetencyLsByCompyClassId";
constexpr const char* kPagesTeacherDetailPath = "teacher/detail";
constexpr const char* kPagesTeacherCoursesPath = "teacher/course/list";
constexpr const char* kPagesTeacherColumnsPath = "teacher/topical/list";
constexpr const char* kPagesTeacherMessagesPath = "teacher/message/list";
// The demo teacher tapped in the list and the message the demo user started for them today.
constexpr long long kPagesTeacherId = 101;
// Used both to find the row and to tap it, so it must equal the text the teacher list shows.
constexpr const char* kPagesTeacherName = "王明远";
constexpr const char* kPagesMessageDraft = "王老师，夜班的应急处置卡能不能也出一版";
// The column tapped on the column page, and its moderator.
constexpr const char* kPagesColumnTitle = "班组长安全管理";
constexpr const char* kPagesModeratorName = "王建国";

// Taps the segment at the index as a finger would, in the middle of its part of the control.
bool tapPagesSegment(kit::IndicatorSegmentedControl& control, std::size_t index, std::size_t count)
{
    // A control with no segments would mean a division by zero below, and an index past the end
    // would put the tap outside the control.
    if (count == 0 || index >= count)
        return false;
    // The segments are taken as equally wide. With a width of 320 and four segments each takes 80,
    // so index 2 is tapped at x = 80 * 2.5 = 200, halfway down.
    const kit::Rect frame = control.bounds();
    const double width = frame.width() / static_cast<double>(count);
    return kit::testing::tap(control, {width * (static_cast<double>(index) + 0.5), frame.height() / 2});
}

// Taps the tile of a theme cell that carries the title: its button lies over the picture.
bool tapPagesTile(const std::string& title)
{
    // The label's grandparent is taken as the tile, so this depends on how deeply the cell nests
    // its title. A missing label, or one without a parent, ends as a null tile and a false result.
    kit::View* label = kit::testing::findText(title);
    kit::View* tile = label && label->superview() ? label->superview()->superview() : nullptr;
    if (!tile)
        return false;
    // Only direct subviews are looked at, and the first button found takes the tap. Its result is
    // returned as it is, without trying a later button.
    for (const auto& view : tile->subviews())
        if (auto* button = dynamic_cast<kit::Button*>(view.get()))
            return kit::testing::tap(*button);
    return false;
}

} // namespace

// Goes back to the course page, taps the label with the title and waits until the path has been
// asked for once more. After false the callers just return, while after true they go on to check
// what their own page shows.
bool DemoGallery::openStudyShortcut(const char* title, std::string_view path)
{
    if (!backToStudyTab())
        return false;
    // The stack may be empty, and front() on an empty one is undefined, hence the test first.
    auto* page = study_->viewControllers().empty()
        ? nullptr
        : demo_course_page::coursePageIn(study_->viewControllers().front().get());
    if (!page) {
        failStep("the study tab shows no course page");
        return false;
    }
    // The shortcuts lie at the top of the page, under the banner.
    demo_course_page::coursePageScrollTo(*page, -1);
    // Read before the tap, so that requests from earlier steps don't count: if the path was asked
    // for three times already, the wait below is for the fourth.
    const std::size_t asked = service_->count(path);
    kit::View* shortcut = demo_course_page::coursePageLabelOnScreen(title, page->view().get());
    if (!shortcut || !kit::testing::tap(*shortcut)) {
        failStep(std::string("no shortcut ") + title + " on the course page");
        return false;
    }
    settle();
    if (!waitForRequest(path, asked + 1, 10))
        return false;
    // This replaces the notes instead of adding to them, so a caller with more to say sets them
    // again afterwards.
    notes_ = std::string("shortcut tapped: ") + title + "\n";
    return true;
}

void DemoGallery::showThemePage()
{
    // Read before the shortcut is opened, because the page may ask for the topicals while
    // openStudyShortcut still waits for the menu. Read later, the count could include that request
    // already, and the wait would be for another that never comes.
    const std::size_t topicals = service_->count(kPagesSeriesTopicalsPath);
    if (!openStudyShortcut("主题", kPagesMenuPath))
        return;
    if (!waitForRequest(kPagesSeriesTopicalsPath, topicals + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("消防安全实训") != nullptr; }, 10))
        return failStep("the theme tiles did not show");
    // The outcome isn't looked at: the wait gives the cover a chance to load before the step
    // rests, and a late picture doesn't fail the step.
    service_->waitForRequest("demo/pictures/cover-fire.png", 1, 5);
    rest();
}

void DemoGallery::showColumnPage()
{
    // Both counts are read ahead of the tap, since openStudyShortcut itself waits only for the
    // newest columns.
    const std::size_t suggested = service_->count(kPagesSuggestPath);
    const std::size_t menus = service_->count(kPagesMenuPath);
    if (!openStudyShortcut("栏目", kPagesNewestColumnsPath))
        return;
    // These two are compared at once, without a wait, so the page has to have sent them by the
    // time the request for the newest columns has been seen.
    if (service_->count(kPagesSuggestPath) <= suggested || service_->count(kPagesMenuPath) <= menus)
        return failStep("the suggestions or the menu were not asked for");
    if (!waitFor([] { return kit::testing::findText("职业健康每日一讲") != nullptr; }, 10))
        return failStep("the newest columns did not show");
    service_->waitForRequest("demo/pictures/cover-health.png", 1, 5);
    service_->waitForRequest("demo/pictures/teacher-4.png", 1, 5);
    rest();
}

// Goes on from the screen showColumnPage leaves and does no navigating of its own. Run on another
// screen, it fails at the first check.
void DemoGallery::openColumnDetails()
{
    if (!study_ || !std::dynamic_pointer_cast<LumoColumnViewController>(study_->topViewController()))
        return failStep("no column page");
    // The details of a suggested theme come from this same path, so the count may be above zero
    // before any column has been opened.
    const std::size_t asked = service_->count(kPagesColumnDetailsPath);
    if (!tapPagesTile(kPagesColumnTitle))
        return failStep("no column tile");
    settle();
    if (!waitForRequest(kPagesColumnDetailsPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("第一阶段：法规与责任") != nullptr; }, 10))
        return failStep("the column's details did not show");
    service_->waitForRequest("demo/pictures/teacher-1.png", 1, 5);
    rest();
}

// Needs the column's details on top, as openColumnDetails leaves them. The head is reached through
// the details cell, and a hidden head counts as missing.
void DemoGallery::openColumnModerator()
{
    auto details = study_ ? std::dynamic_pointer_cast<LumoThemeDetailsViewController>(study_->topViewController()) : nullptr;
    auto* cell = details ? kit::testing::findOf<LumoThemeDetailsCell>() : nullptr;
    if (!cell || !cell->teacherHeadButton() || cell->teacherHeadButton()->isHidden())
        return failStep("no teacher head on the column's details");
    const std::size_t asked = service_->count(kPagesTeacherDetailPath);
    if (!kit::testing::tap(*cell->teacherHeadButton()))
        return failStep("the teacher head could not be tapped");
    settle();
    // The page is checked before its request is waited for, so that a tap which opened nothing is
    // reported as such and not as a request that failed to come.
    if (!std::dynamic_pointer_cast<LumoColumnTeacherDetailsViewController>(study_->topViewController()))
        return failStep("the moderator's page did not open");
    if (!waitForRequest(kPagesTeacherDetailPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("现场改善") != nullptr; }, 10))
        return failStep("the moderator's header did not come");
    rest();
}

// Works on the moderator's page left open by openColumnModerator, and only switches its segment.
void DemoGallery::showModeratorColumns()
{
    auto page = study_ ? std::dynamic_pointer_cast<LumoColumnTeacherDetailsViewController>(study_->topViewController())
                       : nullptr;
    if (!page || !page->segmentedControl())
        return failStep("no moderator's page");
    // Segments count from zero, so 2 is the third. The number of items comes from the page itself,
    // because the tap position is worked out from it.
    if (!tapPagesSegment(*page->segmentedControl(), 2, page->segmentedItems().size()))
        return failStep("no columns segment");
    settle();
    // The pages ask for their lists when the moderator's page opens.
    if (!waitForRequest(kPagesTeacherColumnsPath, 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("班前会怎么开") != nullptr; }, 10))
        return failStep("the moderator's columns did not show");
    service_->waitForRequest("demo/pictures/theme-briefing.png", 1, 5);
    rest();
}

void DemoGallery::showOpenClasses()
{
    // The courses may be asked for while the menu is still being waited for, so their count is
    // taken before the shortcut is tapped.
    const std::size_t courses = service_->count(kPagesOpenClassCoursesPath);
    if (!openStudyShortcut("公开课", kPagesOpenClassMenuPath))
        return;
    if (!waitForRequest(kPagesOpenClassCoursesPath, courses + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("职业健康与劳动保护") != nullptr; }, 10))
        return failStep("the open classes did not show");
    service_->waitForRequest("demo/pictures/cover-fire.png", 1, 5);
    rest();
}

// Looks for the screening button on whatever is showing, without checking the controller, so
// showOpenClasses has to come first.
void DemoGallery::showOpenClassScreening()
{
    const std::size_t asked = service_->count(kPagesScreeningPath);
    if (!kit::testing::tapText("筛选"))
        return failStep("no screening button");
    settle();
    if (!waitForRequest(kPagesScreeningPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("法规标准") != nullptr; }, 10))
        return failStep("the competencies did not show");
    service_->waitForRequest("demo/pictures/widget-style.png", 1, 5);
    rest();
}

// Stores a draft for the teacher between the list showing and the row being tapped. That order
// matters: a draft stored after the tap could come too late for the board.
void DemoGallery::openTeacherDetails()
{
    if (!openStudyShortcut("名师堂", kTeachersPath))
        return;
    if (!waitFor([] { return kit::testing::findText(kPagesTeacherName) != nullptr; }, 10))
        return failStep("the teachers did not show");
    // The demo user started a message to the teacher earlier today; the board reads it when it loads.
    auto& drafts = LumoCacheDatabase::shareInstance();
    drafts.initDB();
    const std::string teacher = std::to_string(kPagesTeacherId);
    // The teacher's row is cleared before the new one goes in, so that repeated runs don't pile up
    // drafts for the same teacher.
    drafts.deleteRowWithIdentifier(teacher, LumoDraftDatabase::kDateBaseCommentsListName, {});
    // The time is that of the run itself, not a fixed one, which keeps the draft one of today's
    // whenever the gallery is played.
    drafts.insertDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, kPagesMessageDraft,
        std::to_string(kDemoUserId), NSDateTimestamp::stringyyyyMMddHHmmssFromDate(foundation::Date::now()), teacher, "");
    const std::size_t asked = service_->count(kPagesTeacherDetailPath);
    if (!kit::testing::tapText(kPagesTeacherName))
        return failStep("no teacher row");
    settle();
    if (!std::dynamic_pointer_cast<LumoFamousTeacherDetailsViewController>(study_->topViewController()))
        return failStep("the teacher's page did not open");
    if (!waitForRequest(kPagesTeacherDetailPath, asked + 1, 10))
        return;
    if (!waitFor([] { return kit::testing::findText("名师介绍") != nullptr; }, 10))
        return failStep("the introduction did not show");
    service_->waitForRequest(teacherAvatarPath(1), 1, 5);
    rest();
}

// Shared by the teacher's course and message steps: switches the open teacher's page to the
// segment at the zero-based index, then waits for the path and the text. It returns nothing, so
// callers can't tell a failed step from a good one.
void DemoGallery::showTeacherPage(std::size_t index, std::string_view path, const char* shown)
{
    auto page = study_ ? std::dynamic_pointer_cast<LumoFamousTeacherDetailsViewController>(study_->topViewController())
                       : nullptr;
    if (!page || !page->segmentedControl())
        return failStep("no teacher's page");
    if (!tapPagesSegment(*page->segmentedControl(), index, page->segmentedItems().size()))
        return failStep("no segment " + std::to_string(index));
    settle();
    // The pages ask for their lists when the teacher's page opens.
    if (!waitForRequest(path, 1, 10))
        return;
    // The lambda copies the pointer, not the text, so the text must outlive the wait. The literals
    // passed by the callers do.
    if (!waitFor([shown] { return kit::testing::findText(shown) != nullptr; }, 10))
        return failStep(std::string("the page did not show ") + shown);
    rest();
}

// The number is part of the text looked for, so the step passes only if the page counts exactly
// four courses.
void DemoGallery::showTeacherCourses() { showTeacherPage(1, kPagesTeacherCoursesPath, "全部课程(4)"); }

void DemoGallery::showTeacherMessages()
{
    // Built from the same id and draft text that openTeacherDetails stored, so the note names what
    // really went into the database.
    const std::string teacher = std::to_string(kPagesTeacherId);
    showTeacherPage(2, kPagesTeacherMessagesPath, "全部留言(3)");
    notes_ = std::string("draft stored for teacher ") + teacher + ": " + kPagesMessageDraft + "\n";
}
