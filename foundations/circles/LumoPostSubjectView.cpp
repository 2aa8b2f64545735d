/*
 * Builds a full-screen chooser and routes each choice through a fade-out to whoever listens.
 * initWithSize makes the view and then calls build, which places the buttons and wires their taps.
 * A choice travels through delegate_; once signal_didSelectButton has been asked for, that is the
 * DelegateProxy, which serves both the former delegate and the signal. Closing goes through close
 * and ends in didSelectClose, which a choice does not call. LumoPostSubjectViewShow joins these
 * pieces for callers that use blocks.
 */
#include "foundations/circles/LumoPostSubjectView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <numbers>
#include <utility>

using foundation::Json;
using foundation::JsonReader;

// Stands in for the delegate once the signal is asked for: each choice goes to the delegate it
// replaced (when that one answers) and then to the subject.
class LumoPostSubjectView::DelegateProxy : public LumoPostSubjectViewDelegate {
public:
    // The proxy keeps the default answersPostSubjectView, which is true, so with it installed a
    // tap is carried through even when no other delegate stands behind it.
    void postSubjectView(LumoPostSubjectView& view, kit::Button& withButton) override
    {
        if (const auto former = target.lock(); former && former->answersPostSubjectView())
            former->postSubjectView(view, withButton);
        // The Selection shares ownership of the view and the button, so a subscriber reached later
        // still finds them alive after the pop-up has left its superview.
        subject->sendNext({std::static_pointer_cast<LumoPostSubjectView>(view.shared_from_this()),
            std::static_pointer_cast<kit::Button>(withButton.shared_from_this())});
    }

    // Weak, since the view owns the proxy: a strong pointer to a delegate that itself holds the
    // view would form a cycle.
    std::weak_ptr<LumoPostSubjectViewDelegate> target;
    const std::shared_ptr<foundation::Subject<Selection>> subject = foundation::Subject<Selection>::create();
};

namespace {

Json defaultPostTypeConfigs()
{
    return Json::array({
        {{"name", LumoLocalizedString::localized("话题")}, {"imageName", "circle_icon_topic"}},
        {{"name", LumoLocalizedString::localized("投票")}, {"imageName", "circle_icon_vote"}},
    });
}

} // namespace

std::shared_ptr<LumoPostSubjectView> LumoPostSubjectView::initWithSize(
    kit::Size size, const Json& buttonConfigs, const std::vector<std::shared_ptr<kit::View>>& /*withSubView*/)
{
    auto view = std::make_shared<LumoPostSubjectView>(kit::Rect{{0, 0}, size});
    const JsonReader configs(buttonConfigs);
    // Only a non-empty array is taken; an empty list, or an object even with entries, gives the
    // two defaults.
    view->buttonConfigs_ = configs.count() > 0 && configs.isArray() ? buttonConfigs : defaultPostTypeConfigs();
    // build uses shared_from_this, which needs a shared_ptr that already owns the view, so it
    // cannot run in the constructor. Until it has run, closeButton_ is null.
    view->build();
    return view;
}

LumoPostSubjectView::LumoPostSubjectView(const kit::Rect& frame) : kit::View(frame) {}

void LumoPostSubjectView::build()
{
    setBackgroundColor(graphics::Color::white().withAlpha(kBackgroundAlpha));
    // Lengths follow the screen's width, drawn for a 375-point screen.
    const double width = kit::Screen::main().size().width;
    // The width comes from the screen but the height from the view, so the view is expected to be
    // as wide as the screen.
    const double height = bounds().height();
    const double unit = width / 375;
    const double side = 60 * unit;
    const auto count = buttonConfigs_.size();
    const auto self = std::static_pointer_cast<LumoPostSubjectView>(shared_from_this());

    for (std::size_t i = 0; i < count; ++i) {
        const JsonReader entry(buttonConfigs_[i]);
        double x = 0;
        double y = height / 2 - 78 * unit;
        if (count <= 2) {
            // At width 375 the buttons start at 97.5 and 217.5, each 60 wide, which leaves a gap
            // of 60 centred on the middle.
            x = i % 2 == 0 ? width / 2 - 90 * unit : width / 2 + 30 * unit;
        } else {
            const auto column = static_cast<double>(i % 3);
            const auto row = static_cast<double>(i / 3);
            // At width 375 the three columns start at 42, 157.5 and 273; the last ends at 333,
            // again 42 from the edge.
            x = kEdge + column * (width - side - 2 * kEdge) / 2;
            // Rows are 140 apart at width 375. Four entries lift the grid by 1 * 144, so its two
            // rows start 222 and 82 above the middle.
            y += row * (2 * side + kLabelHeight) - static_cast<double>(count % 3) * (side + 84);
        }
        auto button = std::make_shared<kit::Button>(kit::Rect{x, y, side, side});
        button->setBackgroundImage(LumoBundleImage::named(entry["imageName"].stringValue()), kit::ControlStates::Normal);
        button->setTag(static_cast<int>(i + 1));
        button->addTarget(self, &LumoPostSubjectView::didSelectButton, kit::ControlEvent::TouchUpInside);
        addSubview(button);

        auto label = std::make_shared<kit::Label>(kit::Rect{x, y + side + 28 * unit, side, kLabelHeight});
        label->setText(entry["name"].stringValue());
        label->setTextColor(kLabelColor);
        label->setTextAlignment(kit::TextAlignment::Center);
        addSubview(label);
    }

    // In a 375 x 667 view this gives x = 294 and y = 549; only the right margin scales with the
    // width.
    closeButton_ = std::make_shared<kit::Button>(kit::Rect{width - 28 * unit - kCloseButtonSide,
        height - kCloseButtonBottom - kCloseButtonSide, kCloseButtonSide, kCloseButtonSide});
    closeButton_->setImage(LumoBundleImage::named("circle_icon_post2"), kit::ControlStates::Normal);
    closeButton_->addTarget(self, &LumoPostSubjectView::closeButtonTapped, kit::ControlEvent::TouchUpInside);
    addSubview(closeButton_);
}

