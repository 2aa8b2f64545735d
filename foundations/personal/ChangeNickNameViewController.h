#pragma once

// The nickname editor, and in its second mode the read-only department view.
//
// Nickname mode: a growing text view with the current nickname and "保存". A save is checked
// only when tapped: more than 30 UTF-16 units or an empty text gives a toast and no request; an
// unchanged text pops without one; otherwise the nickname alone is sent. The shared profile
// record takes the text only after an answer carrying `flag`, and then the editor pops; any
// other answer or a failure keeps the editor with the typed text (the network core shows its
// own message).
//
// Department mode: titled "部门", the whole path wrapped over as many lines as it needs; no
// entry, no save, no request.
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/text/TextView.h"

#include <memory>
#include <string>

class ChangeNickNameViewController : public kit::ViewController,
                                     public foundation::Object,
                                     public LumoBarButtonItemDelegate,
                                     public kit::TextViewDelegate {
    LUMO_OBJECT(ChangeNickNameViewController)
public:
    static constexpr std::size_t kMaxLength = 30;
    static constexpr unsigned long kSaveType = 15;
    static constexpr const char* kTooLongMessage = "昵称字数不能超过30个";
    static constexpr const char* kEmptyMessage = "输入内容为空！";

    ChangeNickNameViewController() = default;
    // The nickname editor for the current nickname.
    static std::shared_ptr<ChangeNickNameViewController> initWithNickName(const foundation::Text& nickName);
    // The department view of a path whose levels are separated by "/" (absent: empty).
    static std::shared_ptr<ChangeNickNameViewController> initWithContent(const foundation::Text& content);

    const std::string& nickName() const { return nickName_; }
    bool isDepartment() const { return isDepartment_; }
    const std::shared_ptr<kit::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<kit::TextView>& contentTextField() const { return contentTextField_; }
    const std::shared_ptr<kit::Label>& departmentLabel() const { return departmentLabel_; }
    kit::Rect originalFrame() const { return originalFrame_; }

    void viewDidLoad() override;
    void textViewDidChange(kit::TextView& textView) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

private:
    void buildDepartmentView();
    void buildEditor();
    void save();

    std::string nickName_;
    bool isDepartment_ = false;
    std::shared_ptr<kit::View> backgroundView_;
    std::shared_ptr<kit::TextView> contentTextField_;
    std::shared_ptr<kit::Label> departmentLabel_;
    kit::Rect originalFrame_;
};
