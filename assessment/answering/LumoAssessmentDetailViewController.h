#pragma once

// The answering screen of an assessment: one question at a time, one option each.
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Value.h"

class LumoAssessmentDetailViewController : public RefreshTableViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoAssessmentDetailViewController, "LumoAssessmentDetailViewController",
        RefreshTableViewController)

    // The assessment: travels to the result screen and into the submission's `examResultId`.
    foundation::Value pageId;
    // The assessment's paper, started when the screen loads.
    foundation::Value examId;

    LumoAssessmentDetailViewController() = default;
};
