/*
 * Keeps and looks up the read marks of the signed-in user in a table chosen by the user id.
 * Recording first looks for an existing row and inserts only when there is none; the lookups share
 * selectWithCourseId.
 */
#include "foundations/course/records/LumoCourseReadState.h"

#include "storage/LumoCurrentUser.h"
#include "storage/NSObjectDB.h"

#include <optional>
#include <string>

namespace {

const bool lumoCourseReadStateRegistered = (foundation::registerClasses<LumoCourseReadState>(), true);

// The table suffix of the signed-in user; nothing without one.
std::optional<std::string> userSuffix()
{
    const auto userId = LumoCurrentUser::userId();
    if (!userId)
        return std::nullopt;
    return std::to_string(*userId);
}

} // namespace

std::vector<LumoCourseReadState> LumoCourseReadState::selectWithCourseId(const foundation::Number& courseId)
{
    (void)lumoCourseReadStateRegistered;
    const auto suffix = userSuffix();
    if (!suffix || courseId.isNothing())
        return {};
    auto rows = NSObjectDB::selectWithPredicate<LumoCourseReadState>(
        LumoPredicate::predicateWithFormat("courseId = '%@'", courseId.stringValue()), *suffix);
    // A failed read looks like an empty result, so isReadedStateCourseId then still tries the
    // insert, and the outcome of that insert decides its answer.
    return rows ? std::move(*rows) : std::vector<LumoCourseReadState>{};
}

bool LumoCourseReadState::getIdxWithCourseId(const foundation::Number& courseId)
{
    for (const auto& row : selectWithCourseId(courseId)) {
        if (row.courseId.integerValue() == courseId.integerValue())
            return true;
    }
    return false;
}

bool LumoCourseReadState::isReadedStateCourseId(const foundation::Number& courseId)
{
    (void)lumoCourseReadStateRegistered;
    const auto suffix = userSuffix();
    if (!suffix || courseId.isNothing())
        return false;
    // A repeated call for a stored course ends here with false, so true marks only a newly added
    // row.
    if (getIdxWithCourseId(courseId))
        return false;
    LumoCourseReadState state;
    state.courseId = courseId.integerValue();
    bool failed = false;
    // The callback writes to a local by reference and the flag is read straight afterwards, so
    // this relies on failures being reported before the call returns.
    NSObjectDB::saveUniqueIdent(state, *suffix, [&failed](const auto&...) { failed = true; });
    return !failed;
}
