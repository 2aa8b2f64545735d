#pragma once

// A plain section of a list as a screen numbers it: its kind, its title and its rows. The rows
// are whatever the screen shows (model records, JSON values); row<T>(i) reads one back, and a
// row that is not there or not of that kind reads as nothing.
#include <any>
#include <cstddef>
#include <string>
#include <vector>

class LumoBaseSectionInfo {
public:
    LumoBaseSectionInfo() = default;
    LumoBaseSectionInfo(long long type, std::string title, std::vector<std::any> dataSource = {})
        : type(type), title(std::move(title)), dataSource(std::move(dataSource))
    {
    }

    static LumoBaseSectionInfo initWithType(long long type, std::string title, std::vector<std::any> dataSource = {})
    {
        return {type, std::move(title), std::move(dataSource)};
    }

    template <class T> const T* row(std::size_t index) const
    {
        return index < dataSource.size() ? std::any_cast<T>(&dataSource[index]) : nullptr;
    }

    long long type = 0;
    std::string title;
    std::vector<std::any> dataSource;
};
