#pragma once

// The statement texts of the object store. `table` is the table name as it goes into the text
// (quoted); columns are the model's property names, quoted so that a property may bear the name of
// an SQL keyword; every value is a "?" parameter.
#include "storage/LumoPredicate.h"
#include "storage/ModelLayout.h"

#include <string>
#include <string_view>

namespace storage {

// CREATE TABLE IF NOT EXISTS T(id integer primary key autoincrement, "a" INT,"b" TEXT)
std::string createTableText(const ModelLayout& layout, std::string_view table);
// INSERT INTO T("a","b") VALUES (?,?)
std::string insertText(const ModelLayout& layout, std::string_view table);
// UPDATE T set "a" = ?, "b" = ? WHERE <condition>
std::string updateText(const ModelLayout& layout, std::string_view table, const LumoPredicate& predicate);
// DELETE FROM T <clause>
std::string deleteText(std::string_view table, const LumoPredicate& predicate);
// SELECT * FROM T WHERE <condition> ORDER BY <ordering>
std::string selectText(std::string_view table, const LumoPredicate& predicate);
// DROP TABLE T
std::string dropText(std::string_view table);
// alter table T add "name" TYPE
std::string addColumnText(std::string_view table, std::string_view column, std::string_view type);

} // namespace storage
