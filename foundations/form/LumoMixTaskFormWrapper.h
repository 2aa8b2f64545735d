#pragma once

// A form held in a model of another kind than the task form's envelope: the field workbench
// keeps its reports' forms inside its own reply record. The form screen edits such a form through
// this interface: the form definition it wraps and the wrapper's own check before a submission.
// The record that implements it is also a foundation::Object, so the screen can tell it apart
// from the task form's envelope when a load is adopted. Main thread only.
#include <memory>

class MixTaskResultJSONModel;

class LumoMixTaskFormWrapper {
public:
    virtual ~LumoMixTaskFormWrapper() = default;

    // The wrapped form, or null when the wrapper holds none.
    virtual std::shared_ptr<MixTaskResultJSONModel> formDefinitionVo() const = 0;
    // Whether the form may be submitted: its required fields are complete and whatever else the
    // wrapper asks for (the workbench: at least one report-to person).
    virtual bool checkOnModelProperty() = 0;
};
