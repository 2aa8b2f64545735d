#pragma once

// The table layout of a model class: its name and, for each of its own properties in declaration
// order, the property name, its type name and the column type the type map gives it.
#include <string>
#include <string_view>
#include <vector>

namespace storage {

// The type map: "i" INT, "f" FLOAT, "B" BOOL, "d" DOUBLE, "q" LONG, "NSData" and "UIImage" BLOB,
// "NSNumber" INT, anything else TEXT.
std::string_view columnTypeFor(std::string_view typeName);

struct ModelColumn {
    std::string name;
    std::string typeName;
    std::string_view columnType;
};

struct ModelLayout {
    std::string className;
    std::vector<ModelColumn> columns;

    void addColumn(std::string name, std::string typeName)
    {
        const auto type = columnTypeFor(typeName);
        columns.push_back({std::move(name), std::move(typeName), type});
    }
    // The column of the property of that name; null when the class has none.
    const ModelColumn* column(std::string_view name) const
    {
        for (const auto& column : columns)
            if (column.name == name)
                return &column;
        return nullptr;
    }
};

} // namespace storage
