// The start-up walk's part on the study tab's level game: the tab's pages swiped to "闯关", the
// game's home with its level grid, its more-levels list and one game's details, a level's summary
// and its discussion, each opened as a user taps it and left with the back button. Then the level
// is played from the summary's "开始闯关": its course page, its question page answered by tapping
// options, "提交", the result page once its stars are drawn and the analysis of a wrong answer
// from the result's circles; the result page's close item leads back to the summary, and back
// from there to the game's home.
#include "tools/demo/DemoCoursePage.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoTabBarController.h"

#include "adventure/home/LumoAdvantureDetailsViewController.h"
#include "adventure/home/LumoAdvantureHeaderView.h"
#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/home/LumoMoreAdvantureViewController.h"
#include "adventure/level/LumoAdvantureQuestionStartup.h"
#include "adventure/level/LumoAdvantureQuestionViewController.h"
#include "adventure/play/LumoAdvantureAnalysisViewController.h"
#include "adventure/play/LumoAdvantureContentExamCell.h"
#include "adventure/play/LumoAdvantureResultCell.h"
#include "adventure/records/LumoAdvantureDetailsInfo.h"
#include "adventure/result/LumoAdvantureResultStartup.h"
#include "adventure/result/LumoAdvantureResultViewController.h"
#include "adventure/summary/LumoAdvantureDiscussViewController.h"
#include "adventure/summary/LumoAdvantureSummaryViewController.h"
#include "course/page/LumoStudyModuleViewController.h"
#include "foundations/comment/LumoCommentInputView.h"
#include "ui/controls/RadioButtonView.h"
#include "ui/lists/RefreshTableViewController.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/Application.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr const char* kLevelGameGame = "消防知识挑战";
constexpr const char* kLevelGameLevel = "应急疏散";

// Whether a list screen has shown its load.
bool levelGameLoaded(const RefreshTableViewController& screen)
{
    return screen.isViewLoaded() && !screen.activityIndicatorView()->isAnimating();
}

// Taps the window where the text shows inside the screen's view (the level buttons lie over
// their names); false when it does not show.
bool levelGameTapText(kit::ViewController& screen, const std::string& text)
{
    const auto window = kit::Application::shared().keyWindow();
    kit::View* label = screen.isViewLoaded() ? kit::testing::findText(text, screen.view().get()) : nullptr;
    if (!window || !label)
        return false;
    kit::testing::tapAt(label->convertPointTo(label->bounds().center(), window.get()), window.get());
    return true;
}

// The options the demo user picks on the question page, by question: the course's points on the
// route and the assembly point are known, the fire door is the slip (its analysis is shown).
const std::vector<std::vector<long>> kLevelGameAnswers{{0}, {0, 1, 3}, {0}};
// The circle opened on the result page: the third question, answered wrong.
constexpr int kLevelGameAnalysedCircle = 2;

// Drags the list so that the rectangle (in the list's content) lies inside its visible part,
// as a finger would; nothing when it already does.
void levelGameReveal(kit::TableView& table, const kit::Rect& rect)
{
    const double top = table.contentOffset().y;
    const double height = table.bounds().height();
    if (rect.y() >= top && rect.y() + rect.height() <= top + height)
        return;
    const double most = std::max(0.0, table.contentSize().height - height);
    const double wanted = std::clamp(rect.y() + rect.height() / 2 - height / 2, 0.0, most);
    kit::testing::dragTo(table, {table.contentOffset().x, wanted});
}

