// The envelope of a service answer read on its own, without a transfer: what is accepted,
// refused or unreadable for GET and POST answers.
#include "api/LumoAnswerEnvelope.h"

#include "platform/net/Request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Envelope = LumoAnswerEnvelope;
using foundation::Json;

// Builds the answer by hand with status 200, so the cases differ only in body and content type.
// Passing std::nullopt is not the same as passing nothing: it leaves the header out, while the
// default gives the JSON type. The rows without an answer use the first, the row with an empty
// JSON body the second.
net::Response answer(std::string body, std::optional<std::string> contentType = "application/json")
{
    net::Response response;
    response.status = 200;
    response.body = std::move(body);
    if (contentType)
        response.headers.set("Content-Type", *contentType);
    return response;
}

TEST(LumoAnswerEnvelope, ReadsEveryOutcome)
{
    struct Case {
        const char* name;
        net::Response response;
        Envelope::Method method;
        Envelope::Outcome outcome;
        // Rows that stop after the outcome rely on these two defaults: the last three expect
        // Accepted with error code 0 and a null answer.
        int errorCode = 0;
        Json answer = nullptr;
    };
    // Some rows work in pairs. The same image/png body is accepted for GET and unreadable for
    // POST, so the content type counts for POST alone. The bare 7 is valid JSON, yet it ends with
    // the same code as the HTML text, while the list [1] is accepted.
    const std::vector<Case> cases = {
        {"flag true", answer(R"({"flag":true,"result":7})"), Envelope::Method::Get, Envelope::Outcome::Accepted, 0,
            {{"flag", true}, {"result", 7}}},
        {"no flag", answer(R"({"result":7})"), Envelope::Method::Post, Envelope::Outcome::Accepted, 0,
            {{"result", 7}}},
        {"a list", answer("[1]"), Envelope::Method::Get, Envelope::Outcome::Accepted, 0, Json::array({1})},
        {"flag false", answer(R"({"flag":false})"), Envelope::Method::Get, Envelope::Outcome::Refused, 0,
            {{"flag", false}}},
        {"flag as text 0", answer(R"({"flag":"0"})"), Envelope::Method::Get, Envelope::Outcome::Refused, 0,
            {{"flag", "0"}}},
        {"not JSON", answer("<html>"), Envelope::Method::Get, Envelope::Outcome::Unreadable,
            net::ErrorCode::kInvalidJson},
        {"a bare number", answer("7"), Envelope::Method::Post, Envelope::Outcome::Unreadable,
            net::ErrorCode::kInvalidJson},
        {"GET ignores the content type", answer(R"({"a":1})", "image/png"), Envelope::Method::Get,
            Envelope::Outcome::Accepted, 0, {{"a", 1}}},
        {"POST of another content type", answer(R"({"a":1})", "image/png"), Envelope::Method::Post,
            Envelope::Outcome::Unreadable, net::ErrorCode::kCannotDecodeContentData},
        {"POST without an answer", answer("", std::nullopt), Envelope::Method::Post, Envelope::Outcome::Accepted},
        {"GET without a body", answer("", std::nullopt), Envelope::Method::Get, Envelope::Outcome::Accepted},
        {"POST of an empty JSON body", answer(""), Envelope::Method::Post, Envelope::Outcome::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto envelope = Envelope::read(c.response, c.method);
        EXPECT_EQ(envelope.outcome, c.outcome);
        EXPECT_EQ(envelope.error.code, c.errorCode);
        // Holds for refusals too: {"flag":false} is expected back as the answer, not dropped.
        // Unreadable rows expect null.
        EXPECT_EQ(envelope.answer, c.answer);
    }
}

TEST(LumoAnswerEnvelope, ARefusalCarriesItsMessageAndTheMissingOrganisation)
{
    const auto missing = Envelope::read(
        answer(R"({"flag":false,"msg":"机构不存在","errorCode":"ORG_NOT_EXIST"})"), Envelope::Method::Get);
    EXPECT_EQ(missing.outcome, Envelope::Outcome::Refused);
    EXPECT_EQ(missing.message, "机构不存在");
    EXPECT_TRUE(missing.organisationMissing);

    // Differs from the case above in its errorCode, so organisationMissing has to come from
    // ORG_NOT_EXIST and not from the refusal itself. The null msg must still be read as a plain
    // refusal.
    const auto other = Envelope::read(answer(R"({"flag":false,"msg":null,"errorCode":"OTHER"})"), Envelope::Method::Post);
    EXPECT_EQ(other.outcome, Envelope::Outcome::Refused);
    EXPECT_EQ(other.message, "");
    EXPECT_FALSE(other.organisationMissing);
}

} // namespace
