#pragma once

// The fixture of the request-class tests: the network core against the fake learning service,
// a signed-in user whose ids are known, and a way to send one operation and read what the
// service received.
#include "tests/api/ApiTest.h"

#include "api/LumoSharedRequest.h"

#include "platform/net/Url.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace apitest {

// The "key=value" pairs of a query or form body as the service decodes them, in the order sent.
using QueryPairs = std::vector<std::pair<std::string, std::string>>;

inline QueryPairs decodedPairs(std::string_view raw)
{
    QueryPairs pairs;
    while (!raw.empty()) {
        const auto end = raw.find('&');
        const auto pair = raw.substr(0, end);
        const auto equals = pair.find('=');
        pairs.emplace_back(net::percentDecode(pair.substr(0, equals)),
            equals == std::string_view::npos ? "" : net::percentDecode(pair.substr(equals + 1)));
        raw = end == std::string_view::npos ? std::string_view() : raw.substr(end + 1);
    }
    return pairs;
}

// The same, name by name (a later pair of a name wins).
inline std::map<std::string, std::string> decodedQuery(std::string_view raw)
{
    std::map<std::string, std::string> named;
    for (auto& [name, value] : decodedPairs(raw))
        named[std::move(name)] = std::move(value);
    return named;
}

class RequestTest : public ApiTest {
protected:
    // The ids signIn() gives the session and the first page.
    static constexpr long long kUserId = 42;
    static constexpr long long kSessionOrgId = 5;
    static constexpr long long kOrgId = 9;

    // Signs in user 42 of organisation 9 (first page) / 5 (session).
    static void signIn()
    {
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = kUserId;
        session->orgId = kSessionOrgId;
        chooseOrganisation(kOrgId);
    }

    // Stores the chosen person group (nothing stores none).
    static void storePersonGroup(const foundation::Number& group)
    {
        auto local = LumoConfig::sharedConfig().localConfig();
        if (!local->localCacheConfig)
            local->localCacheConfig = std::make_shared<LumoLocalCacheConfig>();
        local->localCacheConfig->setPersonGrpId(group);
    }

    using Send = std::function<void(LumoSharedRequest::Success, LumoSharedRequest::Failure)>;

    // Sends through the operation, answered by `answer`, waits for its success and gives the
    // request the service got (`path` as the service sees it, without a query).
    testsupport::RecordedRequest sent(
        const std::string& path, const Send& send, const foundation::Json& answer = {{"flag", true}})
    {
        service.clearLog();
        service.on("*", path, testsupport::Reply::json(answer));
        Outcome outcome;
        send(outcome.success(), outcome.failure());
        finish(outcome);
        EXPECT_EQ(outcome.successes, 1) << path;
        EXPECT_EQ(outcome.answer, answer) << path << ": the answer is passed on unchanged";
        return service.last(path);
    }

    // One operation and what the service must receive.
    struct Row {
        std::string path;
        Send send;
        std::string method;
        std::map<std::string, std::string> query;
        foundation::Json body = nullptr; // the JSON body of a POST
    };

    // Sends each row's operation with an answer of its own and checks what the service got and
    // that the answer came back unchanged.
    void expectRows(const std::vector<Row>& rows)
    {
        for (const auto& row : rows) {
            const foundation::Json answer = {{"flag", true}, {"result", {{"path", row.path}, {"list", {1, 2}}}}};
            const auto request = sent(row.path, row.send, answer);
            EXPECT_EQ(request.method, row.method) << row.path;
            EXPECT_EQ(decodedQuery(request.query), row.query) << row.path;
            EXPECT_EQ(request.json(), row.body) << row.path;
        }
    }

    // The operation sends nothing and calls failure once, at once, with the missing-argument code.
    void expectSendsNothing(const Send& send)
    {
        service.clearLog();
        Outcome outcome;
        send(outcome.success(), outcome.failure());
        finish(outcome);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.error.code, LumoSharedRequest::kMissingArgumentCode);
        EXPECT_TRUE(service.requests().empty());
    }
};

} // namespace apitest