// Taps the options of the page's question cards as kLevelGameAnswers picks them; false when a
// card or an option is missing or a tap does not take.
bool levelGameAnswer(LumoAdvantureQuestionViewController& play)
{
    const auto sections = play.currentSectionInfos();
    if (sections.empty() || sections.front()->examCells.size() != kLevelGameAnswers.size())
        return false;
    auto& table = *play.tableView();
    for (std::size_t row = 0; row < kLevelGameAnswers.size(); ++row) {
        const auto& card = sections.front()->examCells[row];
        const auto radios = card ? card->radioButtonView() : nullptr;
        if (!radios)
            return false;
        for (const long option : kLevelGameAnswers[row]) {
            const kit::Rect cardRect = table.rectForRow({0, long(row)});
            levelGameReveal(table, cardRect);
            kit::testing::settle();
            const auto& rows = radios->optionViews();
            if (option < 0 || std::size_t(option) >= rows.size() || !rows[std::size_t(option)]->window())
                return false;
            levelGameReveal(table, rows[std::size_t(option)]->convertRectTo(rows[std::size_t(option)]->bounds(), &table));
            if (!kit::testing::tap(*rows[std::size_t(option)]))
                return false;
        }
        if (radios->getCheckRadios() != kLevelGameAnswers[row])
            return false;
    }
    // Back to the top of the page, where the first card begins.
    if (table.contentOffset().y > 0)
        kit::testing::dragTo(table, {table.contentOffset().x, 0});
    return true;
}

// The answer-circles card of the result page on screen, or null.
LumoAdvantureResultCell* levelGameResultCard(LumoAdvantureResultViewController& result)
{
    for (const auto& cell : result.tableView()->visibleCells())
        if (auto* card = dynamic_cast<LumoAdvantureResultCell*>(cell.get()))
            return card;
    return nullptr;
}

} // namespace

