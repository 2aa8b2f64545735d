/*
 * Loads the competency categories, shows each as a foldable section of competency cells, and opens
 * a course list for a tapped competency or a typed text. Folding is held in each category's
 * isExpand: a header tap flips it and reloads the table, and the row methods read it again. The
 * screens it opens by text search receive its picking context, and confirmChoice takes the picked
 * courses back to the screen that wanted them. LumoNewSearchViewController derives from this class
 * and replaces the query and the table methods with its own.
 */
#include "foundations/course/search/LumoSearchViewController.h"

#include "foundations/course/search/LumoCompetencyCourseViewController.h"
#include "foundations/course/search/LumoSearchCourseViewController.h"
#include "foundations/course/search/LumoSearchSectionHeaderView.h"

#include "api/LumoSharedRequestForSearch.h"
#include "app/common/LumoCommonMethod.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/kit/NavigationController.h"

#include <algorithm>
#include <utility>

namespace {

// Registers the class during static initialisation; viewDidLoad mentions the constant so that it
// counts as used.
const bool lumoSearchViewControllerRegistered = (foundation::registerClasses<LumoSearchViewController>(), true);

// The courses as records, for setting a list property by name.
foundation::Value searchBaseCourseValues(const LumoSearchViewController::CourseList& courses)
{
    // Null courses are skipped here and in the dictionary version below, so both forms hold the
    // same courses in the same order.
    foundation::Value::Array values;
    for (const auto& course : courses)
        if (course)
            values.emplace_back(course);
    return foundation::Value(std::move(values));
}

// The courses as dictionaries, for the notification.
foundation::Json searchBaseCourseDictionaries(const LumoSearchViewController::CourseList& courses)
{
    foundation::Json list = foundation::Json::array();
    for (const auto& course : courses)
        if (course)
            list.push_back(foundation::JsonModel::toJson(*course));
    return list;
}

} // namespace

LumoSearchViewController::~LumoSearchViewController()
{
    // Cancels the request still kept, so it does not run on after the screen is gone.
    if (categoryTransfer_)
        categoryTransfer_->cancel();
}

void LumoSearchViewController::viewDidLoad()
{
    (void)lumoSearchViewControllerRegistered;
    RefreshTableViewController::viewDidLoad();
    setTitle("搜索");
    selectStyleNone(true);
    addSearchBar();
}

void LumoSearchViewController::startSearchWithText(const std::string& text)
{
    auto results = LumoSearchCourseViewController::initWithSearchText(foundation::Text(text));
    // The picking context goes along so that a choice made among the results can be confirmed
    // there. The lists are passed as pointers, so both screens work on the same ones; a null list
    // leaves the new screen's own in place.
    results->courseCellType = cellCourseType;
    results->coursesType = coursesType;
    if (infos)
        results->infos = infos;
    if (infosRemove)
        results->infosRemove = infosRemove;
    if (auto* navigation = navigationController())
        navigation->pushViewController(results, true);
}

// --- The layout of this class on its own -------------------------------------------------------

void LumoSearchViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The list base's first load comes from its start-up queue; the request is kept (and
    // cancelled with the screen) on the main thread.
    auto self = std::dynamic_pointer_cast<LumoSearchViewController>(shared_from_this());
    if (!foundation::RunLoop::isMainThread()) {
        // Only a weak pointer travels to the main queue: a screen closed in the meantime is not
        // kept alive, and its query is dropped.
        foundation::DispatchQueue::main().async([later = std::weak_ptr(self), isLoadMore] {
            if (auto screen = later.lock())
                screen->queryDataSourceIsLoadMore(isLoadMore);
        });
        return;
    }
    // The earlier request is cancelled before its handle is replaced, so at most one category
    // request is kept at a time.
    if (categoryTransfer_)
        categoryTransfer_->cancel();
    categoryTransfer_ = LumoSharedRequestForSearch::GetCompetencyCategoryDetailsWithRequestParam(
        requestParam, pageSuccess(isLoadMore), pageFailure(isLoadMore));
}

void LumoSearchViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // The new list is built aside and then replaces the old one, on a load-more as well. An answer
    // without a result array therefore leaves no categories.
    std::vector<std::shared_ptr<LumoSearchCompetencyCategoryInfo>> categories;
    if (json.is_object() && json.contains("result") && json["result"].is_array()) {
        for (const auto& element : json["result"]) {
            auto category = LumoSearchCompetencyCategoryInfo::initWithDictionary(element);
            category->isExpand = false;
            categories.push_back(std::move(category));
        }
    }
    // The first category starts open and the others folded, so three categories show the rows of
    // the first under three headers.
    if (!categories.empty())
        categories.front()->isExpand = true;
    // The member is replaced before dealWithDataSource is called, because the table methods read
    // their sections and rows from it.
    competencyCategoryInfos = std::move(categories);
    dealWithDataSource(competencyCategoryInfos, isLoadMore);
}

void LumoSearchViewController::clickSectionOfCategory(const std::shared_ptr<LumoSearchCompetencyCategoryInfo>& category)
{
    if (!category)
        return;
    // Only the tapped category changes, so several can be open at once. The reload is needed for
    // new row heights and a new fold mark.
    category->isExpand = !category->isExpand;
    if (tableView())
        tableView()->reloadData();
}

std::shared_ptr<LumoSearchCompetencyCategoryInfo> LumoSearchViewController::categoryAt(long section) const
{
    // An index outside the list gives null, which the table methods turn into no rows, an empty
    // cell or no header.
    if (section < 0 || section >= static_cast<long>(competencyCategoryInfos.size()))
        return nullptr;
    return competencyCategoryInfos[static_cast<std::size_t>(section)];
}

std::shared_ptr<LumoSearchCompetencyInfo> LumoSearchViewController::competencyAt(const kit::IndexPath& indexPath) const
{
    const auto category = categoryAt(indexPath.section);
    if (!category || indexPath.row < 0 || indexPath.row >= static_cast<long>(category->competencyInfos.size()))
        return nullptr;
    return category->competencyInfos[static_cast<std::size_t>(indexPath.row)];
}

long LumoSearchViewController::numberOfSections(kit::TableView&)
{
    return static_cast<long>(competencyCategoryInfos.size());
}

long LumoSearchViewController::numberOfRows(kit::TableView&, long section)
{
    const auto category = categoryAt(section);
    // The count ignores folding: a folded category keeps its rows, which heightForRow then gives a
    // height of 0. Cells and heights must therefore test isExpand in the same way.
    return category ? static_cast<long>(category->competencyInfos.size()) : 0;
}

std::shared_ptr<kit::TableViewCell> LumoSearchViewController::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto category = categoryAt(indexPath.section);
    const auto competency = competencyAt(indexPath);
    // A folded row has no height, so a plain cell stands in and no buttons are built.
    if (!category || !category->isExpand || !competency)
        return std::make_shared<kit::TableViewCell>();
    auto cell = LumoSearchCompetencyCell::initWithCompetencyInfo(competency);
    // The cell keeps its delegate weakly, so it does not hold the screen alive.
    cell->setDelegate(std::dynamic_pointer_cast<LumoSearchViewController>(shared_from_this()));
    return cell;
}

std::optional<double> LumoSearchViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto category = categoryAt(indexPath.section);
    const auto competency = competencyAt(indexPath);
    if (!category || !category->isExpand || !competency)
        return 0.0;
    // The cell lays itself out from the competency; its height follows from that.
    double height = LumoSearchCompetencyCell::initWithCompetencyInfo(competency)->cellHeight();
    // The last competency gets extra room below it, before the next section. With four children
    // its cell is 99 + 36 = 135 high, and kLastRowExtraHeight is added to that.
    if (indexPath.row == static_cast<long>(category->competencyInfos.size()) - 1)
        height += kLastRowExtraHeight;
    return height;
}

std::optional<double> LumoSearchViewController::heightForHeader(kit::TableView&, long)
{
    // A single category gets no header; it was opened when parsed, so its rows show without one.
    // viewForHeader uses the same limit of two, and the two must change together.
    return competencyCategoryInfos.size() >= 2 ? LumoSearchSectionHeaderView::kHeight : 0.0;
}

