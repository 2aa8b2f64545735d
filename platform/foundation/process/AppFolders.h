#pragma once

// The application's folders: the home with Documents, Library, Library/Caches,
// Library/Preferences and tmp, and the read-only resource folder.
//
// The home comes from `--home DIR`, else the LUMO_HOME environment variable, else ~/.lumo; the
// resources from `--resources DIR`, else LUMO_RESOURCES, else the source tree's resources/.
// Each folder is created the first time it is asked for.
#include <filesystem>
#include <string>
#include <vector>

namespace foundation {

class AppFolders {
public:
    // Takes --home and --resources (and their values) out of the arguments; returns the rest.
    static std::vector<std::string> configure(int argc, char** argv);
    static void setHome(const std::filesystem::path& home);
    static void setResources(const std::filesystem::path& resources);

    static std::filesystem::path home();
    static std::filesystem::path documents();
    static std::filesystem::path library();
    static std::filesystem::path caches();
    static std::filesystem::path preferences();
    static std::filesystem::path tmp();
    static std::filesystem::path resources();
};

} // namespace foundation
