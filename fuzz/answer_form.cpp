// Form and feedback task answers as the network core reads them: the form envelope into its
// records, every field's readers, the validation, and the form written back as the request
// bodies (the form itself, its containers and persons); the feedback item into its records, its
// readers and its preparation for a submission. The workbench's report answer carries the same
// form under `formDefinitionVo`.
//
// Holds: a record written back holds no key that the answer did not hold at that place, and
// mapping what was written gives it back unchanged; the validation answers no exactly when some
// container is incomplete, fills the keys of the containers up to that one and leaves the ones
// after it as they were; the picker's list has one entry per item; a person goes to a person
// record and back unchanged; the feedback's image addresses are never empty and hold no comma,
// joined as the feedback screen sends them they read back the same, and after the preparation
// every text field of the item and the feedback holds a value. A photo upload's answer, copied
// as the form screens copy it, gives an address only when its `result` is a non-empty text.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "foundations/form/LumoMixTaskJSONModel.h"
#include "foundations/form/LumoMixTaskViewController.h"
#include "foundations/form/MixTaskResultJSONModel.h"
#include "task/FeedbackTaskItemUserVoJSONModel.h"
#include "task/FeedbackTaskResultJSONModel.h"
#include "task/LumoFeedbackTaskJSONModel.h"
#include "task/LumoFeedbackTaskViewController.h"

#include "app/helpers/NSStringJson.h"
#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/values/JsonModel.h"

#include <optional>
#include <string>

