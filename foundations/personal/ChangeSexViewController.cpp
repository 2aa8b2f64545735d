/*
 * Offers the two genders as a fixed table on top of the refreshing list base. The base's data
 * query is answered locally with an empty object, since the rows come from constants. cellForRow
 * marks the row whose label equals sex_, and didSelectRow either pops at once or passes the other
 * label to save, which sends it and closes the screen after a confirmed answer.
 */
#include "foundations/personal/ChangeSexViewController.h"

#include "foundations/personal/PersonalInfo.h"
#include "foundations/personal/ProfileEditorLayout.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/session/LoginResultInfo.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

namespace {
const bool changeSexViewControllerRegistered = (foundation::registerClasses<ChangeSexViewController>(), true);
}

std::shared_ptr<ChangeSexViewController> ChangeSexViewController::initWithSex(const foundation::Text& sex)
{
    auto screen = std::make_shared<ChangeSexViewController>();
    // Compared later as plain text with the two labels. Any other value, an empty one included,
    // leaves both rows unchecked, and a tap on either row then sends a request.
    screen->sex_ = sex.str();
    return screen;
}

void ChangeSexViewController::viewDidLoad()
{
    // The base goes first because the lines below work on the table it provides.
    RefreshTableViewController::viewDidLoad();
    const auto& table = tableView();
    UIViewFrame::setHeight(*table, kit::Screen::main().size().height - ProfileEditorLayout::kBarsHeight);
    table->setBackgroundColor(ProfileEditorLayout::kPageColor);
    table->setTableFooterView(std::make_shared<kit::View>());
}

void ChangeSexViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Passes isLoadMore on unchanged, so the base receives the answer for the same kind of load it
    // asked for.
    successResultWithJson(foundation::Json::object(), isLoadMore);
}

long ChangeSexViewController::numberOfSections(kit::TableView&) { return 1; }

long ChangeSexViewController::numberOfRows(kit::TableView&, long) { return 2; }

// Builds a new cell on each call instead of reusing one, so no old label or checkmark can remain
// in it. maleLabel_ and femaleLabel_ therefore point to the labels built last, and are null until
// their row has been asked for.
std::shared_ptr<kit::TableViewCell> ChangeSexViewController::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, std::string());
    const std::string title = indexPath.row == 0 ? kMale : kFemale;
    auto label = UILabelResize::initResizeLabelWithText(
        title, kit::Screen::main().size().width, graphics::Font::system(16), false);
    label->setTextColor(ProfileEditorLayout::kTextColor);
    // The anchor {0, 0.5} stands for the middle of the label's left edge, which lands at y = 44 /
    // 2 = 22, the middle of the row, whatever the label's height.
    UIViewFrame::setPosition(*label, {ProfileEditorLayout::kMargin, kRowHeight / 2}, {0, 0.5});
    cell->contentView()->addSubview(label);
    if (title == sex_)
        cell->setAccessoryType(kit::TableViewCellAccessoryType::Checkmark);
    (indexPath.row == 0 ? maleLabel_ : femaleLabel_) = label;
    return cell;
}

std::optional<double> ChangeSexViewController::heightForRow(kit::TableView&, const kit::IndexPath&) { return kRowHeight; }

std::optional<double> ChangeSexViewController::heightForHeader(kit::TableView&, long) { return kHeaderHeight; }

// Uses the same constant as heightForHeader, so the blank view matches the 12 points reserved for
// it.
std::shared_ptr<kit::View> ChangeSexViewController::viewForHeader(kit::TableView&, long)
{
    return std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, kHeaderHeight});
}

void ChangeSexViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Deselected before anything else, so the row does not stay highlighted if the request fails
    // and the screen remains open.
    table.deselectRow(indexPath, true);
    // Must map rows to labels just as cellForRow does, or a tap would save a different label from
    // the one shown.
    const std::string gender = indexPath.row == 0 ? kMale : kFemale;
    if (gender == sex_) {
        ProfileEditorLayout::pop(*this);
        return;
    }
    save(gender);
}

void ChangeSexViewController::save(const std::string& gender)
{
    std::weak_ptr<ChangeSexViewController> weak =
        std::dynamic_pointer_cast<ChangeSexViewController>(shared_from_this());
    LumoSharedRequestForPersonal::SavePersonalInfoWithUserId(
        LoginResultInfo::sharedLoginResult()->userId, foundation::Value(gender),
        [weak, gender](const foundation::Json& answer) {
            if (!answer.is_object() || !answer.contains("flag"))
                return;
            // Happens before the weak pointer is checked, so a confirmed change reaches the
            // profile even after the screen has been closed.
            PersonalInfo::sharedPersonal()->gender = gender;
            if (auto screen = weak.lock())
                ProfileEditorLayout::pop(*screen);
        },
        [](const net::Error&, bool) {});
}
