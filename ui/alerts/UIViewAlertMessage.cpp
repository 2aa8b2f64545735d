/*
 * Builds a one-button system alert, shows it at once and returns it; the form without a title
 * fills in a localized one and calls the other.
 */
#include "ui/alerts/UIViewAlertMessage.h"

#include "app/helpers/LumoLocalizedString.h"

#include <string>

std::shared_ptr<kit::AlertController> UIViewAlertMessage::alertMessage(std::string_view message)
{
    return alertMessage(message, LumoLocalizedString::localized("提示"));
}

std::shared_ptr<kit::AlertController> UIViewAlertMessage::alertMessage(std::string_view message, std::string_view title)
{
    auto alert = kit::AlertController::alert(
        std::string(title), std::string(message), LumoLocalizedString::localized("知道了"));
    alert->show();
    return alert;
}
