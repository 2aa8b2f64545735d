/*
 * Converts a teacher between the server's dictionary and the record, in both directions. The
 * constructor reads each key into its field, splits the label text into tags and finally replaces
 * nulls; dictionary() writes the same keys back and joins the tags. A field added to one direction
 * needs its key in the other too, or it is lost when a teacher is handed to a screen as a
 * dictionary.
 */
#include "foundations/themes/LumoFamousTeacherInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression runs the registration and then yields true, so initialising the constant is
// what registers the class.
const bool lumoFamousTeacherInfoRegistered = (foundation::registerClasses<LumoFamousTeacherInfo>(), true);

// Gives one piece more than there are commas: "a,,b" becomes "a", "" and "b", and "a," becomes "a"
// and "". An empty text would give a single empty piece, which the constructor avoids by not
// calling this for one.
std::vector<foundation::Text> splitAtCommas(const std::string& text)
{
    std::vector<foundation::Text> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        pieces.emplace_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return pieces;
        start = comma + 1;
    }
}

} // namespace

LumoFamousTeacherInfo::LumoFamousTeacherInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader entry(dictionary);
    id = entry["id"].number();
    name = entry["name"].text();
    position = entry["position"].text();
    headUrlString = entry["userhead"].text();
    desc = entry["description"].text();
    state = entry["state"].integerValue();
    orgId = entry["orgId"].number();
    sex = static_cast<unsigned long long>(entry["sex"].integerValue());
    specialSkill = entry["specialSkill"].text();
    userId = entry["userId"].number();
    createTimeString = entry["createDate"].number();
    seqNumber = entry["seqNo"].integerValue();
    const foundation::JsonReader label = entry["label"];
    if (label.isText() && !label.stringValue().empty())
        tagNames = splitAtCommas(label.stringValue());
    // Runs last because it works on the values already read; a field filled after this call would
    // keep its null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoFamousTeacherInfo> LumoFamousTeacherInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoFamousTeacherInfo>(dictionary);
}

// Each element becomes a record whatever it holds, so the result is as long as the list and keeps
// its positions.
std::vector<std::shared_ptr<LumoFamousTeacherInfo>> LumoFamousTeacherInfo::infosWithArray(const foundation::Json& list)
{
    std::vector<std::shared_ptr<LumoFamousTeacherInfo>> infos;
    if (!list.is_array())
        return infos;
    infos.reserve(list.size());
    for (const auto& entry : list)
        infos.push_back(initWithDictionary(entry));
    return infos;
}

foundation::Json LumoFamousTeacherInfo::dictionary() const
{
    foundation::Json out = foundation::Json::object();
    const auto putText = [&out](const char* key, const foundation::Text& value) {
        if (value.hasValue())
            out[key] = value.str();
    };
    const auto putNumber = [&out](const char* key, const foundation::Number& value) {
        if (value.hasValue())
            out[key] = value.toJson();
    };
    putNumber("id", id);
    putText("name", name);
    putText("position", position);
    putText("userhead", headUrlString);
    putText("description", desc);
    // The plain integers have no absent state, so they are written even when the key was missing
    // on reading, then as 0.
    out["state"] = state;
    putNumber("orgId", orgId);
    out["sex"] = sex;
    putText("specialSkill", specialSkill);
    putNumber("userId", userId);
    putNumber("createDate", createTimeString);
    out["seqNo"] = seqNumber;
    if (tagNames) {
        std::string label;
        // The comma goes before each piece but the first, so empty tags survive: "a", "" and "b"
        // join to "a,,b" again.
        for (std::size_t i = 0; i < tagNames->size(); ++i)
            label += (i ? "," : "") + (*tagNames)[i].str();
        out["label"] = label;
    }
    return out;
}
