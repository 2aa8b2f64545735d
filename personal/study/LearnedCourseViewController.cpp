/*
 * Shows the user's studied courses as a table with one section per day. queryDataSourceIsLoadMore
 * supplies the request for a page, and parseResultWithJson turns an answer into records_, then
 * rebuilds learnedCourseDataSources_ from all of them. The section, row, header and tap methods
 * read that vector, so it has to be complete before the table asks again. The total line above the
 * table is made anew when a first page is parsed.
 */
#include "personal/study/LearnedCourseViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LoginResultInfo.h"
#include "foundations/course/lists/LumoCourseDetailsOpener.h"
#include "foundations/course/lists/LumoLearnedCourseCell.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/AttributedString.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {

// The comma drops what registerClasses returns and stores true, so the registration runs as part
// of initializing this constant. The constructor names the constant so that it counts as used.
const bool learnedCourseViewControllerRegistered =
    (foundation::registerClasses<LearnedCourseViewController, LumoLearnedCourseTimeInfo>(), true);

// The UTF-8 length of the year and its "年" that start every day label.
constexpr std::size_t kYearBytes = 4 + 3;

// Reads the leading digits and stops at the first other character, so "09" gives 9. Text without
// leading digits, or a number too large for int, leaves the 0.
int learnedNumber(std::string_view text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

LearnedCourseViewController::LearnedCourseViewController()
{
    (void)learnedCourseViewControllerRegistered;
    setIsShowTopButton(true);
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
}

// Cuts the label at byte offsets; each + 3 skips the UTF-8 bytes of "年" or "月". In "2024年10月5日"
// the marks stand at 4, 9 and 13, so the month is the 9 - 4 - 3 = 2 bytes from 7 and the day the 1
// byte from 12, giving (2024, 10, 5).
std::tuple<int, int, int> LearnedCourseViewController::dayOfLabel(const std::string& label)
{
    const auto year = label.find("年");
    const auto month = label.find("月");
    const auto day = label.find("日");
    // The order check also protects the unsigned lengths below, which would wrap around if a mark
    // came before its predecessor.
    if (year == std::string::npos || month == std::string::npos || day == std::string::npos || year > month || month > day)
        return {0, 0, 0};
    const std::string_view text(label);
    return {learnedNumber(text.substr(0, year)), learnedNumber(text.substr(year + 3, month - year - 3)),
        learnedNumber(text.substr(month + 3, day - month - 3))};
}

std::string LearnedCourseViewController::headerText(const std::string& label)
{
    // Today is recognised by text, so a label has to equal exactly what dayTextWithMilliseconds
    // makes of the current time.
    const std::string today = LumoLearnedCourseInfo::dayTextWithMilliseconds(double(LumoSandglass::timestamp()));
    if (label == today)
        return LumoLocalizedString::localized("今天");
    // "2024年10月5日" loses its first 7 bytes and becomes "10月5日". A label of 7 bytes or fewer is
    // returned whole, as nothing would be left of it.
    return label.size() > kYearBytes ? label.substr(kYearBytes) : label;
}

void LearnedCourseViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("已学课程"));
    selectStyleNone(true);
}

void LearnedCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Read once per query and captured by value, so the closure does not need the controller to
    // build its request.
    const foundation::Value userId(LoginResultInfo::sharedLoginResult()->userId);
    // A weak pointer, so the closure does not prolong the keeper's life. Once the keeper is gone,
    // lock() fails and the new transfer is not kept.
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    queryPage(isLoadMore, [userId, transfers](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer =
            LumoSharedRequestForPersonal::GetLearnedCourseWithUserId(userId, page, std::move(success), std::move(failure));
        if (auto kept = transfers.lock())
            kept->keep(std::move(transfer));
    });
}

void LearnedCourseViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    const foundation::JsonReader answer(json);
    // A first page starts from nothing; a further page appends to the records and labels already
    // held.
    if (!isLoadMore) {
        records_.clear();
        learnedSet_.clear();
    }
    const auto& result = answer["result"].arrayValue();
    for (const auto& entry : result)
        records_.push_back(LumoLearnedCourseInfo::initDictionary(entry));

    // Rebuilt from all records on each answer. If page one ends with two records of a day and page
    // two starts with one more, the day gets a single group of three.
    std::map<std::string, std::shared_ptr<LumoLearnedCourseTimeInfo>> groups;
    for (const auto& record : records_) {
        const std::string& label = record->readTime.str();
        learnedSet_.insert(label);
        auto& group = groups[label];
        // operator[] adds a null pointer for a label seen for the first time, and that is the
        // moment the group is made.
        if (!group) {
            group = std::make_shared<LumoLearnedCourseTimeInfo>();
            group->readTime = label;
        }
        group->learnedCourseInfos.push_back(record);
    }
    // The groups leave the map in text order. Labels that dayOfLabel cannot read compare as (0, 0,
    // 0), so the sort puts them last, still in text order among themselves.
    learnedCourseDataSources_.clear();
    for (auto& [label, group] : groups)
        learnedCourseDataSources_.push_back(std::move(group));
    // Newest day first, by the date the label names (its text orders "10月" before "9月").
    std::stable_sort(learnedCourseDataSources_.begin(), learnedCourseDataSources_.end(),
        [](const auto& a, const auto& b) { return dayOfLabel(a->readTime.str()) > dayOfLabel(b->readTime.str()); });

    // The count has to be stored before CreateheaderView reads it. Further pages leave the total
    // line as it is.
    if (!isLoadMore) {
        allcount_ = answer["size"].number();
        tableView()->setTableHeaderView(CreateheaderView());
    }
    // Called last, so that a table update started from here finds the new groups. It receives this
    // page's entries, not the accumulated records.
    dealWithDataSource(result, isLoadMore);
}

