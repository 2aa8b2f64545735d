#pragma once

// The answers of a service that answers badly, made from a seed: for each request, one kind of
// bad (or, now and then, good) answer, the same for the same seed, path and turn. JSON answers
// start from a plausible answer of the path (the launch requests have their own, every other
// path a list of records) and are spoilt: wrong types and nulls in the fields, invalid UTF-8,
// deep nesting, huge lists and messages, random or cut bodies, error statuses with and without
// bodies, redirect loops, slow, endless, hanging and closed replies. The pictures the answers
// name are served under kPicturePrefix, spoilt the same way and as picture bombs: files whose
// headers claim tens of thousands of pixels a side.
#include "platform/net/testing/ScriptedService.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class HostileAnswers {
public:
    static constexpr const char* kPicturePrefix = "/hostile/pictures/";

    // `baseUrl` is the service's own address ("http://HOST:PORT/"), for redirects and picture
    // addresses; `samplePng` a small valid PNG file's bytes.
    HostileAnswers(std::uint64_t seed, std::string baseUrl, std::string samplePng);

    // Any thread.
    net::testing::Reply answer(const net::testing::RecordedRequest& request);
    // "PATH: kind" of every answer so far, in order.
    std::vector<std::string> log() const;

private:
    // Each names the kind of answer it gave in `kind`.
    net::testing::Reply jsonAnswer(const std::string& path, std::uint64_t roll, std::string& kind);
    net::testing::Reply pictureAnswer(const std::string& path, std::uint64_t roll, std::string& kind);
    // The answers every kind of reply shares: statuses, redirects, slow, endless, closed.
    bool transportAnswer(const std::string& path, std::uint64_t roll, net::testing::Reply& reply, std::string& kind) const;
    std::uint64_t rollFor(const std::string& path);

    const std::uint64_t seed_;
    const std::string baseUrl_;
    const std::string samplePng_;
    mutable std::mutex mutex_;
    std::map<std::string, std::uint64_t> turns_;
    std::vector<std::string> log_;
};
