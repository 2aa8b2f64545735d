/*
 * Turns one course dictionary into a filled LumoCourseInfo and answers the questions course cells
 * ask of it. The factories lead to one constructor, which reads each field through a JsonReader,
 * builds the competency list, converts the price and replaces nulls last. The remaining methods
 * work from the filled fields and change nothing.
 */
#include "foundations/course/records/LumoCourseInfo.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

#include <charconv>
#include <cstdint>

namespace {

// The comma expression registers the class during static initialisation and then yields true; the
// constructor's (void) mention gives the otherwise unread constant a use.
const bool lumoCourseInfoRegistered = (foundation::registerClasses<LumoCourseInfo>(), true);

// The leading decimal number of a text in single precision (blanks and a "+" before it are
// skipped), 0 when there is none.
float leadingFloat(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
        text.remove_prefix(1);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first;
    // otherwise " +3.5" would read as 0.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    // Parsing stops at the first character that does not fit, so "12.5元" gives 12.5, whatever the
    // locale.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Covers an empty or non-numeric text and also a number outside float's range, such as "1e99".
    if (result.ec != std::errc())
        return 0;
    return value;
}

} // namespace

LumoCourseInfo::LumoCourseInfo(const foundation::Json& dictionary)
{
    (void)lumoCourseInfoRegistered;
    const foundation::JsonReader course(dictionary);
    currentUserId = course["curUserId"].number();
    currentOrgId = course["curOrgId"].number();
    courseId = course["courseId"].number();
    title = course["title"].text();
    resourceTypeName = course["resTypeName"].text();
    // A 32-bit reading, widened as the unsigned code it is declared as.
    resourceType = static_cast<unsigned long long>(static_cast<long long>(course["resTypeId"].intValue()));
    smallIcon = course["smallIcon"].text();
    downLoadUrl = course["downLoadUrl"].text();
    commentNumber = course["commentNum"].number();
    appraiseNumber = course["appraiseNum"].number();
    favoriteNumber = course["favoriteNum"].number();
    tags = course["tags"].text();
    columnId = course["columnId"].text();
    columnName = course["columnName"].text();
    desc = course["description"].text();
    competencyInfos = LumoCompetencyInfo::listWithArray(course["compyVoLs"].json());
    modifyTimeStamp = course["modTime"].number();
    publishTimeStamp = course["pubTime"].number();
    price = priceWithValue(course["price2Str"].json());
    minDescription = course["minDescription"].text();
    // Has to stay last: it works on the fields as they stand, so one assigned afterwards would
    // keep its null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoCourseInfo> LumoCourseInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoCourseInfo>(dictionary);
}

std::shared_ptr<LumoCourseInfo> LumoCourseInfo::courseInfoWithDictionary(const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}

std::string LumoCourseInfo::firstCompetencyName() const
{
    // Only the front entry is consulted, and a null pointer there gives "" even if later entries
    // have names.
    if (competencyInfos.empty() || !competencyInfos.front())
        return {};
    return competencyInfos.front()->competencyName.str();
}

bool LumoCourseInfo::isCanDownload() const
{
    return LumoCommonMethod::isCanDownload(foundation::Number(resourceType));
}

foundation::Number LumoCourseInfo::displayTimeStamp() const
{
    return publishTimeStamp.integerValue() >= 1 ? publishTimeStamp : modifyTimeStamp;
}

double LumoCourseInfo::priceWithValue(const foundation::Json& value)
{
    // Both branches go through float before widening, so the text "0.1" becomes about 0.100000001
    // as a double; do not compare prices with double literals for equality.
    const foundation::JsonReader reader(value);
    if (reader.isText())
        return static_cast<double>(leadingFloat(reader.stringValue()));
    return static_cast<double>(reader.floatValue());
}
