// Workbench report answers as the network core reads them: the report form and the received
// report into the report records, their readers, the check before sending, the read-only and
// time-out marks and the editable form of the editing screen.
//
// Holds: the report maps again from its own export unchanged; the check passes only for a form
// with a report-to person; after the read-only mark every field reads read-only and after the
// time-out mark the form is past its end or keeps the end it had; the editable form ends in the
// future, starts with a required, editable "标题" row holding the title, has as many containers as
// the report (one when it had none) and leaves the report's first container as it was.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "workbench/LumoDetailsJSONModel.h"

#include "platform/foundation/values/JsonModel.h"

#include <cstddef>
#include <cstdint>

namespace {

using foundation::Json;
using foundation::JsonModel;

void readReport(LumoDetailsJSONModel& report)
{
    const Json written = JsonModel::toJson(report);
    const auto again = report.untouchedCopy();
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(JsonModel::toJson(*again) == written);
    (void)report.getFlag();
    if (!report.result)
        return;
    auto& details = *report.result;
    if (details.formExtendInfoVo) {
        (void)details.formExtendInfoVo->getSendTime();
        (void)details.formExtendInfoVo->isLiked();
    }
    const auto& form = details.formDefinitionVo;
    if (!form) {
        FUZZ_CHECK(!details.checkOnModelProperty());
        FUZZ_CHECK(!details.toMixTaskJSONModel());
        return;
    }
    const std::size_t count = form->containers ? form->containers->size() : 0;
    const auto first = count ? (*form->containers)[0] : nullptr;
    const auto editable = details.toMixTaskJSONModel();
    FUZZ_CHECK(editable && editable->result && editable->result->containers);
    FUZZ_CHECK(editable->result->containers->size() == (count ? count : 1));
    const auto& title = editable->result->containers->front();
    FUZZ_CHECK(title && title->field && title->field->getRequired() && !title->field->getReadonly());
    FUZZ_CHECK(title->field->defaultValue.str() == form->taskItemObjName.str());
    FUZZ_CHECK(!editable->result->isTaskTimeOut());
    FUZZ_CHECK(!count || (*form->containers)[0] == first);

    if (details.checkOnModelProperty())
        FUZZ_CHECK(form->feedbackUsers && !form->feedbackUsers->empty());
    const bool hadEnd = form->endTime.hasValue();
    const double end = form->endTime.doubleValue();
    details.setTimeOut();
    if (hadEnd)
        FUZZ_CHECK(form->endTime.doubleValue() == end);
    else
        FUZZ_CHECK(form->isTaskTimeOut());
    details.setReadOnly();
    if (form->containers)
        for (const auto& container : *form->containers)
            if (container && container->field)
                FUZZ_CHECK(container->field->getReadonly());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    if (const auto report = LumoDetailsJSONModel::fromAnswer(*accepted))
        readReport(*report);
    return 0;
}
