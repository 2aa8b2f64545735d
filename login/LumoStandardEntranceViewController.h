#pragma once

// The standard edition's entrance: "登录" opens the enterprise ID screen (which goes straight on
// with a stored code), "试用" presents the trial screen.
#include "login/LumoBaseEntranceViewController.h"

class LumoStandardEntranceViewController : public LumoBaseEntranceViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoStandardEntranceViewController, "LumoStandardEntranceViewController", LumoBaseEntranceViewController)
public:
    void isLogOut(bool flag) override;
    void getFirstPage() override;
};

// The Kestrum edition's entrance: "登录" opens the Kestrum login tabs, "试用" loads the Kestrum
// first page and then presents the trial screen.
class LumoKestrumEntranceViewController : public LumoBaseEntranceViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoKestrumEntranceViewController, "LumoKestrumEntranceViewController", LumoBaseEntranceViewController)
public:
    static constexpr const char* kKestrumCode = "lumokx";

    void isLogOut(bool flag) override;
    void getFirstPage() override;
};
