/*
 * Paints the placeholder screen white after the base class has loaded.
 */
#include "app/config/LumoEmptyViewController.h"

#include "platform/kit/View.h"

void LumoEmptyViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
}
