// Start-up of the circle base, for every program that links the circles: the anonymous names of
// the common operations are kept in the nickname table from the first call on, and the
// post-type pop-up is made by name for the mediator.
#include "foundations/circles/LumoNickName.h"
#include "foundations/circles/LumoPostSubjectView.h"

#include "app/common/LumoScreenMakers.h"
#include "app/common/LumoShellHooks.h"

namespace {

const bool lumoNickNameIndexInstalled = (LumoShellHooks::setNickNameIndexProvider(
                                             [](const foundation::Number& key, long long proposedIndex) {
                                                 return LumoNickName::getNickNameInfo(key, proposedIndex);
                                             }),
    true);

// The pop-up of the size with the configurations; the mediator's delegate is taken when it is
// the pop-up's kind of delegate.
std::shared_ptr<kit::View> makePostSubjectView(const LumoScreenMakers::ViewArguments& arguments)
{
    auto view = LumoPostSubjectView::initWithSize(arguments.size, arguments.configs, arguments.subViews);
    view->setDelegate(std::dynamic_pointer_cast<LumoPostSubjectViewDelegate>(arguments.delegate.lock()));
    return view;
}

const bool lumoPostSubjectViewMakerInstalled =
    (LumoScreenMakers::setViewMaker("LumoPostSubjectView", makePostSubjectView), true);

} // namespace
