/*
 * Loads a column moderator's topicals page by page through the base class's queryThemePage and
 * sets a count header over the table. Each answer goes to the base's success handler, and a first
 * page's answer then goes on to showCountOfAnswer, so list and count come from the same response.
 * The handlers hold the screen only weakly, so a pending request doesn't keep it alive.
 */
#include "themes/LumoFamousTeacherColumnViewController.h"

#include "foundations/themes/LumoFamousTeacherSectionHeaderView.h"

#include "api/LumoSharedRequestForFamousTeacher.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/lists/TableView.h"

namespace {

// Registration runs during static initialisation; the comma expression only gives the constant a
// value.
const bool lumoTeacherColumnRegistered = (foundation::registerClasses<LumoFamousTeacherColumnViewController>(), true);

} // namespace

LumoFamousTeacherColumnViewController::LumoFamousTeacherColumnViewController() : LumoBaseThemeViewController(1)
{
    hidesHeaderView = true;
}

void LumoFamousTeacherColumnViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Taken before the request starts, so the closure needs no access to the screen; an unset id
    // becomes an empty Value.
    const foundation::Value teacher = teacherId.isNothing() ? foundation::Value() : foundation::Value(teacherId);
    std::weak_ptr<LumoFamousTeacherColumnViewController> weak =
        std::static_pointer_cast<LumoFamousTeacherColumnViewController>(shared_from_this());
    queryThemePage(isLoadMore,
        [weak, teacher, isLoadMore](long long page, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure) {
            return LumoSharedRequestForFamousTeacher::GetFamousTeacherTopicalListWithTeacherId(teacher, page,
                [weak, isLoadMore, success = std::move(success)](const foundation::Json& answer) {
                    success(answer);
                    // Later pages leave the header of the first page in place.
                    if (isLoadMore)
                        return;
                    if (auto list = weak.lock())
                        list->showCountOfAnswer(answer);
                },
                std::move(failure));
        });
}

void LumoFamousTeacherColumnViewController::showCountOfAnswer(const foundation::Json& answer)
{
    if (!isViewLoaded())
        return;
    const long long size = foundation::JsonReader(answer)["size"].integerValue();
    tableView()->setTableHeaderView(LumoFamousTeacherSectionHeaderView::initWithPrefixString(
        LumoLocalizedString::localized("共有"), foundation::Number(size), LumoLocalizedString::localized("个专栏课程")));
}
