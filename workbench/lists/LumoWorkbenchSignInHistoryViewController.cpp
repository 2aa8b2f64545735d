/*
 * Loads clock-in records page by page and shows them as rows joined by a vertical line. Loads
 * begin in queryDataSourceIsLoadMore, searchName or requestDataForTaskItemParamVo and meet in
 * requestDataForSignHistory; parseResultWithJson turns an answer into rows_, which the table
 * reads. The plain list and the search keep separate page counters, and isItem_ tells a search by
 * panel filter from one by name. A name search sets the current rows aside in rowCache_, and
 * clearing the text puts them back without a request. Row heights are taken from a laid-out cell,
 * so setCellData decides both look and height.
 */
#include "workbench/lists/LumoWorkbenchSignInHistoryViewController.h"

#include "workbench/LumoWorkbenchRequest.h"
#include "workbench/signin/LumoWorkbenchSignInJSONModel.h"

#include "ui/data/NSDateTimestamp.h"
#include "ui/views/UILabelResize.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

// Runs during static initialisation, so the screen can be made from its class name; the comma
// expression only gives the constant a value to hold.
const bool lumoWorkbenchHistoryRegistered = (foundation::registerClasses<LumoWorkbenchSignInHistoryViewController>(), true);

// Half of this is the corner radius, 17.5, which turns the square badge into a circle.
constexpr double kHistoryBadgeSide = 35;

std::shared_ptr<kit::Label> historyLabel(double size, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(size));
    label->setTextColor(color);
    return label;
}

} // namespace

LumoWorkbenchSignInHistoryCell::LumoWorkbenchSignInHistoryCell()
    : kit::TableViewCell(kit::TableViewCellStyle::Default, kIdentifier)
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Added before the badge so that the badge is drawn over the line.
    lineView = std::make_shared<kit::View>();
    lineView->setBackgroundColor(graphics::Color::rgb(228, 235, 237));
    contentView()->addSubview(lineView);
    explainLabel = historyLabel(11, graphics::Color::white());
    explainLabel->setTextAlignment(kit::TextAlignment::Center);
    explainLabel->setFrame({15, 15, kHistoryBadgeSide, kHistoryBadgeSide});
    explainLabel->layer().setCornerRadius(kHistoryBadgeSide / 2);
    explainLabel->setClipsToBounds(true);
    nameLabel = historyLabel(14, graphics::Color::rgb(51, 51, 51));
    timeLabel = historyLabel(12, graphics::Color::rgb(153, 153, 153));
    statusLabel = historyLabel(12, graphics::Color::rgb(153, 153, 153));
    statusLabel->setTextAlignment(kit::TextAlignment::Right);
    locationLabel = historyLabel(13, graphics::Color::rgb(102, 102, 102));
    locationLabel->setTextAlignment(kit::TextAlignment::Right);
    // Zero lifts the line limit, so a long address wraps; setCellData measures the wrapped height.
    locationLabel->setNumberOfLines(0);
    for (const auto& part : std::initializer_list<std::shared_ptr<kit::View>>{explainLabel, nameLabel, timeLabel, statusLabel, locationLabel})
        contentView()->addSubview(part);
}

void LumoWorkbenchSignInHistoryCell::setState(bool normal)
{
    explainLabel->setText(normal ? "正常" : "异常");
    explainLabel->setBackgroundColor(normal ? kNormalColor : kAbnormalColor);
}

// Places the labels from left to right, each from the frame of the one before, so the order of the
// steps matters. A null record leaves the cell as it was.
void LumoWorkbenchSignInHistoryCell::setCellData(const std::shared_ptr<LumoTaskSignHistory>& record)
{
    if (!record)
        return;
    const double width = kit::Screen::main().size().width;
    setState(record->isNormalState());
    const kit::Rect badge = explainLabel->frame();
    // Sets the text and returns its measured size with the width capped at maxWidth, so a long
    // name cannot push the time further than the cap allows.
    auto sizeTo = [](kit::Label& label, const std::string& text, double maxWidth) {
        label.setText(text);
        const kit::Size size = UILabelResize::measuredSize(text, maxWidth, label.font());
        return kit::Size{std::min(size.width, maxWidth), size.height};
    };
    const kit::Size name = sizeTo(*nameLabel, record->realName.str(), 100);
    nameLabel->setFrame({badge.maxX() + 15, badge.minY(), name.width, name.height});
    const kit::Size time = sizeTo(
        *timeLabel, NSDateTimestamp::stringMMddHHmmFromDateByTimestamp(record->taskSignTime.doubleValue()), 100);
    timeLabel->setFrame({nameLabel->frame().maxX() + 24, nameLabel->frame().minY(), time.width, time.height});
    statusLabel->setText(record->taskSignName.str());
    // The status takes what is left of the line up to a 15 point margin. With a name 40 wide and a
    // time 70 wide, the name starts at 65, the time at 129 and the status at 211, which leaves 149
    // on a 375 point screen. The lower bound of zero prevents a negative width on narrow screens.
    const double statusX = timeLabel->frame().maxX() + 12;
    statusLabel->setFrame({statusX, nameLabel->frame().minY(), std::max(0.0, width - 15 - statusX), nameLabel->frame().height()});
    // The address starts under the name at 65 and keeps 15 free on the right, so a 375 point
    // screen gives it 295.
    const double addressWidth = width - (nameLabel->frame().minX() + 15);
    locationLabel->setText(record->address.str());
    const kit::Size address = UILabelResize::measuredSize(record->address.str(), addressWidth, locationLabel->font());
    locationLabel->setFrame({nameLabel->frame().minX(), nameLabel->frame().maxY() + 12, addressWidth, address.height});
    const double height = locationLabel->frame().maxY() + 15;
    // heightForRow reads this frame back, so the height must be set here and not only on the
    // content view.
    setFrame({0, 0, width, height});
    contentView()->setFrame({0, 0, width, height});
    // The badge's centre is at 15 + 17.5 = 32.5, where the line starts. It spans the full row
    // height so that neighbouring rows join into one line.
    lineView->setFrame({32.5, 0, 2, height});
}

