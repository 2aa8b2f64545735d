#pragma once

// The share sheet and the sending of a share to the chat service, for the whole system.
//
// shareWithShareObject opens a sheet at the bottom of the key window (two round buttons, "微信好友"
// for a chat and "朋友圈" for the timeline, and "取消"), sliding up over 0.35 s, and keeps the
// object until the next sheet replaces it. A button tap closes the sheet and, unless it was
// "取消", shows "分享中" and sends the kept object 0.5 s later: a web-page message with its title,
// description and address, and a thumbnail. A thumbnail address is fetched off the main thread
// with a time-out; the message goes when the answer is in, with the picture as JPEG of at most
// 30720 bytes (longer side at most 640, smaller when the quality alone cannot get there), or
// without a thumbnail when the fetch or the decoding fails.
// The chat service's result codes come back through alertWeChatShareTips.
//
// Class operations only; main thread only.
#include "media/sharing/LumoShareObject.h"

#include "platform/kit/Control.h"
#include "platform/outside/ShareClient.h"

#include <cstddef>
#include <memory>

class LumoShareCustom {
public:
    // View tags of the sheet; the sheet finds its views on the window by them.
    static constexpr int kMaskTag = 440;
    static constexpr int kPanelTag = 441;
    static constexpr int kChatButtonTag = 331;
    static constexpr int kTimelineButtonTag = 332;
    static constexpr int kCancelButtonTag = 339;
    static constexpr double kPanelHeight = 160;
    static constexpr double kAnimationDuration = 0.35;
    static constexpr double kSendDelay = 0.5;
    // The largest thumbnail the chat service takes, in bytes.
    static constexpr std::size_t kMaxThumbnailBytes = 30720;
    // Seconds without progress before the thumbnail fetch gives up.
    static constexpr double kThumbnailTimeout = 10;

    static void shareWithShareObject(const std::shared_ptr<LumoShareObject>& object);
    // The action of the sheet's buttons.
    static void shareBtnClick(kit::Control& sender);
    // Shows the text for a result code: 0, -1, -2, -3 and -5 have one, others show nothing.
    static void alertWeChatShareTips(const outside::ShareResponse& response);
    // A receiver for the chat client's hand-back that passes every response to alertWeChatShareTips.
    static std::shared_ptr<outside::ShareResponseReceiver> responseReceiver();

    // The object of the last sheet, or null.
    static std::shared_ptr<LumoShareObject> shareObject();
    // The scene of the last button tap.
    static outside::ShareScene scene();
    // Forgets the kept object (sign-out, tests).
    static void clearShareObject();

private:
    LumoShareCustom() = delete;
};
