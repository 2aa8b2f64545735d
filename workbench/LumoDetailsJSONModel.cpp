/*
 * Maps a report answer into records and prepares the form inside it for checking, locking,
 * expiring or editing. The envelope hands its form and its check on to the report in result, and
 * the report works on the form it points to. The check, setReadOnly and setTimeOut change that
 * form in place, whereas toMixTaskJSONModel works on a copy. Each of these copes with a missing
 * form.
 */
#include "workbench/LumoDetailsJSONModel.h"

#include "ui/data/NSDateTimestamp.h"
#include "ui/data/NSObjectRuntime.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonModel.h"

#include <cmath>

namespace {

// Made by name (from JSON and by the screens) before any code of this file ran.
const bool lumoDetailsJSONModelRegistered
    = (foundation::registerClasses<ExtendInfoVoJSONModel, DetailsJSONModel, LumoDetailsJSONModel>(), true);

// 24 * 60 * 60 * 1000, in the same unit as the form's endTime.
constexpr double kDayMilliseconds = 86400000;

// Whole milliseconds since 1970. The small addition is there for rounding: a product that lands at
// 1234.9999 instead of 1235 would otherwise be floored to 1234.
double presentMilliseconds() { return std::floor(foundation::Clock::now() * 1000.0 + 1e-3); }

} // namespace

ExtendInfoVoJSONModel::ExtendInfoVoJSONModel() { (void)lumoDetailsJSONModelRegistered; }

std::string ExtendInfoVoJSONModel::getSendTime() const
{
    // An absent time has to leave here, or the formatter would be given a number that stands for
    // no moment.
    if (sendTime.isNothing())
        return {};
    return NSDateTimestamp::stringMMddHHmmFromDateByTimestamp(sendTime.doubleValue());
}

DetailsJSONModel::DetailsJSONModel() { (void)lumoDetailsJSONModelRegistered; }

// Fills gaps and tests in the same pass, so the form may be changed even when the answer is false.
bool DetailsJSONModel::checkOnModelProperty()
{
    if (!formDefinitionVo)
        return false;
    auto& form = *formDefinitionVo;
    // A request built from the form always carries an id and a name.
    if (form.id.isNothing())
        form.id = "";
    if (form.name.isNothing())
        form.name = "";
    if (form.containers) {
        const foundation::Value empty{std::string()};
        for (const auto& container : *form.containers) {
            if (!container)
                continue;
            if (container->fieldType.isNothing())
                container->fieldType = "";
            // Only the parameter record's own fields, found by name.
            if (container->field && container->field->params)
                NSObjectRuntime::checkObjectPropertyWithInfo(
                    *container->field->params, foundation::classOf<MixTaskParamsJSONModel>(), empty);
            // Leaving at the first failure means that the containers after it have not had their
            // absent texts filled in yet.
            if (!checkOnRequiredCompletionFor(*container))
                return false;
        }
    }
    return form.feedbackUsers && !form.feedbackUsers->empty();
}

bool DetailsJSONModel::checkOnRequiredCompletionFor(const MixTaskContainersJSONModel& container)
{
    const auto& field = container.field;
    // Optional fields pass before their type is looked at, so the cases below concern required
    // fields only.
    if (!field || !field->getRequired())
        return true;
    switch (field->getDisplayType()) {
    case MixTaskFieldJSONModel::kTypeSingleChoice:
    case MixTaskFieldJSONModel::kTypeMultipleChoice:
    case MixTaskFieldJSONModel::kTypePhotos:
        return !field->selectedItems.empty();
    case MixTaskFieldJSONModel::kTypeText:
    case MixTaskFieldJSONModel::kTypeMultilineText:
        return field->isDefaultValue();
    default:
        return true;
    }
}

void DetailsJSONModel::setReadOnly(const std::string& readonly)
{
    if (!formDefinitionVo || !formDefinitionVo->containers)
        return;
    // The fields are reached through shared pointers, so whoever else holds the same field objects
    // sees the new value too.
    for (const auto& container : *formDefinitionVo->containers)
        if (container && container->field)
            container->field->readonly = readonly;
}

void DetailsJSONModel::setTimeOut()
{
    // An endTime that is already there stays as it is, even one in the future.
    if (formDefinitionVo && formDefinitionVo->endTime.isNothing())
        formDefinitionVo->endTime = presentMilliseconds() - kDayMilliseconds;
}

std::shared_ptr<LumoMixTaskJSONModel> DetailsJSONModel::toMixTaskJSONModel() const
{
    if (!formDefinitionVo)
        return nullptr;
    auto answer = std::make_shared<LumoMixTaskJSONModel>();
    answer->flag = 1;
    answer->code = 0;
    answer->msg = "";
    // The copy's own list: the report keeps its first container.
    answer->result = formDefinitionVo->copySelfByZone();
    auto& form = *answer->result;
    // Overwrites whatever end the copied form had, so a report past its end can be edited for
    // another 24 hours.
    form.endTime = presentMilliseconds() + kDayMilliseconds;
    auto title = MixTaskContainersJSONModel::initWithTitle(form.taskItemObjName.str(), 1, 0);
    // The list itself may be absent; it must exist before the calls below look into it.
    if (!form.containers)
        form.containers.emplace();
    // front() is undefined on an empty list, hence the two branches. The other branch swaps the
    // pointer in the copy's list and leaves the old container object unedited, since the report
    // still points to it.
    if (form.containers->empty())
        form.containers->push_back(std::move(title));
    else
        form.containers->front() = std::move(title);
    return answer;
}

LumoDetailsJSONModel::LumoDetailsJSONModel() { (void)lumoDetailsJSONModelRegistered; }

std::shared_ptr<LumoDetailsJSONModel> LumoDetailsJSONModel::fromAnswer(const foundation::Json& answer)
{
    return foundation::JsonModel::fromJson<LumoDetailsJSONModel>(answer);
}

std::shared_ptr<LumoDetailsJSONModel> LumoDetailsJSONModel::untouchedCopy() const
{
    // Going through JSON builds new nested records, whereas copyWithZone shares the report with
    // the original.
    return foundation::JsonModel::fromJson<LumoDetailsJSONModel>(foundation::JsonModel::toJson(*this));
}

std::shared_ptr<MixTaskResultJSONModel> LumoDetailsJSONModel::formDefinitionVo() const
{
    return result ? result->formDefinitionVo : nullptr;
}
