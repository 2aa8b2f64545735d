/*
 * Holds what the paper lists share: the refresh observer, page numbering, record parsing and the
 * cards. A refresh runs the query step for page 1; a subclass's parse step can then pass the reply
 * to parseContentOfJson, which fills the list that the row methods read. Height and cell come from
 * the same card layout, and the cell step adds the texts the card leaves blank.
 */
#include "exam/lists/LumoExaminationViewController.h"

#include "exam/lists/ExaminationCell.h"
#include "foundations/exam/records/Exam.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"

#include <string>

namespace {

constexpr graphics::Color kExaminationListBackground = graphics::Color::rgb(240, 240, 240);
constexpr graphics::Color kExaminationDetailColor = graphics::Color::rgb(170, 170, 170);
constexpr double kExaminationDetailFontSize = 12;

void setExaminationDetail(kit::Label* label, const std::string& text)
{
    // A card without the row shows nothing of it.
    if (!label)
        return;
    label->setText(text);
    label->setFont(graphics::Font::system(kExaminationDetailFontSize));
    label->setTextColor(kExaminationDetailColor);
    label->setTextAlignment(graphics::TextAlignment::Left);
}

} // namespace

LumoExaminationViewController::~LumoExaminationViewController()
{
    // The observer was added with this screen as its owner, so the same pointer removes it.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

void LumoExaminationViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    loadTheExaminationView();
}

void LumoExaminationViewController::loadTheExaminationView()
{
    if (const auto& table = tableView()) {
        table->setBackgroundColor(kExaminationListBackground);
        selectStyleNone(true);
        // Moves the top down by 36 and takes 36 off the height, so the bottom edge stays: y 0 and
        // height 600 become 36 and 564. A second call would shift the table again.
        UIViewFrame::setY(*table, UIViewFrame::y(*table) + kTopBarHeight);
        UIViewFrame::setHeight(*table, UIViewFrame::height(*table) - kTopBarHeight);
    }
    // The base's footer calls reloadTableViewDataSourceIsLoadMore(true) when pulled.
    auto weak = std::weak_ptr(std::static_pointer_cast<LumoExaminationViewController>(shared_from_this()));
    // The block holds the screen weakly, so it does not keep the screen alive, and a post that
    // finds the screen gone does nothing.
    foundation::NotificationCenter::defaultCenter().addObserver(
        kRefreshExaminationNotification,
        [weak](const foundation::Notification&) {
            if (auto screen = weak.lock())
                screen->refreshExamination();
        },
        {}, this);
}

void LumoExaminationViewController::refreshExamination() { queryDataSourceIsLoadMore(false); }

std::string LumoExaminationViewController::pageNumberTextIsLoadMore(bool isLoadMore) const
{
    if (!isLoadMore)
        return "1";
    // Whole division: 20 rows held give page 3, and an empty list gives page 1.
    return std::to_string(exams.size() / kPageSize + 1);
}

void LumoExaminationViewController::queryDataSourceIsLoadMore(bool) {}

void LumoExaminationViewController::parseResultWithJson(const foundation::Json&, bool) {}

void LumoExaminationViewController::parseContentOfJson(const foundation::Json& json, bool isLoadMore)
{
    if (!isLoadMore)
        exams.clear();
    // Gives the pointer below an empty list to refer to when the reply has no usable content; page
    // 1 then ends empty, a further page adds nothing, and the page step still runs.
    static const foundation::Json kNoRows = foundation::Json::array();
    const foundation::Json* content = &kNoRows;
    if (json.is_object()) {
        const auto found = json.find("content");
        if (found != json.end() && found->is_array())
            content = &*found;
    }
    for (const auto& element : *content) {
        auto exam = std::make_shared<Exam>();
        exam->parseDataFromDictionary(element);
        exams.push_back(std::move(exam));
    }
    dealWithDataSource(*content, isLoadMore);
}

std::shared_ptr<Exam> LumoExaminationViewController::examAt(const kit::IndexPath& indexPath) const
{
    // The sign is checked too, because a negative row cast to size_t would become a huge index.
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(exams.size()))
        return nullptr;
    return exams[static_cast<std::size_t>(indexPath.row)];
}

long LumoExaminationViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(exams.size()); }

std::optional<double> LumoExaminationViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    return ExaminationCell::cellHeightWithExam(examAt(indexPath));
}

std::shared_ptr<kit::TableViewCell> LumoExaminationViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto exam = examAt(indexPath);
    auto cell = ExaminationCell::initWithStyle(kit::TableViewCellStyle::Default, "Cell", exam);
    if (!exam)
        return cell;
    cell->topic->setText(exam->topic.str());
    // All three details are offered to every card, and the labels its kind did not create are null
    // and skipped: a card of kind 2 gets count and score, one of kind 1 or 3 its time range.
    setExaminationDetail(
        cell->timeLabel.get(), LumoLocalizedString::fill("%@～%@", {exam->startTime.str(), exam->endTime.str()}));
    setExaminationDetail(
        cell->numberLabel.get(), LumoLocalizedString::localizedFormat("已练习:%@次", {exam->doneRetry.stringValue()}));
    setExaminationDetail(
        cell->topScoreLabel.get(), LumoLocalizedString::localizedFormat("最高分:%@分", {exam->score.stringValue()}));
    return cell;
}
