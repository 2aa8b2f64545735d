/*
 * Shows the questions of one answered paper as a fixed list, each with the user's answer and its
 * analysis. The factories make the screen and build one cell per question at once, so the table
 * callbacks afterwards only hand out entries of `examCells_`. Position is the link between
 * everything: question i, local answer i, row i and the index of the audio bar in that row are the
 * same number. Nothing is fetched; the loading hooks of the list base are answered with an empty
 * object, and the first pass through them triggers the single scroll to `index_`, which therefore
 * has to be set before the screen shows.
 */
#include "adventure/play/LumoAdvantureAnalysisViewController.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

// The comma expression runs the registration while the program's statics are initialised and gives
// the constant its value; the factory below mentions the constant so that it counts as used.
const bool lumoAdvantureAnalysisViewControllerRegistered
    = (foundation::registerClasses<LumoAdvantureAnalysisViewController>(), true);

} // namespace

std::shared_ptr<LumoAdvantureAnalysisViewController> LumoAdvantureAnalysisViewController::initWithAnswerAnalysisInfo(
    const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo, std::size_t answerPosition)
{
    // A null record becomes an empty one, which gives a screen without rows. The same object then
    // supplies both the questions and the answers, so the two lists belong together.
    auto info = answerAnalysisInfo ? answerAnalysisInfo : std::make_shared<LumoAnswerAnalysisInfo>();
    return initWithExamPaperQuestionInfos(info->examPaperQuestionInfos, info, answerPosition);
}

// The questions may come from elsewhere than the record, but entry i here must still be the
// question that local answer i of the record belongs to.
std::shared_ptr<LumoAdvantureAnalysisViewController>
LumoAdvantureAnalysisViewController::initWithExamPaperQuestionInfos(
    const std::vector<std::shared_ptr<ExamPaperQuestionInfo>>& examPaperQuestionInfos,
    const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo, std::size_t answerPosition)
{
    (void)lumoAdvantureAnalysisViewControllerRegistered;
    auto screen = std::make_shared<LumoAdvantureAnalysisViewController>();
    // Repeated from the other factory because this one can be called directly with a null record;
    // later code dereferences `answerAnalysisInfo_` without a check.
    screen->answerAnalysisInfo_ = answerAnalysisInfo ? answerAnalysisInfo : std::make_shared<LumoAnswerAnalysisInfo>();
    screen->examPaperQuestionInfos_ = examPaperQuestionInfos;
    // Has to follow the two assignments it reads from, and cannot move into the constructor: it
    // calls shared_from_this, which needs a shared pointer that already owns the screen.
    screen->buildCells(answerPosition);
    return screen;
}

// The sender is passed as a plain pointer because shared_from_this no longer works once
// destruction has begun.
LumoAdvantureAnalysisViewController::~LumoAdvantureAnalysisViewController()
{
    // A bar still playing stops with the screen.
    foundation::NotificationCenter::defaultCenter().post(
        LumoCourseControlView::kStopNotification, foundation::NotificationObject::fromSender(this));
}

void LumoAdvantureAnalysisViewController::buildCells(std::size_t answerPosition)
{
    const auto self = std::static_pointer_cast<LumoAdvantureAnalysisViewController>(
        kit::ViewController::shared_from_this());
    for (std::size_t i = 0; i < examPaperQuestionInfos_.size(); ++i) {
        // A null entry still gets a cell, made from an empty question, so the rows after it keep
        // their numbers.
        const auto& entry = examPaperQuestionInfos_[i];
        // A missing list or answer leaves the cell without an answer of the user's.
        const foundation::Json myAnswer = answerAnalysisInfo_->localAnswerAt(answerPosition, i);
        auto cell = LumoAdvantureContentExamCell::initWithQuestionInfo(entry ? entry->examQuestionInfo : nullptr,
            myAnswer, LumoAdvantureContentExamCell::kAnalysisMode, nullptr);
        // Only a question with audio material has a bar. Its index is the row, which is how the
        // click callback finds the cell again.
        if (const auto& bar = cell->controlView()) {
            bar->setIndex(static_cast<long>(i));
            bar->setDelegate(self);
        }
        examCells_.push_back(std::move(cell));
    }
}

