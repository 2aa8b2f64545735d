/*
 * Loads people, groups them into letter sections and keeps the chosen list in step with the mark
 * on each loaded person. An answer goes through parseResultWithJson into dataSources, and from
 * there into peopleDict_ and indexArray_, which the table methods read together. Row taps and tick
 * taps meet in overLoadCountWithModelInfo, which edits the chosen and removed lists, recounts and
 * reloads the table in view. Search collects the same member objects in resultsData_, so a mark
 * set there also holds for the main table.
 */
#include "foundations/circles/LumoCirclesFriendViewController.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LoginResultInfo.h"
#include "app/session/LumoCreatorInfo.h"
#include "ui/data/LumoPinYinSort.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/UIImageFillColor.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/Transliterator.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/text/SearchBar.h"

#include <algorithm>
#include <cstdio>

namespace {

const bool lumoCirclesFriendViewControllerRegistered =
    (foundation::registerClasses<LumoCirclesFriendViewController>(), true);

constexpr graphics::Color kPickerBackgroundColor = graphics::Color::rgb(246, 246, 246);
constexpr graphics::Color kPickerIndexColor = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kPickerIndexBackgroundColor = graphics::Color::rgb(247, 247, 247);
constexpr graphics::Color kPickerDoneTitleColor = graphics::Color::rgb(22, 138, 225);
constexpr graphics::Color kPickerDoneHighlightColor = graphics::Color::rgb(223, 223, 223);
constexpr kit::Size kPickerDoneSize{55, 23};
constexpr double kPickerSearchBarHeight = 44;

// The format must contain exactly one %ld, in translations too, because a single long is passed. A
// limit of 3 turns "最多只能邀请%ld个成员" into "最多只能邀请3个成员". Longer results are cut to 127 bytes plus the
// terminator.
std::string pickerFormatCount(const char* format, long value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Two chosen members and a limit of 3 give "完成 2/3" when the word is not translated.
std::string pickerDoneTitle(long count, long limit)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %ld/%ld", LumoLocalizedString::localized("完成").c_str(), count, limit);
    return buffer;
}

// The text as the search compares it: without diacritics, in lower case.
std::string searchFolded(std::string_view text)
{
    // The typed text and the nicknames both pass through here, so "José" and "jose" compare as
    // equal.
    return foundation::lowercased(foundation::Transliterator::stripDiacritics(text));
}

// People are matched by this number and not by pointer, because the caller's chosen list and a
// later answer can hold different objects for the same person.
long long memberIdOf(const LumoCreatorInfo& info) { return info.userId.integerValue(); }

} // namespace

LumoCirclesFriendViewController::~LumoCirclesFriendViewController()
{
    // There is no transfer until a query has run on the main loop.
    if (transfer_)
        transfer_->cancel();
}

std::shared_ptr<LumoCirclesFriendViewController> LumoCirclesFriendViewController::self()
{
    // Needs a shared_ptr that already owns the picker, so it cannot be used from the constructor
    // or the destructor.
    return std::dynamic_pointer_cast<LumoCirclesFriendViewController>(shared_from_this());
}

const std::shared_ptr<LumoCirclesFriendViewController::Members>& LumoCirclesFriendViewController::memberHaveAdds()
{
    // Creating the list on demand lets the other methods dereference the result without a null
    // check, even after a caller has set a null list.
    if (!memberHaveAdds_)
        memberHaveAdds_ = std::make_shared<Members>();
    return memberHaveAdds_;
}

const std::shared_ptr<LumoCirclesFriendViewController::Members>& LumoCirclesFriendViewController::memberHaveRemoves()
{
    if (!memberHaveRemoves_)
        memberHaveRemoves_ = std::make_shared<Members>();
    return memberHaveRemoves_;
}

LumoCirclesFriendViewController::Members LumoCirclesFriendViewController::loadedMembers() const
{
    Members members;
    members.reserve(dataSources.size());
    for (const auto& object : dataSources)
        if (auto info = std::dynamic_pointer_cast<LumoCreatorInfo>(object))
            members.push_back(std::move(info));
    return members;
}

void LumoCirclesFriendViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("选择圈子成员"));
    const auto me = self();
    const auto& table = tableView();
    table->setBackgroundColor(kPickerBackgroundColor);
    table->setSectionIndexColor(kPickerIndexColor);
    table->setSectionIndexBackgroundColor(kPickerIndexBackgroundColor);
    selectStyleNone(true);
    if (auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*table))
        if (footer->footerViewLine())
            footer->footerViewLine()->setHidden(true);

    searchBar_ = std::make_shared<kit::SearchBar>();
    searchBar_->setFrame({0, 0, table->bounds().width(), kPickerSearchBarHeight});
    searchBar_->setBackgroundColor(graphics::Color::white());
    searchBar_->setPlaceholder(LumoLocalizedString::localized("搜索"));
    searchBar_->setDelegate(me);
    table->setTableHeaderView(searchBar_);
    // The search controller brings its own results table, and the picker serves as data source and
    // delegate for that one as well. This is why the table methods first ask which table is
    // calling.
    searchDisplay_ = kit::SearchDisplayController::create(searchBar_, me);
    searchDisplay_->setDelegate(me);
    searchDisplay_->setSearchResultsDataSource(me);
    searchDisplay_->setSearchResultsDelegate(me);
    searchDisplay_->searchResultsTableView()->setSeparatorStyle(kit::TableViewSeparatorStyle::None);

    // The chosen and removed lists are not reset with the rest, since a caller may have supplied
    // them before the view loads. A real name setting made before this point does not last.
    indexArray_.clear();
    resultsData_.clear();
    intSelectCount_ = 0;
    isRealName_ = false;

    rightBarView_ = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    rightBarView_->setFrame({0, 0, kPickerDoneSize.width, kPickerDoneSize.height});
    rightBarView_->setBackgroundColor(graphics::Color::white());
    rightBarView_->layer().setCornerRadius(5);
    rightBarView_->setClipsToBounds(true);
    rightBarView_->setBackgroundImage(UIImageFillColor::imageWithFillColor(kPickerDoneHighlightColor), kit::ControlStates::Highlighted);
    rightBarView_->titleLabel()->setFont(graphics::Font::system(10));
    rightBarView_->setTitleColor(kPickerDoneTitleColor);
    rightBarView_->addTarget(me, &LumoCirclesFriendViewController::doneTapped, kit::ControlEvent::TouchUpInside);
    // Has to follow the creation of the button, as a missing button is skipped. Members the caller
    // supplied are counted in the title from the start, before an answer arrives.
    updateDoneTitle();
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::withCustomView(rightBarView_));
}

void LumoCirclesFriendViewController::doneTapped(kit::Control&) { rightBarButton(); }

void LumoCirclesFriendViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    setPageNumber(1);
    // The first query may come from a background queue; the transfer is kept on the main thread.
    std::weak_ptr<LumoCirclesFriendViewController> weak = self();
    foundation::RunLoop::main().post([weak, isLoadMore] {
        // The picker may be gone before the main loop gets to this task, which then does nothing.
        auto me = weak.lock();
        if (!me)
            return;
        // The earlier transfer is cancelled before its handle is overwritten; afterwards the
        // destructor could no longer reach it.
        if (me->transfer_)
            me->transfer_->cancel();
        me->transfer_ = LumoCirclesRequestManager::getColleagueListInGroupWithGroupId(
            me->groupId_, foundation::Text(""), me->pageSuccess(isLoadMore), me->pageFailure(isLoadMore));
    });
}

void LumoCirclesFriendViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A fresh load replaces the members, while loading more appends to them.
    if (!isLoadMore)
        dataSources.clear();
    const foundation::Json& result = foundation::JsonReader(json)["result"].json();
    const long long me = LoginResultInfo::sharedLoginResult()->userId.integerValue();
    // An answer without a list adds no one, yet the steps below still regroup, recount and reload.
    if (result.is_array()) {
        for (const auto& item : result) {
            if (!item.is_object())
                continue;
            auto info = LumoCreatorInfo::creatorInfoWithDictionary(item);
            // Leaves out the signed-in user, so nobody can pick themselves from the loaded list.
            if (memberIdOf(*info) != me)
                dataSources.push_back(std::move(info));
        }
    }

    // Groups the whole loaded list and not just the new entries, because the callback replaces
    // both the sections and their keys. The two must change together: the table finds a section's
    // members by looking up its key.
    const Members members = loadedMembers();
    LumoPinYinSort::getInfos<LumoCreatorInfo>(
        members, [this](const LumoPinYinSort::Sections<LumoCreatorInfo>& sections, const std::vector<std::string>& keys) {
            peopleDict_ = sections;
            indexArray_ = keys;
        });

    // A new answer builds new objects, so marks are restored by id. If the chosen list holds id 7
    // and the answer brings another object with id 7, that object is marked too. This step sets
    // marks but does not clear them.
    const auto& chosen = memberHaveAdds();
    if (!chosen->empty()) {
        for (const auto& member : members) {
            if (member->isSelected)
                continue;
            member->isSelected = std::any_of(chosen->begin(), chosen->end(),
                [&](const auto& info) { return info && memberIdOf(*info) == memberIdOf(*member); });
        }
    }
    updateDoneTitle();
    if (tableView())
        tableView()->reloadData();
    dealWithDataSource(result, isLoadMore);
}

long LumoCirclesFriendViewController::chosenCount()
{
    std::vector<long long> ids;
    for (const auto& info : *memberHaveAdds())
        if (info)
            ids.push_back(memberIdOf(*info));
    // Sorting puts equal ids side by side, which std::unique needs. Ids 7, 9, 7 become 7, 7, 9 and
    // count as 2, so a person listed twice uses one place of the limit.
    std::sort(ids.begin(), ids.end());
    return long(std::unique(ids.begin(), ids.end()) - ids.begin());
}

void LumoCirclesFriendViewController::updateDoneTitle()
{
    // Counts afresh instead of stepping up or down, so changes the caller made to the shared list
    // are included at the next update.
    intSelectCount_ = chosenCount();
    if (rightBarView_)
        rightBarView_->setTitle(pickerDoneTitle(intSelectCount_, maxSelectNumber_));
}

bool LumoCirclesFriendViewController::isResultsTable(const kit::TableView& table) const
{
    // Compares addresses: the results table is the one object the search controller owns, whatever
    // it shows.
    return searchDisplay_ && searchDisplay_->searchResultsTableView().get() == &table;
}

bool LumoCirclesFriendViewController::searchShowsResults() const
{
    // An active search without hits does not count as showing results, so memberAt then looks in
    // the letter sections.
    return searchDisplay_ && searchDisplay_->isActive() && !resultsData_.empty();
}

std::shared_ptr<LumoCreatorInfo> LumoCirclesFriendViewController::memberAt(long section, long index) const
{
    // Negative positions are refused before the casts to an unsigned type below.
    if (index < 0 || section < 0)
        return nullptr;
    // The results form a single section, so the section number plays no part here.
    if (searchShowsResults())
        return std::size_t(index) < resultsData_.size() ? resultsData_[std::size_t(index)] : nullptr;
    if (std::size_t(section) >= indexArray_.size())
        return nullptr;
    auto it = peopleDict_.find(indexArray_[std::size_t(section)]);
    if (it == peopleDict_.end() || std::size_t(index) >= it->second.size())
        return nullptr;
    return it->second[std::size_t(index)];
}

