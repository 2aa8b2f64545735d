/*
 * Sets up the page shared by the profile editors and takes an editor off its navigation stack.
 */
#include "foundations/personal/ProfileEditorLayout.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

std::shared_ptr<kit::View> ProfileEditorLayout::preparePage(kit::ViewController& screen)
{
    const kit::Size size = kit::Screen::main().size();
    auto& view = *screen.view();
    // Keeps the origin and replaces only the size: a screen 667 high gives 667 - 64 = 603.
    view.setFrame({view.frame().origin, {size.width, size.height - kBarsHeight}});
    view.setBackgroundColor(kPageColor);
    auto panel = std::make_shared<kit::View>(kit::Rect{0, kPanelTop, size.width, kRowHeight});
    panel->setBackgroundColor(graphics::Color::white());
    view.addSubview(panel);
    return panel;
}

void ProfileEditorLayout::pop(kit::ViewController& screen)
{
    if (auto* navigation = screen.navigationController())
        navigation->popViewController(true);
}
