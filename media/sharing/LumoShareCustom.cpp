/*
 * Shows a share sheet with two chat destinations and a cancel button, and sends the chosen object
 * as a web page message. shareWithShareObject stores the object in one process-wide state and puts
 * a tagged mask and panel on the window; shareBtnClick finds them again by tag, slides them away
 * and schedules the send. The send attaches a picture directly or fetches it from its address
 * first, and both paths end in deliver, which also removes the progress overlay. Results come back
 * through the response receiver and appear as toasts.
 */
#include "media/sharing/LumoShareCustom.h"

#include "ui/views/UIViewFrame.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/net/Client.h"

#include <array>

namespace {

constexpr double kShareButtonSide = 58;
constexpr double kShareButtonTop = 20;
constexpr double kCancelHeight = 40;
constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);

struct State {
    // Stays set after a send or a cancel, until the next sheet replaces it or clearShareObject
    // drops it.
    std::shared_ptr<LumoShareObject> object;
    outside::ShareScene scene = outside::ShareScene::Chat;
};

State& state()
{
    static State shared;
    return shared;
}

// The sheet's scale: the main screen's width over 375.
double scaleOfScreen() { return kit::Screen::main().size().width / 375; }

void shareToast(std::string_view text) { LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(text)); }

// Holds no state; it only leads from the share client's interface to the static handler.
class Receiver : public outside::ShareResponseReceiver {
public:
    void onResponse(const outside::ShareResponse& response) override { LumoShareCustom::alertWeChatShareTips(response); }
};

void addSceneButton(kit::View& panel, int index, double s)
{
    struct Choice {
        const char* image;
        const char* title;
    };
    static constexpr std::array<Choice, 2> kChoices{{{"wechat", "微信好友"}, {"wx_friends", "朋友圈"}}};
    const double width = kit::Screen::main().size().width;
    const double side = kShareButtonSide * s;
    // 27 pt (not scaled) between the two, centred.
    const double x = index == 0 ? (width - side) / 2 - 27 - 13.5 * s : (width - side) / 2 + side - 27 + 13.5 * s;

    auto button = std::make_shared<kit::Button>(kit::Rect{x, kShareButtonTop * s, side, side});
    button->setBackgroundColor(graphics::Color::white());
    button->setClipsToBounds(true);
    // A radius of half the side makes the square button a circle.
    button->layer().setCornerRadius(side / 2);
    // shareBtnClick tells the buttons apart by tag, so kTimelineButtonTag has to equal
    // kChatButtonTag + 1 for the second button to reach the timeline.
    button->setTag(LumoShareCustom::kChatButtonTag + index);
    button->setImage(LumoBundleImage::named(kChoices[static_cast<std::size_t>(index)].image));
    button->addAction(kit::ControlEvent::TouchUpInside, [](kit::Control& sender) { LumoShareCustom::shareBtnClick(sender); });
    panel.addSubview(button);

    // Sits 7 points under the button: at scale 1 the button ends at y = 20 + 58 = 78 and the title
    // takes 85 to 95.
    auto label = std::make_shared<kit::Label>(kit::Rect{x, kShareButtonTop * s + side + 7, side, 10});
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setFont(graphics::Font::system(10 * s));
    label->setTextColor(kTextColor);
    label->setText(LumoLocalizedString::localized(kChoices[static_cast<std::size_t>(index)].title));
    panel.addSubview(label);
}

// The thumbnail as JPEG within the chat service's limit. The common compression stops at
// quality 0.1 even when that is still too long, and the chat service refuses such a thumbnail
// (and with it the whole message), so a picture that does not fit is made smaller until it does.
foundation::Bytes thumbnailData(const graphics::Image& image)
{
    constexpr std::size_t limit = LumoShareCustom::kMaxThumbnailBytes;
    auto data = LumoCommonMethod::compressedImageDataWithImage(image, limit);
    auto smaller = image.resized(LumoCommonMethod::compressedImageSize(image.size()), 1);
    // Each pass cuts both sides to three quarters and so the pixel count to 9/16: a side of 200
    // becomes 150, then 112.5. The loop also ends once a side is down to 8 pixels, whatever the
    // data's length. When the first compression already fits, the loop does not run and its result
    // is returned.
    while (data.size() > limit && smaller.pixelWidth() > 8 && smaller.pixelHeight() > 8) {
        smaller = smaller.resized({smaller.size().width * 0.75, smaller.size().height * 0.75}, 1);
        data = smaller.jpegDataWithin(limit);
    }
    return data;
}

