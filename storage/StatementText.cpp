#include "storage/StatementText.h"

#include "storage/SqlNames.h"

namespace storage {

std::string createTableText(const ModelLayout& layout, std::string_view table)
{
    std::string columns;
    for (const auto& column : layout.columns) {
        columns += quotedName(column.name);
        columns += ' ';
        columns += column.columnType;
        columns += ',';
    }
    if (!columns.empty())
        columns.pop_back();
    return "CREATE TABLE IF NOT EXISTS " + std::string(table) + "(id integer primary key autoincrement, " + columns + ")";
}

std::string insertText(const ModelLayout& layout, std::string_view table)
{
    std::string names;
    std::string marks;
    for (const auto& column : layout.columns) {
        names += quotedName(column.name) + ",";
        marks += "?,";
    }
    if (!names.empty()) {
        names.pop_back();
        marks.pop_back();
    }
    return "INSERT INTO " + std::string(table) + "(" + names + ") VALUES (" + marks + ")";
}

std::string updateText(const ModelLayout& layout, std::string_view table, const LumoPredicate& predicate)
{
    std::string sql = "UPDATE " + std::string(table) + " set";
    for (const auto& column : layout.columns)
        sql += " " + quotedName(column.name) + " = ?,";
    if (!layout.columns.empty())
        sql.pop_back();
    return sql + " WHERE " + predicate.predicateFormat();
}

std::string deleteText(std::string_view table, const LumoPredicate& predicate)
{
    std::string sql = "DELETE FROM " + std::string(table);
    if (!predicate.predicateFormat().empty())
        sql += " " + predicate.predicateFormat();
    return sql;
}

std::string selectText(std::string_view table, const LumoPredicate& predicate)
{
    std::string sql = "SELECT * FROM " + std::string(table);
    if (!predicate.predicateFormat().empty())
        sql += " WHERE " + predicate.predicateFormat();
    if (!predicate.sortString().empty())
        sql += " ORDER BY " + predicate.sortString();
    return sql;
}

std::string dropText(std::string_view table) { return "DROP TABLE " + std::string(table); }

std::string addColumnText(std::string_view table, std::string_view column, std::string_view type)
{
    return "alter table " + std::string(table) + " add " + quotedName(column) + " " + std::string(type);
}

} // namespace storage
