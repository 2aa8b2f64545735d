#pragma once

// The demo's step writer: after each step of a demo it settles the screen and writes what shows
// into one folder, as text (NN-name.txt: "# NN-name: heading", then "waited for: <request>"
// when the step waited for one, then the tree of every visible window, then what else the step
// has to say) and as a picture of every visible window (NN-name.png). Steps are numbered from
// 01 in the order they are written, so several walks can write one sequence. writeIndex() adds
// index.html, a plain page that shows every step's picture in order with its number, name,
// heading and the request it waited for.
//
// Before a step is written the screen comes to rest (pictures in, animations done) and the
// screen checks (DemoChecks) read it; what they find is listed at the end of the step's text
// and fails the step, as does a picture that is the same as the previous step's unless the step
// says it shows the same screen.
//
// A step whose screen did not come in time is recorded with fail(): it keeps its number, its
// files show what the screen showed instead, and the caller reports failures() and ends
// non-zero. Main thread only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class DemoSteps {
public:
    struct Entry {
        int number = 0;
        std::string name;
        std::string heading;
        std::string waitedFor;
        // Why the step failed; empty for a step that showed what it should.
        std::string failure;
        // "NN-name", the stem of its files.
        std::string stem() const;
    };

    // Empties the folder (making it when needed).
    explicit DemoSteps(std::filesystem::path folder);

    // How long a step waits for pictures and animations before it is checked.
    static constexpr double kRestSeconds = 5;

    // Writes the next step's files; false when they cannot be written (the step is not kept).
    // A step whose checks find something is kept as failed.
    bool write(const std::string& name, const std::string& heading, const std::string& waitedFor = {},
        const std::string& extra = {}, bool sameScreen = false);
    // Records the next step as failed, with what the screen shows instead; false when its files
    // cannot be written (the failure is kept all the same).
    bool fail(const std::string& name, const std::string& why);
    // Writes index.html over the steps so far; false when it cannot.
    bool writeIndex();

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry> failures() const;
    // The files written so far, in order (the index last once written).
    const std::vector<std::filesystem::path>& written() const { return written_; }

    // Text escaped for HTML (&, <, >, " and ').
    static std::string escapeHtml(const std::string& text);

private:
    // Writes the files; with `check`, runs the checks first and records what they find in the
    // entry's failure.
    bool writeFiles(Entry& entry, const std::string& firstLine, const std::string& extra, bool check, bool sameScreen);

    std::filesystem::path folder_;
    std::vector<Entry> entries_;
    std::vector<std::filesystem::path> written_;
    // The last step's picture, which the next is compared with.
    std::filesystem::path lastPicture_;
};
