/*
 * Builds a localized one-button notice, tags it before it shows so that it can be recognised by
 * kAlertTag, and returns it.
 */
#include "ui/alerts/UIViewControllerAlert.h"

#include "app/helpers/LumoLocalizedString.h"

#include <string>

std::shared_ptr<kit::AlertController> UIViewControllerAlert::showAlertWithMessage(std::string_view message)
{
    auto alert = kit::AlertController::alert(
        LumoLocalizedString::localized("温馨提示"), std::string(message), LumoLocalizedString::localized("确定"));
    alert->setTag(kAlertTag);
    alert->show();
    return alert;
}
