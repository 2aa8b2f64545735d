/*
 * Lists the questions of a paper in a read-only table and dims the choice questions that are
 * already answered. The two setters store the questions and the answered indexes, in either order
 * and before or after the view loads, and reload the table if it exists. For its rows the table
 * comes back to rowContentView, which both cellForRow and heightForRow use, so a cell and its
 * height come from the same layout.
 */
#include "exam/answering/ExamDirectoryViewController.h"

#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr graphics::Color kDirectoryAnsweredColor = graphics::Color::rgb(204, 204, 204);
constexpr graphics::Color kDirectoryOpenColor = graphics::Color::rgb(64, 64, 64);
constexpr double kDirectoryLineHeight = 0.5;
// Added to the height of the text or picture: 15 above it, where the content starts, and 15 below
// it, before the line.
constexpr double kDirectoryLineGap = 30;
constexpr const char* kDirectoryCellIdentifier = "ExamDirectoryCell";

bool isDirectoryChoiceQuestion(const ExamQuestionInfo& question)
{
    return question.type == ExamQuestionInfo::kSingle || question.type == ExamQuestionInfo::kMultiple
        || question.type == ExamQuestionInfo::kJudge;
}

} // namespace

void ExamDirectoryViewController::setQustionInfos(std::vector<std::shared_ptr<ExamPaperQuestionInfo>> infos)
{
    qustionInfos_ = std::move(infos);
    if (tableView_)
        tableView_->reloadData();
}

// The values are zero-based positions in qustionInfos_, not question identifiers, so they have to
// match the order of the list given to setQustionInfos. Their own order and repeats make no
// difference, as they are only searched.
void ExamDirectoryViewController::setSelectedQuestions(std::vector<long> indexes)
{
    selectedQuestions_ = std::move(indexes);
    if (tableView_)
        tableView_->reloadData();
}

void ExamDirectoryViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("习题目录"));

    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    // The pointers given to the table share ownership with the screen but point to its data source
    // and delegate parts. shared_from_this needs the screen to be held by a shared_ptr already;
    // otherwise it throws.
    auto self = std::static_pointer_cast<ExamDirectoryViewController>(shared_from_this());
    tableView_->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    tableView_->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    view()->addSubview(tableView_);
    tableView_->reloadData();
}

std::shared_ptr<kit::View> ExamDirectoryViewController::rowContentView(long index) const
{
    const double screenWidth = kit::Screen::main().size().width;
    const double width = std::trunc(screenWidth - 2 * kRowInset);
    auto content = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    content->setBackgroundColor(graphics::Color::clear());
    // An index outside the list gives an empty view of height 0 instead of reading past the end.
    if (index < 0 || index >= static_cast<long>(qustionInfos_.size()))
        return content;

    const auto& entry = qustionInfos_[static_cast<std::size_t>(index)];
    const std::shared_ptr<ExamQuestionInfo> question = entry ? entry->examQuestionInfo : nullptr;
    double contentHeight = 0;
    // Picture material is recognised by examType, while the dimming below looks at type. Such a
    // row shows only the picture and is never dimmed. An entry without a question takes the other
    // branch with an empty name.
    if (question && question->examType == ExamQuestionInfo::kPictureMaterial) {
        auto picture = std::make_shared<kit::ImageView>(kit::Rect{kRowInset, 15, width, kPictureHeight});
        // The whole question picture shows, at its own proportions, inside the wide row.
        picture->setContentMode(kit::ContentMode::ScaleAspectFit);
        UIImageViewUrlString::setImageWithUrlString(
            *picture, question->url, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
        content->addSubview(picture);
        contentHeight = kPictureHeight;
    } else {
        const std::string name = question ? question->name.str() : std::string();
        auto label = UILabelResize::initResizeLabelWithText(name, width, graphics::Font::system(17));
        label->setBackgroundColor(graphics::Color::clear());
        // Only choice questions are dimmed: a typed answer may be empty or partial.
        const bool answered = question && isDirectoryChoiceQuestion(*question)
            && std::ranges::find(selectedQuestions_, index) != selectedQuestions_.end();
        // With selected indexes 0 and 2, row 2 turns light grey if it is a single, multiple or
        // judge question; a question of another type at row 2 stays dark.
        label->setTextColor(answered ? kDirectoryAnsweredColor : kDirectoryOpenColor);
        UIViewFrame::setOrigin(*label, {kRowInset, 15});
        content->addSubview(label);
        contentHeight = UIViewFrame::height(*label);
    }

    // A label 20.3 high gives 20.3 + 30 = 50.3, cut to 50, so the line and the row height fall on
    // whole points.
    const double lineY = std::trunc(contentHeight + kDirectoryLineGap);
    auto line = std::make_shared<kit::ImageView>(kit::Rect{0, lineY, screenWidth, kDirectoryLineHeight});
    line->setImage(LumoBundleImage::named("btn_line_qian_"));
    content->addSubview(line);
    // The row ends where the line begins, so the line's 0.5 is not part of the height.
    UIViewFrame::setHeight(*content, lineY);
    return content;
}

long ExamDirectoryViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(qustionInfos_.size()); }

// Builds a new cell on each call instead of reusing one, so there is no earlier content to remove
// before the row view is added.
std::shared_ptr<kit::TableViewCell> ExamDirectoryViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kDirectoryCellIdentifier);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->contentView()->addSubview(rowContentView(indexPath.row));
    return cell;
}

// Lays out the full row just to measure it, since the height depends on how the name wraps. A
// layout change in rowContentView therefore needs no second change here.
std::optional<double> ExamDirectoryViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    return UIViewFrame::height(*rowContentView(indexPath.row));
}

std::optional<kit::IndexPath> ExamDirectoryViewController::willSelectRow(kit::TableView&, const kit::IndexPath&)
{
    // Read only: a tap selects nothing.
    return std::nullopt;
}
