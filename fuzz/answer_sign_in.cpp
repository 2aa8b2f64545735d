// Sign-in answers as the network core reads them. Each reader below takes the accepted answer;
// further sign-in answers join as readers of their own in the list at the end.
//
// The beacon sign-in list: the answer into its sign-ins, each shown as a row of the sign-in list.
// Holds: never more sign-ins than the answer's `result` has elements, none missing; every row
// shows exactly one of the three state titles in its colour, the state following the sign-in's
// times; the list panel has one item per sign-in and its box unticked.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "training/beacon/LumoBeaconCommonMethod.h"
#include "training/beacon/LumoIBeaconCustomAlertView.h"
#include "training/beacon/LumoIBeaconCustomCell.h"
#include "training/beacon/SignDefineVo.h"

#include "ui/views/LumoKitStyle.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

void readBeaconSignInList(const foundation::Json& answer)
{
    const auto defines = LumoBeaconCommonMethod::signDefinesOfAnswer(answer);
    const auto& result = foundation::JsonReader(answer)["result"].arrayValue();
    FUZZ_CHECK(defines.size() <= result.size());
    for (const auto& define : defines) {
        FUZZ_CHECK(define != nullptr);
        LumoIBeaconCustomCell cell;
        cell.setDefineVo(define);
        const auto title = cell.button()->currentTitle();
        const auto color = cell.button()->currentTitleColor();
        switch (LumoIBeaconCustomCell::stateOf(*define)) {
        case LumoIBeaconCustomCell::State::Ended:
            FUZZ_CHECK(title == LumoIBeaconCustomCell::kEndedTitle && color == LumoIBeaconCustomCell::kEndedColor);
            break;
        case LumoIBeaconCustomCell::State::Running:
            FUZZ_CHECK(title == LumoIBeaconCustomCell::kRunningTitle && color == LumoKitStyle::themeColor());
            FUZZ_CHECK(define->endTime.hasValue());
            break;
        case LumoIBeaconCustomCell::State::NotStarted:
            FUZZ_CHECK(title == LumoIBeaconCustomCell::kNotStartedTitle
                && color == LumoIBeaconCustomCell::kNotStartedColor);
            FUZZ_CHECK(define->endTime.hasValue());
            break;
        }
        FUZZ_CHECK(cell.addressLabel()->text() == define->name.str());
    }
    const auto alert = LumoIBeaconCustomAlertView::initWithDatas(defines, "FDA50693-A4E2-4FB1-AFCF-C6EB07647825");
    FUZZ_CHECK(alert->collectionView()->numberOfItems(0) == static_cast<long>(defines.size()));
    FUZZ_CHECK(!alert->isSelectedNoPrompt());
}

// The readers of sign-in answers; the QR sign-in and the sign-in history join here.
using Reader = void (*)(const foundation::Json& answer);
constexpr Reader kReaders[] = {
    &readBeaconSignInList,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (accepted)
        for (const Reader reader : kReaders)
            reader(*accepted);
    fuzzsupport::settle();
    return 0;
}