void LumoPostSubjectView::close()
{
    auto self = std::static_pointer_cast<LumoPostSubjectView>(shared_from_this());
    // The completion owns the view, so didSelectClose can still be read after the removal. The
    // animation's flag is ignored: an interrupted fade also removes the view and reports true.
    faceOutAnimationByCompletion([self](bool) {
        self->removeFromSuperview();
        if (self->didSelectClose)
            self->didSelectClose(true);
    });
}

void LumoPostSubjectView::faceInAnimationByCompletion(std::function<void(bool)> completion)
{
    // build left the veil at 0.9, so it is cleared before the animation to give it a start. Only
    // the background fades; the buttons show from the beginning.
    setBackgroundColor(graphics::Color::white().withAlpha(0));
    kit::View::animate(
        kDuration / 2, [this] { setBackgroundColor(graphics::Color::white().withAlpha(kBackgroundAlpha)); },
        [completion = std::move(completion)](bool finished) {
            if (completion)
                completion(finished);
        });
}

void LumoPostSubjectView::faceOutAnimationByCompletion(std::function<void(bool)> completion)
{
    kit::View::animate(
        kDuration,
        [this] {
            // Neither the alpha nor the rotation is set back afterwards, so a pop-up serves one
            // showing.
            setAlpha(0);
            closeButton_->setTransform(kit::Transform::rotation(std::numbers::pi / 4));
        },
        [completion = std::move(completion)](bool finished) {
            if (completion)
                completion(finished);
        });
}

std::shared_ptr<LumoPostSubjectViewDelegate> LumoPostSubjectView::signal_delegateProxy()
{
    if (!delegateProxy_)
        delegateProxy_ = std::make_shared<DelegateProxy>();
    return delegateProxy_;
}

foundation::Signal<LumoPostSubjectView::Selection> LumoPostSubjectView::signal_didSelectButton()
{
    signal_delegateProxy();
    // A second request must not run this again: the proxy would become its own target and forward
    // to itself without end. delegate_ is weak, so delegateProxy_ is what keeps the proxy alive. A
    // later setDelegate takes the proxy out, and the signal stays silent until it is asked for
    // again.
    if (delegate_.lock() != delegateProxy_) {
        delegateProxy_->target = delegate_;
        delegate_ = delegateProxy_;
    }
    return delegateProxy_->subject->signal();
}

void LumoPostSubjectView::touchesBegan(const kit::Touches& /*touches*/)
{
    close();
}

void LumoPostSubjectView::didSelectButton(kit::Control& control)
{
    const auto delegate = delegate_.lock();
    // Checked before the fade, so that a tap nobody answers leaves the pop-up on screen.
    if (!delegate || !delegate->answersPostSubjectView())
        return;
    auto self = std::static_pointer_cast<LumoPostSubjectView>(shared_from_this());
    auto button = std::static_pointer_cast<kit::Button>(control.shared_from_this());
    faceOutAnimationByCompletion([self, button](bool) {
        // The delegate is held weakly and may have gone during the half second of fading, so it is
        // looked up again; the pop-up is removed either way.
        if (const auto chosen = self->delegate_.lock(); chosen && chosen->answersPostSubjectView())
            chosen->postSubjectView(*self, *button);
        self->removeFromSuperview();
    });
}

void LumoPostSubjectView::didMoveToWindow()
{
    // The light veil reaches up under the status bar: dark marks while it is in a window, the
    // style from before once it leaves.
    auto& application = kit::Application::shared();
    if (window()) {
        // Recorded only on the first entry: on a move straight to another window the current style
        // is already the pop-up's own and must not replace the saved one.
        if (!styleBefore_)
            styleBefore_ = application.statusBarStyle();
        application.setStatusBarStyle(kit::StatusBarStyle::Default);
    } else if (styleBefore_) {
        // The exchange empties styleBefore_ as it restores, so the next entry records the style
        // afresh.
        application.setStatusBarStyle(*std::exchange(styleBefore_, std::nullopt));
    }
}

void LumoPostSubjectView::closeButtonTapped(kit::Control& /*button*/)
{
    close();
}

std::shared_ptr<LumoPostSubjectView> LumoPostSubjectViewShow::showPostSubjectInView(
    const std::shared_ptr<kit::View>& view, const Json& buttonConfigs,
    std::function<void(const LumoPostSubjectView::Selection&)> didSelectButtonBlock, std::function<void(bool)> completed,
    std::function<void(bool)> closed)
{
    auto postView = LumoPostSubjectView::initWithSize(kit::Screen::main().size(), buttonConfigs, {view});
    // Without a key window the pop-up is still made and returned, but it has no superview.
    if (const auto window = kit::Application::shared().keyWindow())
        window->addSubview(postView);
    postView->faceInAnimationByCompletion(std::move(completed));
    // The subscription lives with the pop-up's proxy; a choice already queued still arrives.
    postView->signal_didSelectButton().deliverOnMain().subscribe(
        [block = std::move(didSelectButtonBlock)](const LumoPostSubjectView::Selection& selection) {
            if (block)
                block(selection);
        });
    postView->didSelectClose = std::move(closed);
    return postView;
}
