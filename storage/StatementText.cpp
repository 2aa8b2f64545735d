/*
 * Builds SQL text from a model layout, a table name and a predicate's strings; nothing is executed
 * here. Each column list comes from joined, which walks the layout in order, so names and "?"
 * marks line up with values bound in that same order. Table names and conditions go into the text
 * as they are given.
 */
#include "storage/StatementText.h"

#include "storage/SqlNames.h"

#include <initializer_list>

namespace storage {
namespace {

std::string concat(std::initializer_list<std::string_view> parts)
{
    // The lengths are added up first so that the text is allocated once.
    std::size_t size = 0;
    for (const auto part : parts)
        size += part.size();
    std::string text;
    text.reserve(size);
    for (const auto part : parts)
        text.append(part);
    return text;
}

// The pieces of every column joined by `separator`.
template <class Piece>
std::string joined(const ModelLayout& layout, std::string_view separator, Piece piece)
{
    // The separator goes before each piece but the first: pieces x and y with "," give "x,y", and
    // no columns give an empty text.
    std::string text;
    bool first = true;
    for (const auto& column : layout.columns) {
        if (!first)
            text.append(separator);
        first = false;
        text.append(piece(column));
    }
    return text;
}

} // namespace

std::string createTableText(const ModelLayout& layout, std::string_view table)
{
    // The fixed id column is followed by a comma, so the layout needs at least one column.
    const auto columns = joined(layout, ",", [](const ModelColumn& c) { return concat({quotedName(c.name), " ", c.columnType}); });
    return concat({"CREATE TABLE IF NOT EXISTS ", table, "(id integer primary key autoincrement, ", columns, ")"});
}

std::string insertText(const ModelLayout& layout, std::string_view table)
{
    const auto names = joined(layout, ",", [](const ModelColumn& c) { return quotedName(c.name); });
    const auto marks = joined(layout, ",", [](const ModelColumn&) { return std::string("?"); });
    return concat({"INSERT INTO ", table, "(", names, ") VALUES (", marks, ")"});
}

std::string updateText(const ModelLayout& layout, std::string_view table, const LumoPredicate& predicate)
{
    // A plain "?" in the condition is numbered after those of the columns: with two columns it is
    // parameter 3.
    const auto sets = joined(layout, ",", [](const ModelColumn& c) { return concat({" ", quotedName(c.name), " = ?"}); });
    return concat({"UPDATE ", table, " set", sets, " WHERE ", predicate.predicateFormat()});
}

std::string deleteText(std::string_view table, const LumoPredicate& predicate)
{
    // The predicate's text follows the table name directly, so here it must bring its own WHERE,
    // unlike in updateText and selectText. An empty one deletes every row.
    if (predicate.predicateFormat().empty())
        return concat({"DELETE FROM ", table});
    return concat({"DELETE FROM ", table, " ", predicate.predicateFormat()});
}

std::string selectText(std::string_view table, const LumoPredicate& predicate)
{
    std::string sql = concat({"SELECT * FROM ", table});
    if (!predicate.predicateFormat().empty())
        sql.append(" WHERE ").append(predicate.predicateFormat());
    if (!predicate.sortString().empty())
        sql.append(" ORDER BY ").append(predicate.sortString());
    return sql;
}

std::string dropText(std::string_view table) { return concat({"DROP TABLE ", table}); }

std::string addColumnText(std::string_view table, std::string_view column, std::string_view type)
{
    return concat({"alter table ", table, " add ", quotedName(column), " ", type});
}

} // namespace storage
