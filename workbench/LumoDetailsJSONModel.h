#pragma once

// A workbench report as the service answers it for a report that was sent or received: the
// answer envelope (LumoDetailsJSONModel), the report (DetailsJSONModel: the form engine's form
// plus who sent it) and the sender's part (ExtendInfoVoJSONModel). JSON keys equal the field
// names; every field is optional and an absent one is never written back, so the dictionary
// export of a record maps into an equal, independent record. All three are registered by their
// class names.
//
// The report also holds what the report screens do to its form: the check before sending
// (required fields and at least one report-to person), marking every field read-only, marking
// the form as past its end, and the editable task form that the editing screen shows.
#include "foundations/form/LumoMixTaskFormWrapper.h"
#include "foundations/form/LumoMixTaskJSONModel.h"
#include "foundations/form/MixTaskResultJSONModel.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>

class ExtendInfoVoJSONModel : public foundation::Object {
    LUMO_OBJECT(ExtendInfoVoJSONModel)
public:
    foundation::Number userId;
    foundation::Text realName;
    foundation::Text nickName;
    foundation::Text avatarUrl;
    // Milliseconds since 1970.
    foundation::Number sendTime;
    // The report-to persons' names as one text.
    foundation::Text feedBackUsers;
    foundation::Number favour;
    foundation::Number hasAppraised;
    foundation::Number sex;

    ExtendInfoVoJSONModel();

    // sendTime written "MM/dd HH:mm" in the device's time zone; empty without one.
    std::string getSendTime() const;
    // The present user has praised the report.
    bool isLiked() const { return hasAppraised.boolValue(); }
};
BOOST_DESCRIBE_STRUCT(ExtendInfoVoJSONModel, (foundation::Object),
    (userId, realName, nickName, avatarUrl, sendTime, feedBackUsers, favour, hasAppraised, sex))

class DetailsJSONModel : public foundation::Object {
    LUMO_OBJECT(DetailsJSONModel)
public:
    std::shared_ptr<ExtendInfoVoJSONModel> formExtendInfoVo;
    std::shared_ptr<MixTaskResultJSONModel> formDefinitionVo;

    DetailsJSONModel();

    // The check before sending: an absent form `id` or `name` becomes the empty text; each
    // container's absent `fieldType` (and its field's absent parameter sizes) becomes the empty
    // text and its required test runs, the first failure answering NO; then YES only when the
    // form goes to at least one person. NO without a form.
    bool checkOnModelProperty();
    // The required test of one field: a required choice or photo field needs an entry in
    // `selectedItems`, a required text field text besides spaces and line breaks; every other
    // field, a field that is not required and a container without a field pass.
    static bool checkOnRequiredCompletionFor(const MixTaskContainersJSONModel& container);
    // Sets `readonly` of every field ("1" read-only, "0" editable).
    void setReadOnly(const std::string& readonly);
    void setReadOnly() { setReadOnly("1"); }
    // A form without `endTime` gets one a day before now, so it counts as past its end.
    void setTimeOut();
    // The editable task form of the report: a copy of the form ending a day from now whose
    // first container is replaced by a required, editable title row holding `taskItemObjName`
    // (inserted when there is no container). The copy has its own list of containers, so this
    // report keeps its first container. Null without a form.
    std::shared_ptr<LumoMixTaskJSONModel> toMixTaskJSONModel() const;
};
BOOST_DESCRIBE_STRUCT(DetailsJSONModel, (foundation::Object), (formExtendInfoVo, formDefinitionVo))

class LumoDetailsJSONModel : public foundation::Object, public LumoMixTaskFormWrapper {
    LUMO_OBJECT(LumoDetailsJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    std::shared_ptr<DetailsJSONModel> result;

    LumoDetailsJSONModel();

    // Null when the answer is not a dictionary or a value does not fit its field.
    static std::shared_ptr<LumoDetailsJSONModel> fromAnswer(const foundation::Json& answer);
    // An independent record: the dictionary export mapped again.
    std::shared_ptr<LumoDetailsJSONModel> untouchedCopy() const;
    // A new envelope with the same four values; both hold the same report.
    std::shared_ptr<LumoDetailsJSONModel> copyWithZone() const { return std::make_shared<LumoDetailsJSONModel>(*this); }

    bool getFlag() const { return flag.boolValue(); }

    // LumoMixTaskFormWrapper: the report's form, and the report's check.
    std::shared_ptr<MixTaskResultJSONModel> formDefinitionVo() const override;
    bool checkOnModelProperty() override { return result && result->checkOnModelProperty(); }
};
BOOST_DESCRIBE_STRUCT(LumoDetailsJSONModel, (foundation::Object), (flag, code, msg, result))
