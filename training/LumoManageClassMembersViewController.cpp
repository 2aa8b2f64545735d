#include "training/LumoManageClassMembersViewController.h"

#include "training/LumoManageClassMembersCell.h"

#include "api/LumoSharedRequestForManageClass.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/NavigationController.h"

using foundation::Json;

namespace {

const bool lumoManageClassMembersRegistered =
    (foundation::registerClasses<LumoManageClassMembersViewController>(), true);

} // namespace

std::shared_ptr<LumoManageClassMembersViewController> LumoManageClassMembersViewController::initWithClassInfo(
    std::shared_ptr<LumoManageClassInfo> classInfo)
{
    (void)lumoManageClassMembersRegistered;
    auto members = std::make_shared<LumoManageClassMembersViewController>();
    members->classInfo_ = classInfo ? std::move(classInfo) : std::make_shared<LumoManageClassInfo>();
    return members;
}

void LumoManageClassMembersViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoManageClassMembersViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("学员列表"));
    selectStyleNone(true);
}

// --- Loading ------------------------------------------------------------------------------------

void LumoManageClassMembersViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Number& id = classInfo_ ? classInfo_->id : foundation::Number();
    const foundation::Value theClass = id.isNothing() ? foundation::Value() : foundation::Value(id);
    queryPage(isLoadMore, [this, theClass](std::int64_t page, PageSuccess success, PageFailure failure) {
        keep(LumoSharedRequestForManageClass::GetManagerClasseMemberListWithClassId(
            theClass, foundation::Value(static_cast<long long>(page)), std::move(success), std::move(failure)));
    });
}

void LumoManageClassMembersViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // Not a page: the rows stay, and a further page is asked for again next time.
    takePage(json, isLoadMore, memberInfos_, LumoManageClassMemberInfo::initWithDictionary,
        {.checksFlag = true, .toastsEmptyMessage = true, .failsFurtherPage = true});
}

// --- Table --------------------------------------------------------------------------------------

std::shared_ptr<LumoManageClassMemberInfo> LumoManageClassMembersViewController::memberAt(
    const kit::IndexPath& indexPath) const
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= memberInfos_.size())
        return nullptr;
    return memberInfos_[static_cast<std::size_t>(indexPath.row)];
}

long LumoManageClassMembersViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(memberInfos_.size());
}

std::shared_ptr<kit::TableViewCell> LumoManageClassMembersViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto member = memberAt(indexPath);
    if (!member)
        return std::make_shared<kit::TableViewCell>();
    auto cell = LumoManageClassMembersCell::initWithMemberInfo(member);
    cell->lineView()->setHidden(static_cast<std::size_t>(indexPath.row) + 1 == memberInfos_.size());
    return cell;
}

std::optional<double> LumoManageClassMembersViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoManageClassMembersCell::height();
}

void LumoManageClassMembersViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto member = memberAt(indexPath);
    auto* navigation = navigationController();
    if (!member || !navigation)
        return;
    auto profile = LumoScreenMakers::makeScreen(
        kProfileClassName, {{"userId", member->userId.toJson()}, {"userName", member->userName.str()}});
    if (profile)
        navigation->pushViewController(profile, true);
}
