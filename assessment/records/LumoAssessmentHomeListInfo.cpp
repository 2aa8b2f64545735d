/*
 * Turns one JSON record into an assessment object and prepares two texts for its card. Both
 * factories end in the same constructor, which reads the fields and then passes the object through
 * the null replacement. The text helpers are static and depend only on their arguments.
 */
#include "assessment/records/LumoAssessmentHomeListInfo.h"

#include "app/helpers/LumoLocalizedString.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

#include <string_view>
#include <vector>

namespace {

// The comma expression registers the class while this constant is initialised, then yields true as
// its value.
const bool lumoAssessmentHomeListInfoRegistered = (foundation::registerClasses<LumoAssessmentHomeListInfo>(), true);

} // namespace

LumoAssessmentHomeListInfo::LumoAssessmentHomeListInfo(const foundation::Json& dictionary)
{
    (void)lumoAssessmentHomeListInfoRegistered;
    const foundation::JsonReader record(dictionary);
    Id = record["id"].value();
    parentId = record["parentId"].value();
    openType = record["openType"].integerValue();
    name = record["name"].text();
    code = record["code"].text();
    desc = record["description"].text();
    expression = record["expression"].text();
    // Some keys differ from their fields: "cpqLevelId" fills levelId, "description" fills desc and
    // "joinedUserCount" fills joinedCount. Renaming a field must leave its key alone.
    levelId = record["cpqLevelId"].value();
    imgUrl = record["imgUrl"].text();
    joinedCount = record["joinedUserCount"].integerValue();
    examId = record["examId"].value();
    // Comes last because it works on the object's fields, which must have been read by then.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoAssessmentHomeListInfo> LumoAssessmentHomeListInfo::initWithDictionary(
    const foundation::Json& dictionary)
{
    return std::make_shared<LumoAssessmentHomeListInfo>(dictionary);
}

std::shared_ptr<LumoAssessmentHomeListInfo> LumoAssessmentHomeListInfo::assessmentHomeListInfoWithDictionary(
    const foundation::Json& dictionary)
{
    return initWithDictionary(dictionary);
}

std::string LumoAssessmentHomeListInfo::cardSummaryOfDescription(const std::string& description)
{
    std::vector<std::string_view> lines;
    std::string_view rest = description;
    // Empty lines are dropped without being counted: "A\n\nB\nC" gives "A" and "B", and "C" is not
    // reached. The pieces are views into description, copied into summary before returning.
    while (lines.size() < 2) {
        const auto end = rest.find('\n');
        const auto piece = rest.substr(0, end);
        if (!piece.empty())
            lines.push_back(piece);
        // Without a further newline, the piece just taken was the whole rest. Stopping here also
        // keeps end + 1 from wrapping to 0, which would repeat that piece.
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    std::string summary;
    for (const auto& line : lines) {
        if (!summary.empty())
            summary += '\n';
        summary += line;
    }
    return summary;
}

std::string LumoAssessmentHomeListInfo::participantsTextOfCount(long long joinedCount)
{
    // "%lu": the count as an unsigned number.
    return LumoLocalizedString::localizedFormat("%lu人参与", {std::to_string(static_cast<unsigned long>(joinedCount))});
}
