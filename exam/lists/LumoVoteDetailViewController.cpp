/*
 * Loads the questions of the paper in examInfo and shows each as a question view in its own table
 * row. initWithExamInfo stores the paper before the screen is handed out, so its id is there when
 * a load asks for it. A load goes from queryDataSourceIsLoadMore through the inherited page
 * handlers to parseResultWithJson, which rebuilds questionViews. The table methods read that
 * vector, so its size and order decide the rows. The confirm bar is built in viewDidLoad and does
 * not depend on the load.
 */
#include "exam/lists/LumoVoteDetailViewController.h"

#include "exam/results/SurveyResultViewController.h"
#include "foundations/exam/questions/ExamQuestionView.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"

#include "api/LumoSharedRequestForExam.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

namespace {

// The comma expression registers the class during static initialisation and leaves true as the
// constant's value.
const bool voteDetailScreenRegistered = (foundation::registerClasses<LumoVoteDetailViewController>(), true);

constexpr double kVoteDetailBarsHeight = 64;

} // namespace

LumoVoteDetailViewController::~LumoVoteDetailViewController()
{
    if (transfer_)
        transfer_->cancel();
}

std::shared_ptr<LumoVoteDetailViewController> LumoVoteDetailViewController::initWithExamInfo(
    const std::shared_ptr<ExamInfo>& examInfo)
{
    auto screen = std::make_shared<LumoVoteDetailViewController>();
    screen->examInfo = examInfo;
    return screen;
}

void LumoVoteDetailViewController::viewDidLoad()
{
    (void)voteDetailScreenRegistered;
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("投票"));
    const kit::Size screen = kit::Screen::main().size();
    bottomView_ = footerView();
    // On a screen 667 points high the bar starts at 667 - 64 - 48 = 555. The table then gives up
    // the same kFooterHeight, so its last row is not hidden behind the bar.
    bottomView_->setFrame({0, screen.height - kVoteDetailBarsHeight - kFooterHeight, screen.width, kFooterHeight});
    view()->addSubview(bottomView_);
    if (const auto& table = tableView())
        UIViewFrame::setHeight(*table, UIViewFrame::height(*table) - kFooterHeight);
}

std::shared_ptr<kit::View> LumoVoteDetailViewController::footerView()
{
    const double width = kit::Screen::main().size().width;
    auto bar = std::make_shared<kit::View>(kit::Rect{0, 0, width, kFooterHeight});
    bar->addSubview(LumoLineView::initWithSize({width, 0.5}));
    // Equal margins centre the button both ways: in a bar 375 points wide it starts at x = (375 -
    // 130) / 2 = 122.5 and y = (48 - 30) / 2 = 9.
    commitButton_ = std::make_shared<kit::Button>(
        kit::Rect{(width - kCommitWidth) / 2, (kFooterHeight - kCommitHeight) / 2, kCommitWidth, kCommitHeight});
    commitButton_->setTitle(LumoLocalizedString::localized("确认投票"));
    commitButton_->titleLabel()->setFont(graphics::Font::system(16));
    commitButton_->setBackgroundImage(LumoBundleImage::named("download_btn_alldown"));
    commitButton_->addTarget(std::static_pointer_cast<LumoVoteDetailViewController>(shared_from_this()),
        &LumoVoteDetailViewController::clickCommitButton, kit::ControlEvent::TouchUpInside);
    bar->addSubview(commitButton_);
    return bar;
}

void LumoVoteDetailViewController::clickCommitButton(kit::Control&)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<SurveyResultViewController>(), true);
}

void LumoVoteDetailViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // A missing paper becomes an empty value here and is turned away by the next test, which is
    // why examInfo can be read without another null check further down.
    const foundation::Value paperId = examInfo ? examInfo->id : foundation::Value();
    if (paperId.isEmptyValue() || paperId.stringValue().empty()) {
        failureResultIsLoadMore(isLoadMore);
        return;
    }
    // The earlier request is dropped first, so that two answers do not both rebuild questionViews.
    if (transfer_)
        transfer_->cancel();
    transfer_ = LumoSharedRequestForExam::QueryExaminationDetailWithExamId(paperId,
        static_cast<long long>(examInfo->type), pageSuccess(isLoadMore), pageFailure(isLoadMore));
}

void LumoVoteDetailViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    const foundation::JsonReader answer(json);
    // The old views go whatever isLoadMore says: an answer replaces the whole list and is never
    // appended to it. With a false flag the list stays empty and the base class is told so.
    questionViews.clear();
    // Only a started paper has questions to show.
    if (answer["flag"].boolValue()) {
        // A null entry still produces a question view, made with a null question, so the rows keep
        // the positions of the parsed list.
        for (const auto& entry : ExamPaperQuestionInfo::listWithArray(answer["result"].json()))
            questionViews.push_back(ExamQuestionView::initWithQuestionInfo(
                entry ? entry->examQuestionInfo : nullptr, ExamQuestionView::Answer(), ExamQuestionView::kAnsweringMode,
                examInfo));
    }
    dealWithDataSource(questionViews, isLoadMore);
}

long LumoVoteDetailViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(questionViews.size());
}

std::shared_ptr<kit::TableViewCell> LumoVoteDetailViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setFrame({0, 0, kit::Screen::main().size().width, kCellHeight});
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The sign is tested before the cast, since a negative row would turn into a huge unsigned
    // index. A row out of range gets a blank cell.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < questionViews.size())
        if (const auto& page = questionViews[static_cast<std::size_t>(indexPath.row)]->view())
            cell->contentView()->addSubview(page);
    return cell;
}

std::optional<double> LumoVoteDetailViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= questionViews.size())
        return 0.0;
    // The question view reports its own height, so rows differ; kCellHeight only sizes the cell
    // when it is created.
    return static_cast<double>(questionViews[static_cast<std::size_t>(indexPath.row)]->viewHeight());
}
