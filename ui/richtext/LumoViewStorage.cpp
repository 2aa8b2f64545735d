/*
 * Keeps an owned view in step with its text run: the owner is recorded first, drawing then frames
 * and attaches the view, and a run left out detaches it.
 */
#include "ui/richtext/LumoViewStorage.h"

#include "platform/kit/View.h"

LumoViewStorage::~LumoViewStorage()
{
    if (view_)
        view_->removeFromSuperview();
}

void LumoViewStorage::setView(std::shared_ptr<kit::View> view)
{
    view_ = std::move(view);
    // Only the first view sets the size: after one of 40 by 20, a later 60 by 30 leaves it.
    if (view_ && size() == graphics::Size{})
        setSize(view_->frame().size);
}

kit::View* LumoViewStorage::superView() const
{
    return superView_.lock().get();
}

void LumoViewStorage::setOwnerView(kit::View* owner)
{
    if (view_ && view_->superview() && view_->superview() != owner)
        view_->removeFromSuperview();
    superView_ = owner ? owner->weak_from_this() : std::weak_ptr<kit::View>();
}

void LumoViewStorage::didNotDrawRun()
{
    if (view_)
        view_->removeFromSuperview();
}

void LumoViewStorage::drawStorageWithRect(const graphics::Rect& rect)
{
    std::shared_ptr<kit::View> owner = superView_.lock();
    if (!view_ || !owner)
        return;
    double height = owner->bounds().height();
    // In an owner 100 high, a rect at y 20 with height 30 gets its top at 100 - 20 - 30 = 50.
    view_->setFrame({rect.x(), height - rect.y() - rect.height(), rect.width(), rect.height()});
    if (view_->superview() != owner.get())
        owner->addSubview(view_);
}