std::shared_ptr<kit::View> LumoSearchViewController::viewForHeader(kit::TableView&, long section)
{
    const auto category = categoryAt(section);
    if (!category || competencyCategoryInfos.size() < 2)
        return nullptr;
    auto header = LumoSearchSectionHeaderView::initSearchSectionHeaderViewWithCompetencyCategoryInfo(category);
    // The callback holds the screen weakly, as a strong pointer would close a circle from screen
    // to table to header and back.
    std::weak_ptr<LumoSearchViewController> weak
        = std::dynamic_pointer_cast<LumoSearchViewController>(shared_from_this());
    header->clickSectionViewCallback = [weak](LumoSearchSectionHeaderView& tapped) {
        if (auto screen = weak.lock())
            screen->clickSectionOfCategory(tapped.categoryInfo());
    };
    return header;
}

// A tap on the row itself does nothing; the buttons inside the cell do the work.
void LumoSearchViewController::didSelectRow(kit::TableView&, const kit::IndexPath&) {}

void LumoSearchViewController::didClickSearchCompetencyCellButton(
    kit::Button& button, const std::shared_ptr<LumoSearchCompetencyInfo>& info)
{
    // Without a competency there is no id or name to open a list with.
    if (!info)
        return;
    // The title's tag is -1, so it opens on "全部"; a child opens on its own item.
    auto list = LumoCompetencyCourseViewController::initWithCompetencyId(
        info->competencyId, info->competencyName, info, static_cast<long>(button.tag()) + 1);
    // The added 1 makes room for "全部" at 0: the title gives -1 + 1 = 0, and the third child, with
    // tag 2, gives 3.
    if (auto* navigation = navigationController())
        navigation->pushViewController(list, true);
}

// --- Picking confirm ---------------------------------------------------------------------------

void LumoSearchViewController::confirmChoice(
    kit::ViewController& from, unsigned long coursesType, const CourseList& chosen, const CourseList& removed)
{
    // Without a navigation controller or with an empty stack there is no screen to return to, so
    // nothing is set or posted.
    auto* navigation = from.navigationController();
    if (!navigation)
        return;
    const auto& stack = navigation->viewControllers();
    if (stack.empty())
        return;
    // Index 0, the bottom of the stack, is the target for values other than 1 and 2.
    std::size_t index = 0;
    if (coursesType == 1)
        index = LumoCommonMethod::getViewControllerIndexWithName(kPostSubjectClassName, stack);
    else if (coursesType == 2)
        index = LumoCommonMethod::getViewControllerIndexWithName(kDiscussDetailClassName, stack);
    // The index is capped at the last screen: in a stack of three, 5 would become 2. The shared
    // pointer keeps the target alive through the steps below.
    const std::shared_ptr<kit::ViewController> target = stack[std::min(index, stack.size() - 1)];

    // The lists are set by property name, so the target's class need not be known here; each list
    // is set only where that property exists.
    if (auto* object = dynamic_cast<foundation::Object*>(target.get())) {
        if (LumoCommonMethod::checkIsExistPropertyWithObj(*object, "courseInfos"))
            foundation::setValueForKey(*object, "courseInfos", searchBaseCourseValues(chosen));
        if (LumoCommonMethod::checkIsExistPropertyWithObj(*object, "courseInfosRemove"))
            foundation::setValueForKey(*object, "courseInfosRemove", searchBaseCourseValues(removed));
    }
    // The notification carries both lists even when the target has neither property, so an
    // observer can take the choice from there.
    const foundation::Json choice = {{"courseInfos", searchBaseCourseDictionaries(chosen)},
        {"courseInfosRemove", searchBaseCourseDictionaries(removed)}};
    // The choice is posted before the pop, while the picking screen is still on the stack.
    foundation::NotificationCenter::defaultCenter().post(kRefreshCollectionViewNotification, choice);
    navigation->popToViewController(target.get(), true);
}
