/*
 * Runs the base class's setup first, then writes the localized heading over the title it was
 * given.
 */
#include "foundations/form/LumoMixTaskDescriptionCell.h"

#include "app/helpers/LumoLocalizedString.h"

void LumoMixTaskDescriptionCell::initWithTaskDescriptionType(long type, const std::string& content)
{
    LumoBaseTaskDescriptionCell::initWithTaskDescriptionType(type, content);
    titleLabel_->setText(LumoLocalizedString::localized(kFeedbackHeading));
}
