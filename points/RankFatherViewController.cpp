/*
 * Fills one ranking list page by page and shows the user's own record in a footer below it. A
 * first load sends two separate requests, one for the own record and one for page 1, both with
 * type_ and the department held at that moment. Page answers end in rankInfos_, which the row
 * methods read; the own record goes to showMyRankingInfo. A department notification stores the new
 * department, empties the rows and starts a first load again. Callbacks hold the list weakly, and
 * running transfers are kept in transfers_ for the destructor to cancel.
 */
#include "points/RankFatherViewController.h"

#include "foundations/personal/OtherPersonInfoViewController.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::shared_ptr<kit::Label> rankFooterLabel(const std::string& text, double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setText(text);
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    return label;
}

// A label as large as its one line of text, at the point.
std::shared_ptr<kit::Label> rankFittedLabel(
    const std::string& text, double fontSize, graphics::Color color, kit::Point origin)
{
    auto label = rankFooterLabel(text, fontSize, color);
    // Measured with the same font the label draws with; a different size here would cut the text
    // or leave a gap before the label placed next to it.
    const kit::Size size
        = UILabelResize::measuredSize(text, UILabelResize::kUnboundedHeight, graphics::Font::system(fontSize));
    label->setFrame({origin.x, origin.y, size.width, size.height});
    return label;
}

} // namespace

RankFatherViewController::RankFatherViewController(unsigned long type)
    : type_(type)
{
}

RankFatherViewController::~RankFatherViewController()
{
    // The token stays 0 until viewDidLoad registers, so a list whose view never loaded has nothing
    // to remove.
    if (departmentObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(departmentObserver_);
    transfers_.cancelAll();
}

std::shared_ptr<RankFatherViewController> RankFatherViewController::initWithStudyRankingType(unsigned long type)
{
    return std::make_shared<RankFatherViewController>(type);
}

// Works only while a shared_ptr owns the list, so not from the constructor or the destructor;
// initWithStudyRankingType gives such an owner.
std::shared_ptr<RankFatherViewController> RankFatherViewController::selfAsRank()
{
    return std::static_pointer_cast<RankFatherViewController>(shared_from_this());
}

// Returns a copy of the pointer made under the lock, so the caller's record stays alive when a
// notification replaces the department meanwhile.
std::shared_ptr<LumoDepartmentHierarchyInfo> RankFatherViewController::departmentHierarchyInfo() const
{
    std::lock_guard lock(departmentMutex_);
    return departmentHierarchyInfo_;
}

foundation::Value RankFatherViewController::departmentId() const
{
    // One snapshot serves both the test and the read; fetching twice could meet two different
    // departments.
    const auto department = departmentHierarchyInfo();
    return department ? foundation::Value(department->departmentId) : foundation::Value();
}

void RankFatherViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void RankFatherViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    // The centre holds this handler until the destructor removes it, so a strong pointer would
    // keep the list alive and the destructor would never run.
    std::weak_ptr<RankFatherViewController> weak = selfAsRank();
    departmentObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        kNotificationStudyRankingRefreshData, [weak](const foundation::Notification& notification) {
            if (auto list = weak.lock())
                list->didReceiveDepartmentRefreshDataNotifacation(notification);
        });
}

// --- Loading ------------------------------------------------------------------------------------

void RankFatherViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    if (!isLoadMore)
        queryMyRankingData();
    const unsigned long type = type_;
    // Type and department are copied into the closure, so it can build the request without
    // touching the list, which may be gone.
    const foundation::Value department = departmentId();
    std::weak_ptr<RankFatherViewController> weak = selfAsRank();
    // The list base counts the page and puts it back when a further page fails.
    queryPage(isLoadMore, [weak, type, department](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequestForPersonal::GetRankWithRankingType(
            type, department, page, std::move(success), std::move(failure));
        if (auto list = weak.lock())
            list->keep(std::move(transfer));
    });
}

void RankFatherViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, rankInfos_, RankInfo::initWithDictionary);
}

void RankFatherViewController::queryMyRankingData()
{
    std::weak_ptr<RankFatherViewController> weak = selfAsRank();
    auto transfer = LumoSharedRequestForPersonal::GetMyRankWithRankingType(
        type_, departmentId(),
        [weak](const foundation::Json& answer) {
            if (auto list = weak.lock())
                list->showMyRankingInfo(RankInfo::initWithDictionary(foundation::JsonReader(answer)["result"].json()));
        },
        // A failed own rank leaves the footer as it is.
        [](const net::Error&, bool) {});
    keep(std::move(transfer));
}

// Needs a record, not null, and a loaded table, since the footer's labels are created from it.
// Rank 3 among 50 users shows 3 and 47 passed; rank 12 with a count of 10 gives -2, raised to 0;
// rank 0 shows kNoRankText and 0.
void RankFatherViewController::showMyRankingInfo(std::shared_ptr<RankInfo> info)
{
    if (!footerView_)
        createFooterView();
    myRankingInfo_ = std::move(info);
    const RankInfo& mine = *myRankingInfo_;
    const long long rank = mine.rankNo.integerValue();
    if (rank > 0) {
        myRankingLabel_->setText(std::to_string(rank));
        myTranscendLabel_->setText(std::to_string(std::max(0LL, mine.rankingCount.integerValue() - rank)));
    } else {
        myRankingLabel_->setText(LumoLocalizedString::localized(kNoRankText));
        myTranscendLabel_->setText("0");
    }
    myScoreLabel_->setText(mine.totalScore.str());
}

