/*
 * Reads meaning out of a form field whose values are kept as the service's texts. The type and the
 * switches go through an integer conversion, and the choice lists go through entryText, so that a
 * number and its decimal text count as the same choice.
 */
#include "foundations/form/MixTaskFieldJSONModel.h"

#include "platform/foundation/text/Conversions.h"

namespace {

// Made by name before any code of this file ran.
const bool mixTaskFieldJSONModelRegistered = (foundation::registerClasses<MixTaskFieldJSONModel>(), true);

// Any integer but 0 is on, so "2" counts as on just like "1".
bool mixTaskFieldSwitchIsOn(const foundation::Text& value) { return foundation::integerValueOf(value.str()) != 0; }

} // namespace

MixTaskFieldJSONModel::MixTaskFieldJSONModel() { (void)mixTaskFieldJSONModelRegistered; }

unsigned long MixTaskFieldJSONModel::getDisplayType() const
{
    const long long value = foundation::integerValueOf(type.str());
    // A negative value is caught before the cast, which would turn -1 into a huge unsigned type.
    return value > 0 ? static_cast<unsigned long>(value) : 0;
}

bool MixTaskFieldJSONModel::getRequired() const { return mixTaskFieldSwitchIsOn(required); }

bool MixTaskFieldJSONModel::getReadonly() const { return mixTaskFieldSwitchIsOn(readonly); }

bool MixTaskFieldJSONModel::getSearchable() const { return mixTaskFieldSwitchIsOn(searchable); }

void MixTaskFieldJSONModel::setTheReadonly() { readonly = "1"; }

// The test runs over bytes, which is enough for UTF-8: no byte of a multi-byte character equals a
// space or a line feed. So " \n" gives no, and " a" gives yes.
bool MixTaskFieldJSONModel::isDefaultValue() const
{
    // Only the space and the line feed are blank here; every other character is content.
    for (const char c : defaultValue.str())
        if (c != ' ' && c != '\n')
            return true;
    return false;
}

std::string MixTaskFieldJSONModel::entryText(const foundation::Json& entry)
{
    if (entry.is_string())
        return entry.get_ref<const std::string&>();
    if (entry.is_number())
        return foundation::Number::fromJson(entry).stringValue();
    return {};
}

std::optional<std::string> MixTaskFieldJSONModel::getItemString() const
{
    // Also guards the front() below, which needs at least one entry.
    if (selectedItems.empty())
        return std::nullopt;
    const auto& entries = selectedItems.json();
    std::string line = entryText(entries.front());
    // The first entry is looked at again: alone, it equals the line and is left out.
    for (const auto& entry : entries) {
        const std::string text = entryText(entry);
        // With "a" and "b" chosen, the line starts as "a", skips "a" on the first pass and ends as
        // "a,b".
        if (!text.empty() && text != line)
            line.append(",").append(text);
    }
    return line;
}

std::optional<foundation::Json> MixTaskFieldJSONModel::getSelectItemDataSources() const
{
    if (items.empty())
        return std::nullopt;
    auto sources = foundation::Json::array();
    for (const auto& item : items.json()) {
        const std::string text = entryText(item);
        // Only texts and numbers can match. A null entry reads as an empty text and would
        // otherwise mark an empty choice as chosen.
        bool chosen = false;
        for (const auto& selected : selectedItems.json())
            if ((selected.is_string() || selected.is_number()) && entryText(selected) == text) {
                chosen = true;
                break;
            }
        // With items "A" and "B" and "B" selected, the list is {"A": false}, {"B": true}; one
        // object per item keeps the order and any repeated texts.
        sources.push_back(foundation::Json::object({{text, chosen}}));
    }
    return sources;
}
