/*
 * Records a walk through the client as numbered pairs of files, a picture and a text dump of the
 * screen, and finally as an HTML page that links them. Passed and failed steps go through the same
 * writer, which lets the screen settle, checks it if asked, and saves both files. The entries kept
 * in memory supply the numbering, the failures and the index, so the index belongs after the last
 * step. A step whose checks fail still counts as written; its failure text tells the difference,
 * not the return value.
 */
#include "tools/demo/DemoSteps.h"

#include "tools/demo/DemoChecks.h"

#include "platform/kit/Screen.h"
#include "platform/kit/testing/Driver.h"

#include <cstdio>
#include <fstream>

// Everything already in the folder is deleted, so it must be one used for nothing else. Errors go
// into a local code and are not reported.
DemoSteps::DemoSteps(std::filesystem::path folder)
    : folder_(std::move(folder))
{
    std::error_code error;
    if (std::filesystem::is_directory(folder_, error))
        for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
            std::filesystem::remove_all(entry.path(), error);
    std::filesystem::create_directories(folder_, error);
}

std::string DemoSteps::Entry::stem() const
{
    char prefix[16];
    // Pads to two digits: number 7 and name "login" give "07-login". From 100 on the prefix is
    // wider and names no longer sort in step order.
    std::snprintf(prefix, sizeof prefix, "%02d-", number);
    return prefix + name;
}

bool DemoSteps::write(const std::string& name, const std::string& heading, const std::string& waitedFor,
    const std::string& extra, bool sameScreen)
{
    Entry entry{int(entries_.size()) + 1, name, heading, waitedFor, {}};
    // May fill in entry.failure, so the entry is stored afterwards. If writing fails nothing is
    // stored and the next step gets the same number.
    if (!writeFiles(entry, heading, extra, true, sameScreen))
        return false;
    entries_.push_back(std::move(entry));
    return true;
}

bool DemoSteps::fail(const std::string& name, const std::string& why)
{
    Entry entry{int(entries_.size()) + 1, name, {}, {}, why};
    const bool written = writeFiles(entry, "FAILED: " + why, {}, false, false);
    // Stored even when the files could not be written, so the failure still shows up in failures()
    // and in the index.
    entries_.push_back(std::move(entry));
    return written;
}

std::vector<DemoSteps::Entry> DemoSteps::failures() const
{
    std::vector<Entry> found;
    for (const auto& entry : entries_)
        if (!entry.failure.empty())
            found.push_back(entry);
    return found;
}

bool DemoSteps::writeFiles(Entry& entry, const std::string& firstLine, const std::string& extra, bool check,
    bool sameScreen)
{
    // The text and the picture show the same screen: pages in and laid out, pictures in,
    // animations done.
    kit::testing::settle();
    kit::testing::waitForWebViews();
    kit::testing::settle();
    std::vector<DemoChecks::Finding> findings;
    if (check) {
        // Inspection waits for the screen to rest, or views still moving would be reported.
        DemoChecks::waitForRest(kRestSeconds);
        findings = DemoChecks::inspect();
    }
    const std::string stem = entry.stem();
    const auto picture = folder_ / (stem + ".png");
    if (!kit::testing::snapshot(picture))
        return false;
    // Compares with the previous step's picture, so it needs the new one on disk. The first step
    // has none, and sameScreen excuses steps meant to look alike.
    if (check && !sameScreen && !lastPicture_.empty()
        && DemoChecks::samePicture(lastPicture_, picture, kit::Screen::main().statusBarHeight()))
        findings.push_back({"picture", lastPicture_.filename().string(), "this step shows the same picture"});
    // Only the first finding goes into the summary, as in "1 check failed: picture: 04-home.png:
    // this step shows the same picture"; the text file lists them all.
    if (!findings.empty())
        entry.failure = std::to_string(findings.size()) + (findings.size() == 1 ? " check failed: " : " checks failed: ")
            + findings.front().check + ": " + findings.front().path + ": " + findings.front().what;
    const auto text = folder_ / (stem + ".txt");
    {
        std::ofstream out(text);
        out << "# " << stem << ": " << firstLine << "\n";
        if (!entry.waitedFor.empty())
            out << "waited for: " << entry.waitedFor << "\n";
        out << kit::testing::dumpScreen() << extra;
        if (!findings.empty())
            out << (extra.empty() || extra.back() == '\n' ? "" : "\n") << "checks:\n" << DemoChecks::describe(findings);
        if (!out.flush())
            return false;
    }
    written_.push_back(text);
    written_.push_back(picture);
    // Reached only when both files are written, so a failed write leaves the older picture as the
    // one to compare with.
    lastPicture_ = picture;
    return true;
}

std::string DemoSteps::escapeHtml(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // Works byte by byte, which leaves UTF-8 text intact because the bytes of its multi-byte
    // characters never equal these five.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool DemoSteps::writeIndex()
{
    const auto index = folder_ / "index.html";
    std::ofstream out(index);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>The client, screen by screen</title>\n"
           "<style>body{font-family:sans-serif;margin:16px;background:#f4f4f4;color:#333}"
           ".step{display:inline-block;vertical-align:top;width:280px;margin:0 12px 24px 0}"
           ".step img{width:100%;border:1px solid #ccc;background:#000}"
           ".step h2{font-size:15px;margin:4px 0}.step p{font-size:13px;margin:2px 0}"
           ".failed h2,.failed .why{color:#c0392b}</style></head>\n<body>\n"
           "<h1>The client, screen by screen</h1>\n"
           "<p>What a new member of the demo organisation sees, from the first launch on. Each picture "
           "links to the screen's contents as text.</p>\n";
    for (const auto& entry : entries_) {
        const std::string stem = escapeHtml(entry.stem());
        out << "<div class=\"step" << (entry.failure.empty() ? "" : " failed") << "\" id=\"" << stem << "\">\n"
            << "<h2>" << escapeHtml(entry.stem()) << "</h2>\n";
        if (!entry.heading.empty())
            out << "<p>" << escapeHtml(entry.heading) << "</p>\n";
        if (!entry.failure.empty())
            out << "<p class=\"why\">failed: " << escapeHtml(entry.failure) << "</p>\n";
        // The links are relative, so the folder can be moved as a whole.
        out << "<a href=\"" << stem << ".txt\"><img src=\"" << stem << ".png\" alt=\"" << stem << "\"></a>\n</div>\n";
    }
    out << "</body></html>\n";
    if (!out.flush())
        return false;
    written_.push_back(index);
    return true;
}
