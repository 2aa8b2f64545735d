// The answers of the QR sign-in and of the sign-in history as the client reads them: the two
// sign-in answers (whatever their content type) and each element of a history page into a row
// record, its cell and the history's parse step.
//
// Holds: a sign-in succeeds only with a true `flag`, and a failure always has a message to show;
// the new rule reads only JSON dictionaries of the accepted content types. A history row holds no
// JSON null, has a lateness text exactly when it was signed after its end, and its cell is as high
// as its lines plus 45 with the state label centred; the history keeps a page only from an answer
// with a true `flag`.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "training/qr/LumoManageClassSignHistoryCell.h"
#include "training/qr/LumoManageClassSignHistoryInfo.h"
#include "training/qr/LumoManageClassSignHistoryViewController.h"
#include "training/qr/LumoQRCodeHomeSignInViewController.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

void readSignIn(const std::uint8_t* data, std::size_t size)
{
    for (const char* type : {"application/json", "text/html", "text/plain"}) {
        net::Response response;
        response.status = 200;
        response.headers.set("Content-Type", type);
        response.body.assign(reinterpret_cast<const char*>(data), size);
        const auto json = foundation::parseJson(response.body);
        const bool flag = !json.is_discarded() && foundation::JsonReader(json)["flag"].boolValue();

        const auto old = LumoQRCodeHomeSignInViewController::readOldRuleAnswer(response);
        FUZZ_CHECK(old.success == flag);
        FUZZ_CHECK(old.success || !old.message.empty());

        const auto fresh = LumoQRCodeHomeSignInViewController::readNewRuleAnswer(response);
        const bool readable = std::string_view(type) != "text/plain" && json.is_object();
        FUZZ_CHECK(fresh.success == (readable && flag));
        FUZZ_CHECK(fresh.success || !fresh.message.empty());
        FUZZ_CHECK(fresh.answer.is_object());
        FUZZ_CHECK(readable || fresh.answer.contains("error"));
    }
}

void readRow(const foundation::Json& element)
{
    const auto info = LumoManageClassSignHistoryInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*info));
    const foundation::JsonReader row(element);
    const bool late = row["signTime"].longLongValue() > row["endTime"].longLongValue();
    FUZZ_CHECK(info->lateTimeString.empty() != late);
    const auto cell = LumoManageClassSignHistoryCell::initWithSignHistoryInfo(info);
    const double lines = cell->titleLabel()->frame().height() + cell->startLabel()->frame().height()
        + cell->signValueLabel()->frame().height();
    FUZZ_CHECK(std::abs(cell->height() - (45 + lines)) < 1e-6);
    const kit::Rect state = cell->stateLabel()->frame();
    FUZZ_CHECK(std::abs(state.y() + state.height() / 2 - cell->height() / 2) < 1e-6);
    FUZZ_CHECK((cell->lateLabel() != nullptr) == (info->isSigned && late));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readSignIn(data, size);
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const foundation::Json& result = foundation::JsonReader(*accepted)["result"].arrayValue();
    for (const auto& element : result)
        readRow(element);
    const auto history = LumoManageClassSignHistoryViewController::initWithClassId(1, 1);
    history->parseResultWithJson(*accepted, false);
    const bool valid = foundation::JsonReader(*accepted)["flag"].boolValue();
    FUZZ_CHECK(history->signHistoryInfos().size() == (valid ? result.size() : 0));
    return 0;
}
