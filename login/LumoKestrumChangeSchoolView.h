#pragma once

// The province picker: a dimmed overlay over the whole key window with a white panel listing
// the 34 provinces. Choosing a row calls didSelectRow with the province's full name and its
// index path, then the picker fades out; a tap on the dimmed area fades it out without a choice.
// Fading in and out takes 0.5 s on the clock; at the end of the fade-out the picker leaves the
// window, which released it unless someone else holds it. The animations hold the picker weakly.
#include "platform/kit/View.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/lists/TableView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class ImageView;
class Window;
} // namespace kit

class LumoKestrumChangeSchoolView : public kit::View, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    using DidSelectRow = std::function<void(const std::string& province, const kit::IndexPath& indexPath)>;

    static constexpr double duration = 0.5;
    static constexpr double delay = 0;
    static constexpr double kPanelHeight = 363;
    static constexpr double kPanelWidthRatio = 0.83;
    static constexpr double kHeaderHeight = 35;
    static constexpr double kRowHeight = 41;
    static constexpr double kDimmedAlpha = 0.5;
    static constexpr const char* kCellIdentifier = "LumoKestrumIdentifier";

    // Built on the key window of the moment; not yet shown.
    static std::shared_ptr<LumoKestrumChangeSchoolView> create(const kit::Rect& frame = {});

    // Shows the picker on its window and reloads the list; answers the picker.
    std::shared_ptr<LumoKestrumChangeSchoolView> showChangeSchoolView();

    // The key window when the picker was built (the `window` of the picker).
    std::shared_ptr<kit::Window> pickerWindow() const { return window_.lock(); }
    const std::shared_ptr<kit::View>& alpView() const { return alpView_; }
    const std::shared_ptr<kit::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::ImageView>& backgroundImage() const { return backgroundImage_; }
    const std::vector<std::string>& provinces() const { return provinces_; }
    bool isDisplay() const { return isDisplay_; }
    void setDidSelectRow(DidSelectRow callback) { didSelectRow_ = std::move(callback); }

    // Fades out without a choice.
    void selectMask();

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    explicit LumoKestrumChangeSchoolView(const kit::Rect& frame);

private:
    void initDataSource();
    void setup();
    void destroyView();
    void createTableView();
    void addHeaderView();
    void showAlert();
    void alertViewAnimation();
    void fadeIn();
    void fadeOut();

    std::weak_ptr<kit::Window> window_;
    std::shared_ptr<kit::View> alpView_;
    std::shared_ptr<kit::View> backgroundView_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::ImageView> backgroundImage_;
    std::vector<std::string> provinces_;
    bool isDisplay_ = false;
    DidSelectRow didSelectRow_;
};