void LumoWorkbenchSignInHistoryViewController::viewDidLoad()
{
    (void)lumoWorkbenchHistoryRegistered;
    // Set before the base starts the first load, which reads them off the main thread.
    isMySend_ = true;
    vo_ = LumoTaskSignHistory::initWithRealName("");
    LumoBaseWorkbenchSearchViewController::viewDidLoad();
    selectStyleNone(true);
    // Bound weakly, so the callback stored in this screen does not keep the screen alive.
    didTextFieldChange_ = foundation::bindWeak(weak_from_this(), [this](const std::string& text) { searchName(text); });
}

void LumoWorkbenchSignInHistoryViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Search pages are counted apart from the plain list's pages. A panel filter is converted
    // again for each page, while a name search sends the same vo_ that searchName filled, so later
    // pages match the first.
    if (isSearchList()) {
        updateSearchPageForIsLoadMore(isLoadMore);
        if (isItem_ && voCache_)
            requestDataForSignHistory(voCache_->toSingHistory(), searchPage(), isLoadMore);
        else
            requestDataForSignHistory(vo_, searchPage(), isLoadMore);
        return;
    }
    // A refresh goes back to page 1 and a load-more takes the next page, so 2 becomes 3. The blank
    // record asks for the list without a filter.
    setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
    requestDataForSignHistory(std::make_shared<LumoTaskSignHistory>(), pageNumber(), isLoadMore);
}

void LumoWorkbenchSignInHistoryViewController::requestDataForTaskItemParamVo(
    const std::shared_ptr<LumoTaskItemParamVo>& record, long long page, bool isLoadMore)
{
    requestDataForSignHistory(record ? record->toSingHistory() : nullptr, page, isLoadMore);
}

void LumoWorkbenchSignInHistoryViewController::requestDataForSignHistory(
    const std::shared_ptr<LumoTaskSignHistory>& record, long long page, bool isLoadMore)
{
    transfers_.keep(LumoWorkbenchRequest::PostQueryTaskSignHistorysByTaskSignHistoryVo(
        record, foundation::Value(page), pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

// A refresh drops the old rows even if the answer cannot be read, while a load-more appends. Null
// records are skipped, so the table gets none.
void LumoWorkbenchSignInHistoryViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    const auto answer = LumoWorkbenchSignInJSONModel::fromAnswer(json);
    if (!isLoadMore)
        rows_.clear();
    std::size_t count = 0;
    if (answer)
        for (const auto& record : answer->result)
            if (record) {
                rows_.push_back(record);
                ++count;
            }
    // The count covers this page alone: 5 rows held and 3 more loaded give 8 rows but a count of
    // 3. The placeholder is hidden afterwards if older rows remain, even when this page brought
    // nothing.
    dealWithDataSource(count, isLoadMore);
    if (!rows_.empty())
        hiddenNoContentImageView();
}

void LumoWorkbenchSignInHistoryViewController::searchName(const std::string& text)
{
    // Keeps the rows held at this moment for searchCleared to put back.
    rowCache_ = rows_;
    rows_.clear();
    vo_->realName = text;
    vo_->startTime = voCache_ ? voCache_->startTime : foundation::Text();
    vo_->endTime = voCache_ ? voCache_->endTime : foundation::Text();
    // An empty date is turned into no value, so a cleared date and one that was never set are sent
    // alike.
    if (vo_->startTime.hasValue() && vo_->startTime.str().empty())
        vo_->startTime = foundation::Text();
    if (vo_->endTime.hasValue() && vo_->endTime.str().empty())
        vo_->endTime = foundation::Text();
    // Makes later pages of this search use vo_ instead of the panel's filter.
    isItem_ = false;
    updateSearchPageForIsLoadMore(false);
    requestDataForSignHistory(vo_, 1, false);
}

void LumoWorkbenchSignInHistoryViewController::searchCleared(const std::string& text)
{
    // Empty text and text of spaces alone count as cleared; anything else, or a list that is not
    // in search, is left untouched.
    if (text.find_first_not_of(' ') != std::string::npos || !isSearchList())
        return;
    rows_ = rowCache_;
    setIsSearchList(false);
    if (tableView())
        tableView()->reloadData();
    if (rows_.empty())
        dealWithDataSource(std::size_t{0}, false);
    else
        hiddenNoContentImageView();
}

std::shared_ptr<kit::TableViewCell> LumoWorkbenchSignInHistoryViewController::createCellByTable(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoWorkbenchSignInHistoryCell>(
        table.dequeueReusableCell(LumoWorkbenchSignInHistoryCell::kIdentifier));
    if (!cell)
        cell = std::make_shared<LumoWorkbenchSignInHistoryCell>();
    const long row = indexPath.row;
    // rows_ may be shorter than the table last counted, for instance just after searchName empties
    // it; such a row gets an unfilled cell.
    if (row >= 0 && std::size_t(row) < rows_.size())
        cell->setCellData(rows_[std::size_t(row)]);
    return cell;
}

std::optional<double> LumoWorkbenchSignInHistoryViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The height depends on how the address wraps, so a whole cell is filled and laid out to
    // measure it.
    return createCellByTable(table, indexPath)->frame().height();
}

std::shared_ptr<kit::TableViewCell> LumoWorkbenchSignInHistoryViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    return createCellByTable(table, indexPath);
}
