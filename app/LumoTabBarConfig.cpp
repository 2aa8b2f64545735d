/*
 * Builds a constant table on the first call and hands out one reference to it from then on. It is
 * a vector rather than a map, so the entries keep their written order.
 */
#include "app/LumoTabBarConfig.h"

const std::vector<std::pair<std::string, LumoTabBarConfig::IconNames>>& LumoTabBarConfig::tabBarIconConfig()
{
    // Two codes may share icons: COMPANY and CLASS both use the tab_class pair.
    static const std::vector<std::pair<std::string, IconNames>> table{
        {"MODEL_CONFIG_STUDY", {"tab_study", "tab_study_pre"}},
        {"MODEL_CONFIG_COMMUNITY", {"tab_group", "tab_group_pre"}},
        {"MODEL_CONFIG_COMPANY", {"tab_class", "tab_class_pre"}},
        {"MODEL_CONFIG_MINE", {"tab_mine", "tab_mine_pre"}},
        {"MODEL_CONFIG_SERVICE", {"tab_service", "tab_service_pre"}},
        {"MODEL_CONFIG_CELEBRITY", {"tab_grassroots", "tab_grassroots_pre"}},
        {"MODEL_CONFIG_CLASS", {"tab_class", "tab_class_pre"}},
        {"MODEL_CONFIG_WORK", {"work_icon_tab", "work_icon_tabed"}},
    };
    return table;
}
