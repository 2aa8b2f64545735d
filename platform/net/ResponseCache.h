#pragma once

// Answers kept on disk for the "use cached data when there is any, else load" policy: one body
// per address in a folder of Library/Caches, written whole (temporary file, then rename), so a
// reader sees either the old body or the new one. The address itself is stored beside the body
// and compared on reading, so two addresses never share an answer.
//
// Any thread; each call works on the files alone.
#include <filesystem>
#include <optional>
#include <string>

namespace net {

class ResponseCache {
public:
    struct Entry {
        std::string body;
        std::string contentType;
    };

    // The cache in Library/Caches of the app home as it is now.
    static ResponseCache shared();
    explicit ResponseCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<Entry> find(const std::string& url) const;
    // False when the files could not be written.
    bool store(const std::string& url, const Entry& entry) const;
    void remove(const std::string& url) const;
    void clear() const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path fileFor(const std::string& url) const;

    std::filesystem::path folder_;
};

} // namespace net
