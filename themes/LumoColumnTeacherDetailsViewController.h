#pragma once

// The column moderator's page: the famous teacher's detail page of an id, with four pages in
// their moderator form (introduction, courses, columns and messages).
#include "themes/LumoFamousTeacherDetailsViewController.h"

class LumoColumnTeacherDetailsViewController : public LumoFamousTeacherDetailsViewController {
    LUMO_OBJECT_WITH_BASE(LumoColumnTeacherDetailsViewController, "LumoColumnTeacherDetailsViewController",
        LumoFamousTeacherDetailsViewController)
public:
    using LumoFamousTeacherDetailsViewController::LumoFamousTeacherDetailsViewController;
    static std::shared_ptr<LumoColumnTeacherDetailsViewController> initWithTeacherId(foundation::Number teacherId);

    void viewDidLoad() override;
};