// Sends the message and takes the overlay away.
void deliver(outside::WebPageMessage message, outside::ShareScene scene, const std::shared_ptr<kit::ProgressHUD>& hud)
{
    outside::ShareClient::shared().sendWebPage(std::move(message), scene);
    // There is no overlay when the tap found no window to put it on.
    if (hud)
        hud->hide(true);
}

void send(const std::shared_ptr<LumoShareObject>& object, outside::ShareScene scene,
    const std::shared_ptr<kit::ProgressHUD>& hud)
{
    outside::WebPageMessage message;
    message.title = object->title;
    message.description = object->desc;
    message.webpageUrl = object->shareUrl;
    // An object without a picture or an address matches neither branch and goes out at once
    // without a thumbnail.
    if (const auto* picture = std::get_if<graphics::Image>(&object->image)) {
        message.thumbnail = *picture;
    } else if (const auto* address = std::get_if<std::string>(&object->image)) {
        // Fetched off the main thread with a time-out, so a slow or dead picture server neither
        // freezes the screen nor holds the share back for ever; without a picture the message
        // goes without a thumbnail.
        auto request = net::Request::get(*address);
        request.timeout = LumoShareCustom::kThumbnailTimeout;
        // The lambda owns a copy of the message, since this function returns before the answer
        // arrives; it is mutable so that the copy can be moved into deliver. Holding the overlay
        // here keeps it available for hiding until then.
        net::Client::shared().send(std::move(request), [message, scene, hud](const net::Response& response) mutable {
            if (response.ok()) {
                // A failed request or a body that is not a picture only skips the thumbnail;
                // deliver below runs in either case, so the overlay does not stay up.
                const auto image = graphics::Image::decode(response.body);
                if (!image.isNull())
                    message.thumbnailData = thumbnailData(image);
            }
            deliver(std::move(message), scene, hud);
        });
        // Without this return the message would go out twice, once right away without its
        // thumbnail.
        return;
    }
    deliver(std::move(message), scene, hud);
}

} // namespace

void LumoShareCustom::shareWithShareObject(const std::shared_ptr<LumoShareObject>& object)
{
    const auto& client = outside::ShareClient::shared();
    // A sheet whose sends cannot reach the chat application is not opened.
    if (!client.isInstalled() || !client.isApiSupported()) {
        shareToast("亲！你的微信未安装呢");
        return;
    }
    // Stored only after the check above, so a refused call leaves the earlier object in place.
    // Without a window the object is stored but no sheet appears.
    state().object = object;
    const auto window = kit::Application::shared().keyOrFirstWindow();
    if (!window)
        return;

    const double s = scaleOfScreen();
    const auto screen = kit::Screen::main().size();
    auto mask = std::make_shared<kit::View>(kit::Rect{0, 0, screen.width, screen.height});
    mask->setBackgroundColor(graphics::Color::white(0.15, 0.85));
    mask->setTag(kMaskTag);
    window->addSubview(mask);

    const double panelHeight = kPanelHeight * s;
    auto panel = std::make_shared<kit::View>(kit::Rect{0, screen.height - panelHeight, screen.width, panelHeight});
    panel->setBackgroundColor(graphics::Color::rgb(238, 238, 238));
    panel->setTag(kPanelTag);
    // The panel is a child of the mask, so fading the mask fades the whole sheet, and a search of
    // the window by tag finds both.
    mask->addSubview(panel);

    addSceneButton(*panel, 0, s);
    addSceneButton(*panel, 1, s);

    auto cancel = std::make_shared<kit::Button>(
        kit::Rect{0, panelHeight - kCancelHeight * s, screen.width, kCancelHeight * s});
    cancel->setTitle(LumoLocalizedString::localized("取消"));
    cancel->setTitleColor(kTextColor);
    cancel->setBackgroundColor(graphics::Color::white());
    cancel->setTag(kCancelButtonTag);
    cancel->addAction(kit::ControlEvent::TouchUpInside, [](kit::Control& sender) { shareBtnClick(sender); });
    panel->addSubview(cancel);

    // The panel was built at its resting place and is moved just below the screen before the
    // animation brings it up by its own height. A panel 160 high on a screen 667 high starts at y
    // = 667 and rests at 507.
    UIViewFrame::setY(*panel, screen.height);
    mask->setAlpha(0);
    kit::View::animate(kAnimationDuration, [panel, mask, panelHeight] {
        UIViewFrame::setY(*panel, UIViewFrame::y(*panel) - panelHeight);
        mask->setAlpha(1);
    });
}