std::shared_ptr<kit::View> LearnedCourseViewController::CreateheaderView()
{
    const double width = kit::Screen::main().size().width;
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, kTotalHeight});
    // An answer without a size shows as 0.
    const std::string count = allcount_.hasValue() ? allcount_.stringValue() : "0";
    const std::string text = LumoLocalizedString::localizedFormat("共学习了 %@ 门课程", {count});
    const std::size_t length = foundation::utf16Length(text);
    graphics::AttributedString total(text, {.font = graphics::Font::system(16), .foregroundColor = kTextColor});
    // Highlights the number: "共学习了 " is 5 UTF-16 units and " 门课程" is 4, 9 in all. With a count of
    // 12 the text has 11 units and the range is {5, 2}. The check keeps the unsigned length - 9
    // from wrapping on a shorter text.
    if (length >= 9)
        total.addAttributes({.font = graphics::Font::system(17), .foregroundColor = LumoKitStyle::themeColor()},
            {5, length - 9});
    totalLabel_ = std::make_shared<kit::Label>(kit::Rect{16, 0, width - 16, kTotalHeight});
    totalLabel_->setAttributedText(std::move(total));
    header->addSubview(totalLabel_);
    auto line = LumoLineView::initWithSize({width, LumoKitStyle::kLineThickness});
    // Anchored by its bottom left corner, so the line lies inside the header's lower edge.
    UIViewFrame::setPosition(*line, {0, kTotalHeight}, {0, 1});
    header->addSubview(line);
    return header;
}

long LearnedCourseViewController::numberOfSections(kit::TableView&) { return long(learnedCourseDataSources_.size()); }

long LearnedCourseViewController::numberOfRows(kit::TableView&, long section)
{
    if (section < 0 || std::size_t(section) >= learnedCourseDataSources_.size())
        return 0;
    return long(learnedCourseDataSources_[std::size_t(section)]->learnedCourseInfos.size());
}

std::optional<double> LearnedCourseViewController::heightForHeader(kit::TableView&, long) { return kHeaderHeight; }

std::shared_ptr<kit::View> LearnedCourseViewController::viewForHeader(kit::TableView&, long section)
{
    const double width = kit::Screen::main().size().width;
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(kDayHeaderColor);
    // An index without a group gets the plain coloured strip.
    if (section < 0 || std::size_t(section) >= learnedCourseDataSources_.size())
        return header;
    // Half the side as corner radius makes the 8-point square a circle, set 13.5 below the top of
    // the 35-point header.
    auto dot = std::make_shared<kit::View>(kit::Rect{15, (kHeaderHeight - 8) / 2, 8, 8});
    dot->setBackgroundColor(LumoKitStyle::themeColor());
    dot->layer().setCornerRadius(4);
    dot->setClipsToBounds(true);
    header->addSubview(dot);
    auto label = UILabelResize::initResizeLabelWithText(
        headerText(learnedCourseDataSources_[std::size_t(section)]->readTime.str()), width, graphics::Font::system(14), false);
    label->setTextColor(kTextColor);
    UIViewFrame::setPosition(*label, {UIViewFrame::right(*dot) + 15, kHeaderHeight / 2}, {0, 0.5});
    header->addSubview(label);
    auto line = LumoLineView::initWithSize({width, LumoKitStyle::kLineThickness});
    UIViewFrame::setOrigin(*line, {0, kHeaderHeight - LumoKitStyle::kLineThickness});
    header->addSubview(line);
    return header;
}

std::optional<double> LearnedCourseViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoLearnedCourseCell::height();
}

// Turns a table position into a record for both cellForRow and didSelectRow, or null when the
// position is outside the current groups. The shared pointer keeps the record alive even if the
// groups are rebuilt while a caller uses it.
std::shared_ptr<LumoLearnedCourseInfo> LearnedCourseViewController::recordAt(const kit::IndexPath& indexPath) const
{
    if (indexPath.section < 0 || std::size_t(indexPath.section) >= learnedCourseDataSources_.size())
        return nullptr;
    const auto& records = learnedCourseDataSources_[std::size_t(indexPath.section)]->learnedCourseInfos;
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= records.size())
        return nullptr;
    return records[std::size_t(indexPath.row)];
}

std::shared_ptr<kit::TableViewCell> LearnedCourseViewController::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (const auto record = recordAt(indexPath))
        return LumoLearnedCourseCell::initWithLearnedCourseInfo(*record);
    // The table still gets a cell, a blank one, when there is no record.
    return std::make_shared<kit::TableViewCell>();
}

void LearnedCourseViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Done before the lookup, so the row does not stay selected when no record is found.
    table.deselectRow(indexPath, true);
    if (const auto record = recordAt(indexPath))
        LumoCourseDetailsOpener::pushDetailsOfCourse(*this, record->courseId);
}