void LumoCirclesFriendViewController::overLoadCountWithModelInfo(long section, long index)
{
    // A position that no longer matches a member gives null, and the tap changes nothing.
    const auto member = memberAt(section, index);
    if (!member)
        return;
    auto keep = self(); // the callback may let go of the picker
    const long long id = memberIdOf(*member);
    auto& chosen = *memberHaveAdds();
    auto& removed = *memberHaveRemoves();
    const auto sameId = [id](const std::shared_ptr<LumoCreatorInfo>& info) { return info && memberIdOf(*info) == id; };
    if (member->isSelected) {
        member->isSelected = false;
        // Takes off each entry with this id, so duplicates do not keep the person chosen: tapping
        // 7 in 7, 9, 7 leaves 9 and moves both others to the removed list. Since erase returns the
        // next position, the iterator advances by hand only when nothing was erased.
        for (auto it = chosen.begin(); it != chosen.end();) {
            if (sameId(*it)) {
                removed.push_back(*it);
                it = chosen.erase(it);
            } else {
                ++it;
            }
        }
    } else {
        // Checked before a mark or list changes, so a refused tap leaves everything as it was and
        // does not reach didAddItem_. With a limit of 3, the fourth person stops here, and the
        // wording depends on circle mode.
        if (chosenCount() >= maxSelectNumber_) {
            const char* format = isCircles_ ? "最多只能邀请%ld个成员" : "最多只给%ld个人发送";
            LumoCommonMethod::alertDisappearMessage(
                pickerFormatCount(LumoLocalizedString::localized(format).c_str(), maxSelectNumber_));
            return;
        }
        member->isSelected = true;
        // Chosen again after being taken off: no longer removed.
        removed.erase(std::remove_if(removed.begin(), removed.end(), sameId), removed.end());
        chosen.push_back(member);
    }
    updateDoneTitle();
    // While results show, the main table is not reloaded; it catches up when the search ends.
    if (searchShowsResults())
        searchDisplay_->searchResultsTableView()->reloadData();
    else if (!dataSources.empty())
        tableView()->reloadData();
    // Called last, so the callback finds the mark, both lists and the title in agreement.
    if (didAddItem_)
        didAddItem_(memberHaveAdds_);
}

void LumoCirclesFriendViewController::rightBarButton()
{
    if (memberHaveAdds()->empty()) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("未选择成员啊！亲"));
        return;
    }
    // Popping the screen may release the last other owner while this method is still running.
    auto keep = self();
    // The delegate hears of the choice before the screen goes. Both lists are created if needed,
    // so it receives no null list, and without a delegate the screen still closes.
    if (auto d = delegate(); d && d->respondsToCirclesFriend())
        d->circlesFriend(*this, memberHaveAdds(), memberHaveRemoves());
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// --- Tables ----------------------------------------------------------------------------------

long LumoCirclesFriendViewController::numberOfSections(kit::TableView& table)
{
    return isResultsTable(table) ? 1 : long(indexArray_.size());
}

long LumoCirclesFriendViewController::numberOfRows(kit::TableView& table, long section)
{
    if (isResultsTable(table))
        return long(resultsData_.size());
    if (section < 0 || std::size_t(section) >= indexArray_.size())
        return 0;
    // Using find avoids the empty section that operator[] would insert for an unknown key.
    auto it = peopleDict_.find(indexArray_[std::size_t(section)]);
    return it == peopleDict_.end() ? 0 : long(it->second.size());
}

