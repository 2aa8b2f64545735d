/*
 * Builds one class record from the service's dictionary in a single pass and later works out its
 * state from the clock. The constructor keeps each raw time, makes a display text beside it,
 * builds the course and teacher objects, and replaces nulls at the end. updateStatus stands apart
 * because its answer changes with time: it compares the stored start and end with the current
 * timestamp, so it must run again whenever a current status is needed.
 */
#include "training/LumoManageClassInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression registers the class during static initialisation and yields true; the void
// cast in the constructor only counts as a use of the constant.
const bool lumoManageClassInfoRegistered = (foundation::registerClasses<LumoManageClassInfo>(), true);

} // namespace

LumoManageClassInfo::LumoManageClassInfo(const foundation::Json& dictionary)
{
    (void)lumoManageClassInfoRegistered;
    const foundation::JsonReader record(dictionary);
    id = record["id"].number();
    name = record["className"].text();
    desc = record["description"].text();
    if (!record["titles"].isAbsent())
        titles = foundation::JsonList(record["titles"].json());
    crowd = record["usergroup"].text();
    teacher = record["teacher"].text();
    time = record["time"].text();
    address = record["address"].text();
    maxJoinNumber = record["userCounts"].number();
    joinedNumber = record["joinedUserCount"].number();
    startTimestamp = record["startTime"].number();
    startTimeString = LumoSandglass::dataWithTimestamp(record["startTime"].value(), kTimeFormat);
    endTimestamp = record["endTime"].number();
    endTimeString = LumoSandglass::dataWithTimestamp(record["endTime"].value(), kTimeFormat);
    for (const auto& course : record["courses"].arrayValue())
        courses.push_back(LumoManageClassCourseInfo::initWithDictionary(course));
    classTeacher = record["classTeacher"].text();
    inClassStartTimestamp = record["inClassStartTime"].number();
    inClassStartTimeString = LumoSandglass::dataWithTimestamp(record["inClassStartTime"].value(), kInClassTimeFormat);
    inClassEndTimestamp = record["inClassEndTime"].number();
    inClassEndTimeString = LumoSandglass::dataWithTimestamp(record["inClassEndTime"].value(), kInClassTimeFormat);
    currentStageName = record["currentStageName"].text();
    for (const auto& teacherRecord : record["teacherList"].arrayValue())
        teacherInfos.push_back(LumoFamousTeacherInfo::initWithDictionary(teacherRecord));
    // A negative code is no membership; it must not wrap into a large one.
    const long long join = record["joinStatus"].integerValue();
    // For example, -1 gives 0, which matches neither the waiting nor the joined constant, while 2
    // stays 2.
    joinStatus = join < 0 ? 0 : static_cast<unsigned long>(join);
    imageUrl = record["imageUrl"].text();
    qrCodeImageUrl = record["qcodeUrl"].text();
    // Has to stay last: a field assigned after this call would keep its null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoManageClassInfo> LumoManageClassInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoManageClassInfo>(dictionary);
}

void LumoManageClassInfo::updateStatus()
{
    const std::int64_t now = LumoSandglass::timestamp();
    // The start is tested first, so with start 1000 and end 500 a clock of 700 still gives not
    // started, and 1000 gives ended.
    if (now < startTimestamp.integerValue())
        status = kStatusNotStarted;
    else if (endTimestamp.integerValue() < now)
        status = kStatusEnded;
    else
        status = kStatusRunning;
}