void LumoShareCustom::shareBtnClick(kit::Control& sender)
{
    const auto window = kit::Application::shared().keyOrFirstWindow();
    if (window) {
        auto* maskView = window->viewWithTag(kMaskTag);
        auto* panelView = window->viewWithTag(kPanelTag);
        if (maskView && panelView) {
            // Owning pointers keep both views alive until the completion block has taken them off
            // the window.
            auto mask = maskView->shared_from_this();
            auto panel = panelView->shared_from_this();
            // Must be the same formula as at opening, so that the panel travels exactly its own
            // height and ends below the screen's edge.
            const double panelHeight = kPanelHeight * scaleOfScreen();
            kit::View::animate(
                kAnimationDuration,
                [mask, panel, panelHeight] {
                    UIViewFrame::setY(*panel, UIViewFrame::y(*panel) + panelHeight);
                    mask->setAlpha(0);
                },
                [mask, panel](bool) {
                    panel->removeFromSuperview();
                    mask->removeFromSuperview();
                });
        }
    }

    // A sender with an unknown tag falls back to the chat scene. Cancel resets the scene too,
    // because this runs before its return.
    state().scene = outside::ShareScene::Chat;
    if (sender.tag() == kTimelineButtonTag)
        state().scene = outside::ShareScene::Timeline;
    else if (sender.tag() == kChatButtonTag)
        state().scene = outside::ShareScene::Chat;
    // Comes after the closing animation has been started, so cancel closes the sheet like the
    // other buttons and merely skips the send.
    if (sender.tag() == kCancelButtonTag)
        return;

    const auto object = state().object;
    // Reached when clearShareObject ran while the sheet was open, or when a null object was passed
    // in.
    if (!object) {
        shareToast("无效的分享数据");
        return;
    }
    std::shared_ptr<kit::ProgressHUD> hud;
    if (window) {
        hud = kit::ProgressHUD::showAddedTo(*window, true);
        hud->setLabelText(LumoLocalizedString::localized("分享中"));
        hud->setRemoveFromSuperViewOnHide(true);
    }
    // Scene and object pointer are copied now, so another sheet opened during the delay cannot
    // redirect this send. The object itself is shared, so changes to its fields before the send
    // still count.
    const auto scene = state().scene;
    foundation::DispatchQueue::main().asyncAfter(kSendDelay, [object, scene, hud] { send(object, scene, hud); });
}

void LumoShareCustom::alertWeChatShareTips(const outside::ShareResponse& response)
{
    switch (response.errCode) {
    case 0: shareToast("分享成功"); break;
    case -1: shareToast("分享类型错误"); break;
    case -2: shareToast("分享取消"); break;
    case -3: shareToast("分享失败"); break;
    case -5: shareToast("微信不支持"); break;
    // Codes not listed above, -4 among them, show no toast.
    default: break;
    }
}

std::shared_ptr<outside::ShareResponseReceiver> LumoShareCustom::responseReceiver()
{
    // Made on the first call and kept for the life of the process, so every caller gets the same
    // receiver.
    static const auto receiver = std::make_shared<Receiver>();
    return receiver;
}

std::shared_ptr<LumoShareObject> LumoShareCustom::shareObject() { return state().object; }

outside::ShareScene LumoShareCustom::scene() { return state().scene; }

// Drops only this reference: a send that is already scheduled holds its own and still goes out.
void LumoShareCustom::clearShareObject() { state().object.reset(); }