std::shared_ptr<kit::TableViewCell> LumoCirclesFriendViewController::cellForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoCirclesFriendAndCollCell>(table.dequeueReusableCell(kCellIdentifier));
    if (!cell)
        cell = std::make_shared<LumoCirclesFriendAndCollCell>(kCellIdentifier);
    std::shared_ptr<LumoCreatorInfo> member;
    // Chooses the source by the table that asks, not by the search state, because both tables get
    // their cells from this method.
    if (isResultsTable(table))
        member = std::size_t(indexPath.row) < resultsData_.size() ? resultsData_[std::size_t(indexPath.row)] : nullptr;
    else if (std::size_t(indexPath.section) < indexArray_.size()) {
        auto it = peopleDict_.find(indexArray_[std::size_t(indexPath.section)]);
        if (it != peopleDict_.end() && std::size_t(indexPath.row) < it->second.size())
            member = it->second[std::size_t(indexPath.row)];
    }
    // A reused cell still carries the position and member of its earlier row, so these are
    // replaced before cellWithData draws. A stale index would make a tick tap change the wrong
    // person.
    cell->setDelegate(self());
    cell->setIndex(indexPath.row);
    cell->setSection(indexPath.section);
    cell->setIsRealName(isRealName_);
    cell->setCreatorInfo(member);
    cell->cellWithData();
    return cell;
}

std::vector<std::string> LumoCirclesFriendViewController::sectionIndexTitles(kit::TableView& table)
{
    // The strip shows the section keys in section order, which is why sectionForSectionIndexTitle
    // can return the index unchanged.
    return isResultsTable(table) ? std::vector<std::string>{} : indexArray_;
}

long LumoCirclesFriendViewController::sectionForSectionIndexTitle(kit::TableView&, const std::string&, long index)
{
    return index;
}

std::optional<double> LumoCirclesFriendViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return kRowHeight;
}

std::optional<double> LumoCirclesFriendViewController::heightForHeader(kit::TableView& table, long)
{
    return isResultsTable(table) ? 0.0 : kSectionHeaderHeight;
}

std::optional<double> LumoCirclesFriendViewController::heightForFooter(kit::TableView&, long)
{
    return kSectionFooterHeight;
}

std::shared_ptr<kit::View> LumoCirclesFriendViewController::viewForHeader(kit::TableView& table, long section)
{
    if (isResultsTable(table) || section < 0 || std::size_t(section) >= indexArray_.size())
        return nullptr;
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, table.bounds().width(), kSectionHeaderHeight});
    header->setBackgroundColor(kPickerBackgroundColor);
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(15));
    label->setText(indexArray_[std::size_t(section)]);
    // In a table 320 wide the label runs from 10 to 290, leaving 30 free at the right edge.
    label->setFrame({LumoCirclesFriendAndCollCell::kMargin, 0, table.bounds().width() - 40, kSectionHeaderHeight});
    header->addSubview(label);
    return header;
}

void LumoCirclesFriendViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Drops the selection at once, since the choice is shown by the tick. A tap on the row has the
    // same effect as one on its tick.
    table.deselectRow(indexPath, false);
    overLoadCountWithModelInfo(indexPath.section, indexPath.row);
}

void LumoCirclesFriendViewController::lumoCirclesFriAndColl(LumoCirclesFriendAndCollCell&, kit::Button&, long index, long section)
{
    // The cell reports the index first, while the picker's method takes the section first.
    overLoadCountWithModelInfo(section, index);
}

// --- Search ----------------------------------------------------------------------------------

void LumoCirclesFriendViewController::searchBarTextDidEndEditing(kit::SearchBar&) { tableView()->reloadData(); }

bool LumoCirclesFriendViewController::shouldReloadTableForSearchString(kit::SearchDisplayController&, const std::string& text)
{
    // Clearing first means that an empty search text leaves no hits from the previous one.
    resultsData_.clear();
    if (text.empty())
        return true;
    const std::string needle = searchFolded(text);
    // Searches the loaded list and not the sections, so hits keep the order of loading. The
    // nickname alone is compared, and a match may lie anywhere in it: "an" finds "Diana".
    for (const auto& member : loadedMembers())
        if (searchFolded(member->nickName.str()).find(needle) != std::string::npos)
            resultsData_.push_back(member);
    return true;
}

void LumoCirclesFriendViewController::searchDisplayControllerDidEndSearch(kit::SearchDisplayController&)
{
    // Brings ticks set among the results into the main table. Emptying the results afterwards
    // sends later lookups to the letter sections.
    tableView()->reloadData();
    resultsData_.clear();
}
