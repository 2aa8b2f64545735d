#pragma once

// Makes the case screens known by name: the class registry and the screen makers of
// "LumoCirclesMoreCasesViewController" ({"viewType", "groupId"}) and
// "LumoCirclesCasesDetailViewController" ({"caseId", "caseNo", "isShowHistoryCase"}). Done at
// start-up; registerScreens may be called again (tests forget the makers between cases).
class LumoCirclesCasesStartup {
public:
    static bool registerScreens();
};
