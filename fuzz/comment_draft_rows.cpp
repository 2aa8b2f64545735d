// Rows of the comment draft tables as the composers read them back, from a cache database that
// another version left or that was damaged: each draft table is made anew, either as the store
// makes it or with columns of the input's names and kinds, and filled with rows of any SQLite
// value (NULL, integers, reals, texts of any bytes, blobs). The drafts of a commented item and of
// a reply are then read as the comment screen reads them (its time, the bar's "[草稿]" text), and
// a composer over the same keys is given a text, as typing gives it, which it keeps as the draft.
//
// Holds: a draft found for a key carries that key; the bar's text is the head and the draft
// (cleaned when it is not UTF-8); with the store's own tables, the text a composer was last given
// (when not blank) is the draft read back for its keys.
#include "fuzz/FuzzSupport.h"

#include "app/helpers/NSStringFiltration.h"
#include "foundations/comment/LumoBaseCommentViewController.h"
#include "foundations/comment/LumoCommentInputView.h"
#include "storage/Database.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/SqlNames.h"
#include "ui/data/NSDateTimestamp.h"

#include "platform/foundation/text/Strings.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char*, 9> kCommentDraftColumns{
    "CONTENTTEXT", "USERID", "TIMESTAMP", "POSTS", "REPLYINDEX", "posts", "ID", "EXTRA", "CONTENT"};
constexpr std::array<const char*, 6> kCommentDraftTypes{"", "TEXT", "INT", "BLOB", "REAL", "INTEGER PRIMARY KEY"};

storage::SqlValue draftValue(fuzzsupport::Input& input, const std::vector<std::string>& keys)
{
    switch (input.choose(7)) {
    case 0:
        return {};
    case 1:
        return static_cast<std::int64_t>(input.integer64());
    case 2:
        return input.real();
    case 3: {
        const std::string bytes = input.text(32);
        return storage::Blob(bytes.begin(), bytes.end());
    }
    case 4:
        // One of the keys, so that rows are found.
        return keys[input.choose(keys.size())];
    case 5:
        return std::string(input.flag() ? "NONE" : "2026-12-16 09:30:00");
    default:
        return input.text(96);
    }
}

// Makes the table from the input; true when it has the store's own columns.
bool writeTable(fuzzsupport::Input& input, storage::Database& db, const std::string& name,
    const std::vector<std::string>& keys)
{
    const std::string table = storage::quotedName(name);
    db.exec("DROP TABLE IF EXISTS " + table);
    std::vector<std::string> columns;
    const bool own = input.flag();
    if (own) {
        LumoCacheDatabase::shareInstance().initDB();
        columns = {"CONTENTTEXT", "USERID", "TIMESTAMP", "POSTS", "REPLYINDEX"};
    } else {
        const std::size_t count = 1 + input.choose(7);
        std::string sql = "CREATE TABLE " + table + "(";
        for (std::size_t i = 0; i < count; ++i) {
            columns.emplace_back(kCommentDraftColumns[input.choose(kCommentDraftColumns.size())]);
            sql += (i ? ", " : "") + storage::quotedName(columns.back()) + " "
                + kCommentDraftTypes[input.choose(kCommentDraftTypes.size())];
        }
        if (!db.exec(sql + ")"))
            return false;
    }
    std::string insert = "INSERT INTO " + table + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        insert += (i ? ", " : "") + storage::quotedName(columns[i]);
        marks += i ? ", ?" : "?";
    }
    insert += ") VALUES (" + marks + ")";
    const std::size_t rows = input.choose(5);
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<storage::SqlValue> values;
        for (std::size_t i = 0; i < columns.size(); ++i)
            values.push_back(draftValue(input, keys));
        db.run(insert, values);
    }
    return own;
}

// The draft as the comment screen shows it.
void showDraft(const LumoDraftRecord& draft)
{
    const auto written = NSDateTimestamp::dateyyyyMMddHHmmssFromString(draft.timestamp.str());
    if (written)
        (void)NSDateTimestamp::getDaysFrom(*written, foundation::Date::now());
    const auto bar = LumoBaseCommentViewController::textFieldAttributedHeadString(
        LumoBaseCommentViewController::kDraftHead, draft.content.str());
    // A draft of broken UTF-8 shows cleaned; any other shows as it was written.
    const std::string head = LumoBaseCommentViewController::kDraftHead;
    if (foundation::isValidUtf8(draft.content.str()))
        FUZZ_CHECK(bar.string() == head + draft.content.str());
    FUZZ_CHECK(bar.string().starts_with(head) && foundation::isValidUtf8(bar.string()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input input(data, size);
    // Draft keys are the ids' decimal texts.
    const std::string topic = std::to_string(input.byte() % 4);
    const std::string comment = std::to_string(input.byte() % 4);
    const std::vector<std::string> keys{topic, comment, "1", ""};
    bool own = true;
    {
        auto db = storage::Database::open(LumoDraftDatabase::dataBasePath());
        if (!db.isOpen())
            return 0;
        own = writeTable(input, db, LumoDraftDatabase::kDateBaseCommentsListName, keys);
        own = writeTable(input, db, LumoDraftDatabase::kDateBaseReplyListName, keys) && own;
    }

    auto& drafts = LumoCacheDatabase::shareInstance();
    if (const auto draft = drafts.queryDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, topic, comment)) {
        FUZZ_CHECK(draft->posts == topic);
        showDraft(*draft);
    }
    if (const auto draft = drafts.queryDateWithTableName(LumoDraftDatabase::kDateBaseReplyListName, topic, comment)) {
        FUZZ_CHECK(draft->replyIndex == comment);
        showDraft(*draft);
    }

    // A composer typing over the same keys.
    const bool isReply = input.flag();
    const auto composer = LumoCommentInputView::initWithCommentTargetType(1 + input.choose(4), isReply);
    composer->setTopicId(topic);
    composer->setCommentId(comment);
    std::string typed;
    while (!input.empty() && input.choose(4) != 0) {
        typed = input.text(200);
        composer->setText(typed);
    }
    if (own && !NSStringFiltration::filtrationSpaceWithString(typed).empty()) {
        const auto draft = drafts.queryDateWithTableName(
            isReply ? LumoDraftDatabase::kDateBaseReplyListName : LumoDraftDatabase::kDateBaseCommentsListName, topic,
            comment);
        FUZZ_CHECK(draft.has_value());
        FUZZ_CHECK(draft->content == typed);
    }
    fuzzsupport::settle();
    return 0;
}