bool DemoStartup::levelGame()
{
    constexpr const char* kDefaultGamePath = "game/getMyDefaultGame";
    constexpr const char* kGamesPath = "game/getMyGames";
    constexpr const char* kSummaryPath = "game/getQuestFirstedPageInfoNew";
    constexpr const char* kCommentsPath = "newBasicCourse/getCommentLs";
    constexpr const char* kStartPath = "game/startGame";
    constexpr const char* kContentPath = "game/getQuestContentNew";
    constexpr const char* kExamPath = "exam/submitExamWithQuestions";
    constexpr const char* kSavePath = "game/saveQuestResult";
    constexpr const char* kResultPath = "game/getQuestResultNew";

    auto* bar = tabBar();
    if (!bar || bar->viewControllers().empty())
        return step("level-game", "", false, "no tab bar");
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(0).center());
    kit::testing::settle();
    auto study = std::dynamic_pointer_cast<kit::NavigationController>(bar->viewControllers().front());
    auto* module = study && !study->viewControllers().empty()
        ? dynamic_cast<LumoStudyModuleViewController*>(study->viewControllers().front().get())
        : nullptr;
    if (!module || !module->scrollView() || module->viewControllers().size() < 2)
        return step("level-game", "", false, "the study tab has no second page");

    // 1. The study tab's pages swiped to the second: the level game's home.
    // Past the middle, as a swipe goes: the pages settle on the second.
    demo_course_page::swipeStudyPagesTo(*module->scrollView(), module->scrollView()->bounds().width() * 0.7);
    LumoAdvantureViewController* home = nullptr;
    const bool shown = waitFor([&home, module] {
        home = dynamic_cast<LumoAdvantureViewController*>(module->currentViewController().get());
        return home && levelGameLoaded(*home) && home->advantureDetailsInfo && home->headerView();
    }) && waitForRequest(kDefaultGamePath);
    kit::testing::settle();
    notes_ = "The study tab's pages swiped from “课程” to “闯关” (the title field hides the segments).";
    if (!step("level-game", "the study tab's “闯关” page: the default game's header and level grid", shown))
        return false;

    // 2. "更多关卡" from the header.
    const std::size_t lists = service_->count(kGamesPath);
    if (const auto& more = home->headerView()->moreButton())
        kit::testing::tap(*more);
    LumoMoreAdvantureViewController* games = nullptr;
    const bool listed = waitForRequest(kGamesPath, lists + 1) && waitFor([&games, &study] {
        games = dynamic_cast<LumoMoreAdvantureViewController*>(study->topViewController().get());
        return games && levelGameLoaded(*games) && !games->advantureInfos.empty();
    });
    kit::testing::settle();
    notes_ = "Opened by the header's “更多关卡”.";
    if (!step("level-game-more", "the more-levels list: every game of the user", listed))
        return false;

    // 3. One game's details from its row.
    const std::string detailPath = "game/9/getGameDetail";
    const std::size_t details = service_->count(detailPath);
    levelGameTapText(*games, kLevelGameGame);
    const bool detailed = waitForRequest(detailPath, details + 1) && waitFor([&study] {
        auto* game = dynamic_cast<LumoAdvantureDetailsViewController*>(study->topViewController().get());
        return game && levelGameLoaded(*game) && game->advantureDetailsInfo;
    });
    kit::testing::settle();
    notes_ = std::string("Opened by tapping the row of “") + kLevelGameGame + "”.";
    if (!step("level-game-details", "one game's details: its header and level grid", detailed)
        || !coursePageBack(*study, 2, "level-game-details") || !coursePageBack(*study, 1, "level-game-more"))
        return false;

    // 4. A level's summary from the grid.
    const std::size_t summaries = service_->count(kSummaryPath);
    levelGameTapText(*home, kLevelGameLevel);
    LumoAdvantureSummaryViewController* summary = nullptr;
    const bool summarised = waitForRequest(kSummaryPath, summaries + 1) && waitFor([&summary, &study] {
        summary = dynamic_cast<LumoAdvantureSummaryViewController*>(study->topViewController().get());
        return summary && summary->summaryInfo() && summary->discussButton();
    });
    kit::testing::settle();
    notes_ = std::string("Opened by tapping the level “") + kLevelGameLevel + "”, open but not yet passed.";
    if (!step("level-summary", "a level's summary: poster, description, target, courses and the bar", summarised))
        return false;

    // 5. Its discussion from the bar.
    const std::size_t comments = service_->count(kCommentsPath);
    kit::testing::tap(*summary->discussButton());
    const bool discussed = waitForRequest(kCommentsPath, comments + 1) && waitFor([&study] {
        auto* discussion = dynamic_cast<LumoAdvantureDiscussViewController*>(study->topViewController().get());
        return discussion && !discussion->commentInfos()->empty();
    });
    kit::testing::settle();
    notes_ = "Opened by the summary's “关卡讨论”.";
    if (!step("level-discussion", "the level's discussion: the level's introduction over its comments", discussed))
        return false;

    // 5b. Its composer from the bottom field, cancelled and opened again.
    auto* discussion = dynamic_cast<LumoAdvantureDiscussViewController*>(study->topViewController().get());
    const auto composer = discussion ? discussion->commentInputView() : nullptr;
    const auto field = discussion ? discussion->commentTextField() : nullptr;
    auto composerOpen = [composer] {
        const kit::View* parent = composer ? composer->superview() : nullptr;
        return parent && kit::Keyboard::shared().isVisible() && composer->textView()->isFirstResponder()
            && composer->frame().y() < parent->bounds().height();
    };
    auto composerClosed = [composer] {
        return composer && !kit::Keyboard::shared().isVisible() && !composer->textView()->isEditing();
    };
    if (field)
        kit::testing::tap(*field);
    const bool opened = waitFor(composerOpen);
    if (composer)
        kit::testing::tap(*composer->cancelButton());
    const bool cancelled = opened && waitFor(composerClosed);
    if (field)
        kit::testing::tap(*field);
    const bool reopened = cancelled && waitFor(composerOpen);
    notes_ = "The bottom field “输入你的观点” tapped, the composer's “取消”, then the field again: the composer "
             "rises over the keyboard once more, its text view holding the focus.";
    if (!step("level-discussion-composer-again", "the discussion's composer, opened again after a cancel", reopened))
        return false;
    if (composer)
        kit::testing::tap(*composer->cancelButton());
    if (!waitFor(composerClosed) || !coursePageBack(*study, 2, "level-discussion"))
        return false;

    if (!LumoAdvantureQuestionStartup::registered() || !LumoAdvantureResultStartup::registered())
        return step("level-play-course", "", false, "the level's play screen or result page is not registered");

    // 6. "开始闯关": the attempt starts and its two contents load, one after the other.
    const std::size_t starts = service_->count(kStartPath);
    const std::size_t contents = service_->count(kContentPath);
    levelGameTapText(*summary, LumoLocalizedString::localized("开始闯关"));
    LumoAdvantureQuestionViewController* play = nullptr;
    const bool started = waitForRequest(kStartPath, starts + 1) && waitForRequest(kContentPath, contents + 2)
        && waitFor([&play, &study] {
               play = dynamic_cast<LumoAdvantureQuestionViewController*>(study->topViewController().get());
               return play && play->sectionInfos().size() == 2 && play->bottomView() && !play->bottomView()->isHidden();
           });
    kit::testing::settle();
    notes_ = "Opened by the summary's “开始闯关”; the attempt's first page holds the level's course.";
    if (!step("level-play-course", "the level's play screen, page 1 of 2: the course to study", started))
        return false;

    // 7. "下一页" to the question page, answered by tapping options.
    kit::testing::tap(*play->nextButton());
    const bool turned = waitFor([play] { return play->currentPageIndex() == 1; }) && levelGameAnswer(*play);
    kit::testing::settle();
    notes_ = "Turned with “下一页”; the first two questions answered right; the fire-door question below them "
             "answered “正确”, which is wrong.";
    if (!step("level-play-question", "the level's question page, answered: single, multiple choice and judgement", turned))
        return false;

    // 8. "提交": the section goes to the exam service, the level's result is saved and the result
    // page comes with its stars drawn one by one.
    const std::size_t exams = service_->count(kExamPath);
    const std::size_t saves = service_->count(kSavePath);
    const std::size_t results = service_->count(kResultPath);
    kit::testing::tap(*play->nextButton());
    LumoAdvantureResultViewController* result = nullptr;
    const bool resulted = waitForRequest(kExamPath, exams + 1) && waitForRequest(kSavePath, saves + 1)
        && waitForRequest(kResultPath, results + 1) && waitFor([&result, &study] {
               result = dynamic_cast<LumoAdvantureResultViewController*>(study->topViewController().get());
               if (!result || !result->resultInfo() || !levelGameLoaded(*result))
                   return false;
               const auto& timer = result->timer();
               return result->totalStarNumber() == std::min(result->resultInfo()->starNumber, 3LL)
                   && (!timer || !timer->isValid()) && levelGameResultCard(*result);
           });
    kit::testing::settle();
    notes_ = "Submitted with “提交”: 80 points, two stars, the level passed.";
    if (!step("level-result", "the level's result: stars, scores and the answer circles", resulted))
        return false;

    // 9. The red circle of the fire-door question opens the analysis there.
    const std::size_t depth = study->viewControllers().size();
    auto* card = levelGameResultCard(*result);
    if (card && std::size_t(kLevelGameAnalysedCircle) < card->pointButtons().size())
        kit::testing::tap(*card->pointButtons()[std::size_t(kLevelGameAnalysedCircle)]);
    const bool analysed = waitFor([&study, depth] {
        auto* analysis = dynamic_cast<LumoAdvantureAnalysisViewController*>(study->topViewController().get());
        return study->viewControllers().size() == depth + 1 && analysis && levelGameLoaded(*analysis)
            && !analysis->examCells().empty() && analysis->isScrolled();
    });
    kit::testing::settle();
    notes_ = "Opened by the result card's third circle (red): the list starts at that question.";
    if (!step("level-analysis", "the answer analysis: the user's answer, the analysis and the right answer", analysed)
        || !coursePageBack(*study, depth, "level-analysis"))
        return false;

    // The result page's close item goes back to the summary, which loads the level again.
    const std::size_t reloads = service_->count(kSummaryPath);
    if (!coursePageBack(*study, 2, "level-result") || !waitForRequest(kSummaryPath, reloads + 1)
        || !coursePageBack(*study, 1, "level-summary"))
        return false;

    // Back to the course page, where the walk goes on.
    kit::testing::dragTo(*module->scrollView(), {module->scrollView()->bounds().width() * 0.3, 0});
    return waitFor([module] { return module->currentViewController() == module->viewControllers().front(); })
        || step("level-game-left", "", false, "the study tab's pages did not go back to the course page");
}

