#pragma once

// The level-game home bound to one game: loaded from the game's own detail address
// (game/<gameId>/getGameDetail) and listening for the re-entry and next-level notifications
// sent with "NotificationObjectMoreAdvanture". Everything else is the home's.
#include "adventure/home/LumoAdvantureViewController.h"

#include "platform/foundation/values/Value.h"

#include <memory>

class LumoAdvantureDetailsViewController : public LumoAdvantureViewController {
public:
    LUMO_OBJECT_WITH_BASE(
        LumoAdvantureDetailsViewController, "LumoAdvantureDetailsViewController", LumoAdvantureViewController)

    static std::shared_ptr<LumoAdvantureDetailsViewController> initWithAdvantureId(const foundation::Value& advantureId);

    // The game shown.
    foundation::Value advantureId;

    void viewDidLoad() override;

protected:
    LumoSharedRequest::Transfer requestAdvanture(
        LumoSharedRequest::Success success, LumoSharedRequest::Failure failure) override;
};
