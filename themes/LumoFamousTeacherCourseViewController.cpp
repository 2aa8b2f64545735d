/*
 * Lists a teacher's courses through the base class's queryPage and sets a header with the total
 * from the first page's answer. Each request is built in a closure that holds the screen weakly,
 * and its transfer is handed to the screen's keeper. isColumnTeacher changes only the form of the
 * header, not the request.
 */
#include "themes/LumoFamousTeacherCourseViewController.h"

#include "foundations/themes/LumoFamousTeacherSectionHeaderView.h"

#include "api/LumoSharedRequestForFamousTeacher.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/views/LumoLineView.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/lists/TableView.h"

namespace {

const bool lumoTeacherCourseRegistered = (foundation::registerClasses<LumoFamousTeacherCourseViewController>(), true);

} // namespace

void LumoFamousTeacherCourseViewController::viewDidLoad()
{
    // Set before the base's viewDidLoad, so that the set-up done there already finds this value.
    courseCellType = 0;
    LumoBaseCourseViewController::viewDidLoad();
}

void LumoFamousTeacherCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value teacher = teacherId.isNothing() ? foundation::Value() : foundation::Value(teacherId);
    std::weak_ptr<LumoFamousTeacherCourseViewController> weak =
        std::static_pointer_cast<LumoFamousTeacherCourseViewController>(shared_from_this());
    queryPage(isLoadMore, [weak, teacher, isLoadMore](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequestForFamousTeacher::GetFamousTeacherCourceListWithTeacherId(teacher, page,
            [weak, isLoadMore, success = std::move(success)](const foundation::Json& answer) {
                // The base takes the answer first; the count header follows, and only for a first
                // page.
                success(answer);
                if (isLoadMore)
                    return;
                if (auto list = weak.lock())
                    list->showCountOfAnswer(answer);
            },
            std::move(failure));
        // The closure owns no screen, so it locks again here and stores the transfer only while
        // the screen still exists.
        auto list = weak.lock();
        if (list)
            list->transfers_.keep(std::move(transfer));
    });
}

void LumoFamousTeacherCourseViewController::showCountOfAnswer(const foundation::Json& answer)
{
    if (!isViewLoaded())
        return;
    const long long size = foundation::JsonReader(answer)["size"].integerValue();
    // The same size is worded in two ways: 12 gives "共有", 12 and "个课程" as separate parts here, and
    // "全部课程(12)" in the plain section header below.
    if (isColumnTeacher) {
        tableView()->setTableHeaderView(LumoFamousTeacherSectionHeaderView::initWithPrefixString(
            LumoLocalizedString::localized("共有"), foundation::Number(size), LumoLocalizedString::localized("个课程")));
        return;
    }
    auto header = LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle(
        LumoLocalizedString::localizedFormat("全部课程(%@)", {std::to_string(size)}), false);
    // The line may be null, so it is tested before it is hidden.
    if (header->bottomLineView())
        header->bottomLineView()->setHidden(true);
    tableView()->setTableHeaderView(header);
}