void RankFatherViewController::createFooterView()
{
    if (footerView_ || !tableView())
        return;
    const double width = kit::Screen::main().size().width;
    const auto& table = *tableView();
    footerView_
        = std::make_shared<kit::View>(kit::Rect {0, UIViewFrame::bottom(table) - kFooterHeight, width, kFooterHeight});
    footerView_->setBackgroundColor(graphics::Color::white());
    footerView_->layer().setBorderWidth(kFooterBorderWidth);
    footerView_->layer().setBorderColor(kFooterBorderColor);
    view()->addSubview(footerView_);
    // Must follow the footer's frame, which is taken from the table's old bottom: a table from 0
    // to 504 gives a footer at 440 and becomes 440 high. In the other order the footer would land
    // at 376, over the last rows. The early return above keeps a second call from shortening the
    // table again.
    UIViewFrame::setHeight(*tableView(), UIViewFrame::height(table) - kFooterHeight);

    const auto theme = LumoKitStyle::themeColor();
    // First line: the place at the left, the points at the right.
    auto title
        = rankFittedLabel(LumoLocalizedString::localized("我的排名: "), 16, kFooterTextColor, {kFooterMargin, 11});
    footerView_->addSubview(title);
    const double lineHeight = UIViewFrame::height(*title);
    myRankingLabel_ = rankFooterLabel(LumoLocalizedString::localized(kNoRankText), 16, theme);
    // Starts where the measured title ends. The width is fixed, because showMyRankingInfo later
    // changes only the text and not the frame.
    myRankingLabel_->setFrame({title->frame().maxX(), title->frame().y(), kValueLabelWidth, lineHeight});
    footerView_->addSubview(myRankingLabel_);

    auto unit = rankFittedLabel(LumoLocalizedString::localized(" 积分"), 16, kFooterTextColor, {0, 11});
    const double unitWidth = UIViewFrame::width(*unit);
    // The unit's x depends on its own measured width, so it is made at 0 and then moved: 320 - 22
    // - 40.5 = 257.5 for a unit 40.5 wide on a 320 wide screen.
    UIViewFrame::setX(*unit, width - kFooterMargin - unitWidth);
    footerView_->addSubview(unit);
    myScoreLabel_ = rankFooterLabel("0", 16, theme);
    myScoreLabel_->setTextAlignment(kit::TextAlignment::Right);
    // With the same numbers 62.5 is floored to 62, so the score's frame runs from 158 to 258 and
    // its right-aligned text ends next to the unit.
    const double scoreRight = width - std::floor(unitWidth + kFooterMargin);
    myScoreLabel_->setFrame({scoreRight - kValueLabelWidth, title->frame().y(), kValueLabelWidth, lineHeight});
    footerView_->addSubview(myScoreLabel_);

    // Second line: the colleagues passed.
    const double secondTop = lineHeight + 17;
    auto passed = rankFittedLabel(
        LumoLocalizedString::localized("已超越"), 15, kFooterSecondaryColor, {kFooterMargin, secondTop});
    footerView_->addSubview(passed);
    const double secondMiddle = passed->frame().midY();
    myTranscendLabel_ = rankFooterLabel("0", 15, theme);
    myTranscendLabel_->setTextAlignment(kit::TextAlignment::Center);
    myTranscendLabel_->setFrame({passed->frame().maxX(), secondMiddle - kSurpassedLabelHeight / 2, kSurpassedLabelWidth,
        kSurpassedLabelHeight});
    footerView_->addSubview(myTranscendLabel_);
    auto colleagues = rankFittedLabel(LumoLocalizedString::localized("位同事"), 15, kFooterSecondaryColor,
        {myTranscendLabel_->frame().maxX(), secondTop});
    footerView_->addSubview(colleagues);
}

void RankFatherViewController::didReceiveDepartmentRefreshDataNotifacation(const foundation::Notification& notification)
{
    const auto& object = notification.object.value();
    if (!object.is_object())
        return;
    {
        // Held for the assignment only: the mutex is not recursive, and the load started below
        // reads the department through it again.
        std::lock_guard lock(departmentMutex_);
        departmentHierarchyInfo_ = LumoDepartmentHierarchyInfo::initWithDictionary(object);
    }
    rankInfos_.clear();
    // Without a table the choice is just stored; the first load picks it up through departmentId.
    if (!tableView())
        return;
    tableView()->reloadData();
    if (const auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*tableView()))
        if (footer->footerView())
            footer->footerView()->setHidden(true);
    requestForTheFirstTime();
}

// --- Rows ---------------------------------------------------------------------------------------

void RankFatherViewController::didClickRankCellWithRankInfo(const std::shared_ptr<RankInfo>& info)
{
    if (!info)
        return;
    if (kit::NavigationController* navigation = navigationController())
        navigation->pushViewController(
            OtherPersonInfoViewController::initWithUserid(info->userId, info->realName), true);
}

long RankFatherViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(rankInfos_.size()); }

std::shared_ptr<kit::TableViewCell> RankFatherViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the end gets a null record instead of reading outside the vector; a negative row
    // becomes a huge unsigned number and fails the same test.
    auto cell = RankCell::initWithRankinfo(row < rankInfos_.size() ? rankInfos_[row] : nullptr, indexPath);
    cell->setDelegate(std::shared_ptr<RankCellDelegate>(selfAsRank(), static_cast<RankCellDelegate*>(this)));
    return cell;
}

std::optional<double> RankFatherViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return RankCell::kRowHeight;
}

void RankFatherViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Only takes the highlight off; the profile opens through didClickRankCellWithRankInfo.
    table.deselectRow(indexPath, true);
}
