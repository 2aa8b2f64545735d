#pragma once

// The signature editor: a one-line field with the current signature and "保存". A save is
// checked only when tapped: an empty text or one of 16 UTF-16 units or more gives a toast and no
// request; an unchanged text pops without one; otherwise the signature alone is sent. The shared
// profile record takes the text only after an answer carrying `flag`, and then the editor pops;
// any other answer or a failure keeps the editor with the typed text.
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/text/TextField.h"

#include <memory>
#include <string>

class ChangeRemarkViewController : public kit::ViewController,
                                   public foundation::Object,
                                   public LumoBarButtonItemDelegate {
    LUMO_OBJECT(ChangeRemarkViewController)
public:
    // The first length refused.
    static constexpr std::size_t kRefusedLength = 16;
    static constexpr unsigned long kSaveType = 16;
    static constexpr const char* kTooLongMessage = "签名字数不能超过15个";
    static constexpr const char* kEmptyMessage = "输入内容为空！";

    ChangeRemarkViewController() = default;
    static std::shared_ptr<ChangeRemarkViewController> initWithRemark(const foundation::Text& remark);

    const std::string& remark() const { return remark_; }
    const std::shared_ptr<kit::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<kit::TextField>& contentTextField() const { return contentTextField_; }

    void viewDidLoad() override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

private:
    void save();

    std::string remark_;
    std::shared_ptr<kit::View> backgroundView_;
    std::shared_ptr<kit::TextField> contentTextField_;
};