void LumoAdvantureAnalysisViewController::viewDidLoad()
{
    // The base call comes first: the code below uses the view and dereferences the table without a
    // check, so both must exist when it returns.
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized(kTitle));
    view()->setBackgroundColor(kBackgroundColor);
    const double width = UIViewFrame::width(*view());

    headerView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeaderHeight});
    headerView_->setBackgroundColor(kBackgroundColor);
    auto name = std::make_shared<kit::Label>(kit::Rect{kHeaderTextLeft, 0, width - kHeaderTextLeft, kHeaderHeight});
    name->setText(answerAnalysisInfo_->examName.str());
    name->setFont(graphics::Font::system(15));
    name->setTextColor(kHeaderTextColor);
    name->setTextAlignment(kit::TextAlignment::Left);
    headerView_->addSubview(name);
    view()->addSubview(headerView_);

    selectStyleNone(true);
    auto& table = *tableView();
    table.setBackgroundColor(kBackgroundColor);
    // The table moves down by the header's height and loses the same amount, so its lower edge
    // stays put: from y 0 and height 600 it goes to y 34 and height 566.
    UIViewFrame::setY(table, UIViewFrame::y(table) + kHeaderHeight);
    UIViewFrame::setHeight(table, UIViewFrame::height(table) - kHeaderHeight);
    table.setTableFooterView(std::make_shared<kit::View>(kit::Rect{0, 0, width, kFooterHeight}));
}

void LumoAdvantureAnalysisViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Everything is at hand: no request.
    successResultWithJson(foundation::Json::object(), isLoadMore);
}

void LumoAdvantureAnalysisViewController::parseResultWithJson(const foundation::Json&, bool)
{
    // The reload that follows ends the display of the rows shown so far.
    const auto self = std::static_pointer_cast<LumoAdvantureAnalysisViewController>(
        kit::ViewController::shared_from_this());
    // Queued rather than called, so that it runs after the current main-queue work, the reload
    // included. The lambda holds a bare `this`, hence the weak binding to the screen, which may be
    // closed before the block's turn.
    foundation::DispatchQueue::main().async(foundation::bindWeak(self, [this] { rowsDidEndDisplaying(); }));
}

void LumoAdvantureAnalysisViewController::rowsDidEndDisplaying()
{
    // Without a table the flag stays clear, so a later reload can still do the scroll.
    if (isScrolled_ || !tableView())
        return;
    // Set before the range check: an index outside the rows also uses up the one scroll.
    isScrolled_ = true;
    auto& table = *tableView();
    if (index_ < 0 || index_ >= table.numberOfRows(0))
        return;
    // The row's position and the content height read next must be those of the current rows.
    table.layoutIfNeeded();
    // The tapped question at the top, right under the paper's name, also when it is one of the
    // last: room below the rows lets it get there, where the list's end would otherwise stop it
    // lower with the question before it cut by the name's band.
    const double room = table.rectForRow({0, index_}).minY() + table.bounds().height() - table.contentSize().height;
    // With the row at 900, a table 600 high and content of 1200, room is 300: the list normally
    // stops at offset 600, and a bottom inset of 300 lets it reach 900. Zero or less means the row
    // can already get to the top.
    if (room > 0) {
        kit::EdgeInsets insets = table.contentInset();
        // A larger inset that is already set is kept.
        insets.bottom = std::max(insets.bottom, room);
        table.setContentInset(insets);
    }
    table.scrollToRow({0, index_}, kit::TableViewScrollPosition::Top, true);
}

long LumoAdvantureAnalysisViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(examCells_.size());
}

std::shared_ptr<kit::TableViewCell> LumoAdvantureAnalysisViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= examCells_.size())
        return nullptr;
    // Cells are kept for the life of the screen and not recycled, so a row scrolled away and back
    // is the same object.
    return examCells_[static_cast<std::size_t>(indexPath.row)];
}

std::optional<double> LumoAdvantureAnalysisViewController::heightForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= examCells_.size())
        return 0.0;
    return examCells_[static_cast<std::size_t>(indexPath.row)]->viewHeight() + kRowGap;
}

void LumoAdvantureAnalysisViewController::clickWithCourseControlView(LumoCourseControlView&, long index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < examCells_.size()) {
        if (const auto& bar = examCells_[static_cast<std::size_t>(index)]->controlView())
            bar->setIsPlaying(!bar->isPlaying());
    }
    for (const auto& cell : examCells_) {
        if (const auto& bar = cell->controlView(); bar && bar->isPlaying())
            bar->setIsPlaying(false);
    }
}
