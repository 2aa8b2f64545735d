#pragma once

// The report screens that the workbench pages and lists open: the sending screen of a report type,
// the send-task screen of an item without a delivery, a sent item's details (the list as its
// delegate) and a received item's details. The report screens' code fills the makers at
// start-up; until then each maker is empty and nothing opens. Main thread only.
#include "platform/foundation/values/Json.h"

#include <functional>
#include <memory>
#include <string>

namespace kit {
class ViewController;
} // namespace kit

class LumoWorkbenchTaskItems;

// What a sent item's details tell the list that opened them.
class LumoWorkbenchReportDetailsViewControllerDelegate {
public:
    virtual ~LumoWorkbenchReportDetailsViewControllerDelegate() = default;
    // The item was recalled.
    virtual void withdrawalTaskItem(const std::shared_ptr<LumoWorkbenchTaskItems>& item) = 0;
    // The item was deleted.
    virtual void deleteTaskItem(const std::shared_ptr<LumoWorkbenchTaskItems>& item) = 0;
};

class LumoWorkbenchReportScreens {
public:
    using Screen = std::shared_ptr<kit::ViewController>;
    using Item = std::shared_ptr<LumoWorkbenchTaskItems>;
    // The sending screen titled "发<title>" for a workbench type; sendReportSuccess runs with the
    // save answer after a successful send.
    using SendReportMaker = std::function<Screen(
        const std::string& title, long long type, std::function<void(const foundation::Json& answer)> sendReportSuccess)>;
    // The send-task screen of an item, titled with the title itself.
    using SendTaskMaker = std::function<Screen(const std::string& title, const Item& item)>;
    // A sent item's details, telling the delegate of a recall or a delete.
    using SentDetailsMaker = std::function<Screen(
        long long workbenchType, const Item& item, std::weak_ptr<LumoWorkbenchReportDetailsViewControllerDelegate> delegate)>;
    // A received item's details.
    using ReceivedDetailsMaker = std::function<Screen(long long workbenchType, const Item& item)>;

    struct Makers {
        SendReportMaker sendReport;
        SendTaskMaker sendTask;
        SentDetailsMaker sentDetails;
        ReceivedDetailsMaker receivedDetails;
    };

    // Replaces the makers (empty ones open nothing).
    static void setMakers(Makers makers);
    static const Makers& makers();
};