namespace {

using foundation::Json;
using foundation::JsonModel;

// Every key of `written` is a key of `read`, at every level of records; plain values (texts,
// numbers, lists of texts) are not looked into.
bool keysWithin(const Json& written, const Json& read, int depth = 0)
{
    if (!written.is_object() && !written.is_array())
        return true;
    if (written.type() != read.type())
        return false;
    if (written.is_array()) {
        if (written.size() != read.size())
            return false;
        for (std::size_t k = 0; k < written.size(); ++k)
            if (!keysWithin(written[k], read[k], depth + 1))
                return false;
        return true;
    }
    for (const auto& [key, value] : written.items()) {
        if (!read.contains(key))
            return false;
        if (depth < 8 && !keysWithin(value, read.at(key), depth + 1))
            return false;
    }
    return true;
}

// Written, mapped again and written again, a record reads the same.
template <typename Record>
void checkRoundTrip(const Record& record)
{
    const Json written = JsonModel::toJson(record);
    const auto again = JsonModel::fromJson<Record>(written);
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(fuzzsupport::sameValue(foundation::Value::fromJson(JsonModel::toJson(*again)),
        foundation::Value::fromJson(written)));
}

void readField(const LumoMixTaskJSONModel& envelope, const MixTaskContainersJSONModel& container)
{
    const bool complete = envelope.checkOnRequiredCompletionFor(container);
    const auto& field = container.field;
    if (!field) {
        FUZZ_CHECK(complete);
        return;
    }
    (void)field->getDisplayType();
    (void)field->getReadonly();
    (void)field->getSearchable();
    if (!field->getRequired())
        FUZZ_CHECK(complete);
    const bool content = field->isDefaultValue();
    FUZZ_CHECK(!content || !field->defaultValue.empty());
    if (const auto line = field->getItemString())
        FUZZ_CHECK(!field->selectedItems.empty());
    else
        FUZZ_CHECK(field->selectedItems.empty());
    if (const auto sources = field->getSelectItemDataSources()) {
        FUZZ_CHECK(sources->is_array() && sources->size() == field->items.size());
        for (const auto& entry : *sources)
            FUZZ_CHECK(entry.is_object() && entry.size() == 1 && entry.begin().value().is_boolean());
    } else {
        FUZZ_CHECK(field->items.empty());
    }
}

// The index of the first incomplete container, or none.
std::optional<std::size_t> firstIncomplete(const LumoMixTaskJSONModel& envelope)
{
    if (!envelope.result || !envelope.result->containers)
        return std::nullopt;
    const auto& containers = *envelope.result->containers;
    for (std::size_t k = 0; k < containers.size(); ++k)
        if (containers[k] && !envelope.checkOnRequiredCompletionFor(*containers[k]))
            return k;
    return std::nullopt;
}

void readForm(LumoMixTaskJSONModel& envelope, const Json& answer)
{
    checkRoundTrip(envelope);
    FUZZ_CHECK(keysWithin(JsonModel::toJson(envelope), answer));
    (void)envelope.getFlag();
    (void)envelope.isHasFeedbackUsers();
    if (!envelope.result) {
        FUZZ_CHECK(envelope.checkOnModelProperty());
        return;
    }
    auto& form = *envelope.result;
    (void)form.getObjType();
    (void)form.isTaskTimeOut();

    const auto copy = form.copyWithZone();
    FUZZ_CHECK(JsonModel::toJson(*copy) == JsonModel::toJson(form));

    const Json users = form.usersToDictionarys();
    FUZZ_CHECK(users.size() == (form.feedbackUsers ? form.feedbackUsers->size() : 0));
    if (form.feedbackUsers)
        for (const auto& user : *form.feedbackUsers) {
            if (!user)
                continue;
            const auto back = foundation::objectCast<MixTaskFeedbackUsersJSONModel>(user->toInfo()->toUsersJSONModel());
            FUZZ_CHECK(back != nullptr);
            FUZZ_CHECK(JsonModel::toJson(*back) == JsonModel::toJson(*user));
        }

    const Json before = form.containersToDictionarys();
    FUZZ_CHECK(before.size() == (form.containers ? form.containers->size() : 0));
    if (form.containers)
        for (const auto& container : *form.containers)
            if (container)
                readField(envelope, *container);

    // The validation, then the form as each request body sends it.
    const auto stop = firstIncomplete(envelope);
    FUZZ_CHECK(envelope.checkOnModelProperty() == !stop.has_value());
    const Json after = form.containersToDictionarys();
    FUZZ_CHECK(after.size() == before.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
        const auto& container = form.containers->at(k);
        if (stop && k > *stop) {
            FUZZ_CHECK(after[k] == before[k]);
            continue;
        }
        if (!container)
            continue;
        FUZZ_CHECK(container->fieldType.hasValue());
        if (container->field && container->field->params)
            FUZZ_CHECK(container->field->params->maxsize.hasValue() && container->field->params->pwidth.hasValue());
        // Only the empty texts are new.
        for (const auto& [key, value] : before[k].items())
            if (key != "field")
                FUZZ_CHECK(after[k].at(key) == value);
    }
    FUZZ_CHECK(form.usersToDictionarys() == users);
    checkRoundTrip(envelope);
}

void readFeedback(LumoFeedbackTaskJSONModel& envelope, const Json& answer)
{
    checkRoundTrip(envelope);
    FUZZ_CHECK(keysWithin(JsonModel::toJson(envelope), answer));
    (void)envelope.getFlag();
    envelope.checkOnModelProperty();
    if (!envelope.result)
        return;
    auto& item = *envelope.result;
    (void)item.getObjType();
    (void)item.isCompulsory();
    (void)item.getReleaseState();
    (void)item.getTaskState();
    for (const foundation::Object* record :
        {static_cast<const foundation::Object*>(&item), static_cast<const foundation::Object*>(item.taskItemUserVo.get())}) {
        if (!record)
            continue;
        for (const auto& property : record->objectClass().properties())
            if (property.typeName() == "NSString")
                FUZZ_CHECK(!property.isNothing(*record));
    }
    if (const auto& user = item.taskItemUserVo) {
        (void)user->getCompleteState();
        (void)user->isCompleted();
        if (const auto urls = user->getImageUrls()) {
            for (const auto& url : *urls)
                FUZZ_CHECK(!url.empty() && url.find(',') == std::string::npos);
            FeedbackTaskItemUserVoJSONModel joined;
            joined.imageUrlSet = LumoFeedbackTaskViewController::checkOnUrls(*urls);
            FUZZ_CHECK(joined.getImageUrls().value_or(std::vector<std::string>()) == *urls);
        } else {
            FUZZ_CHECK(user->imageUrlSet.empty());
        }
    }
    checkRoundTrip(envelope);
}

// A photo upload's answer as the form screens read it: a deep copy, then the address.
void readUpload(const Json& answer)
{
    const auto copy = NSStringJson::resolveToJsonObject(answer);
    if (!copy)
        return;
    FUZZ_CHECK(*copy == answer);
    if (const auto address = LumoFeedbackTaskViewController::uploadedAddress(*copy))
        FUZZ_CHECK(!address->empty() && copy->at("result") == *address);
    else
        FUZZ_CHECK(!copy->is_object() || !copy->contains("result") || !copy->at("result").is_string()
            || copy->at("result").get<std::string>().empty());
}

// The same answer as the form screen reads it per photo field: an address only from a non-empty
// text `result`, which is the address.
void readFormUpload(const Json& answer)
{
    const auto address = LumoMixTaskViewController::uploadedAddress(answer);
    const bool text = answer.is_object() && answer.contains("result") && answer.at("result").is_string();
    FUZZ_CHECK(address.has_value() == (text && !answer.at("result").get<std::string>().empty()));
    if (address)
        FUZZ_CHECK(answer.at("result") == *address);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    if (const auto form = JsonModel::fromJson<LumoMixTaskJSONModel>(*accepted))
        readForm(*form, *accepted);
    if (const auto feedback = JsonModel::fromJson<LumoFeedbackTaskJSONModel>(*accepted))
        readFeedback(*feedback, *accepted);
    readUpload(*accepted);
    readFormUpload(*accepted);
    // A workbench report: the form under `formDefinitionVo` of the result.
    const foundation::JsonReader report = foundation::JsonReader(*accepted)["result"]["formDefinitionVo"];
    if (report.isDictionary()) {
        const Json envelope = {{"result", report.json()}};
        if (const auto form = JsonModel::fromJson<LumoMixTaskJSONModel>(envelope))
            readForm(*form, envelope);
    }
    return 0;
}
