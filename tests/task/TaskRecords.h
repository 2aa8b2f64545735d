#pragma once

// Answers of the service for one feedback task item and one form, as the task tests share them.
#include "platform/foundation/values/Json.h"

#include <string>

namespace tasktest {

// A feedback task item with the user's feedback, every key in the service's order.
inline foundation::Json feedbackAnswer()
{
    return {{"flag", true}, {"code", 0}, {"msg", "成功"}, {"errorCode", ""}, {"errorDetail", ""},
        {"result",
            {{"id", 3012}, {"taskId", 301}, {"objType", 12}, {"objTypeName", "反馈"}, {"objId", 55},
                {"objName", "门店拍照"}, {"requireLevel", 1}, {"sort", 2}, {"url", ""}, {"state", 2}, {"itemState", 1},
                {"percent", 50}, {"objContent", "拍三张照片"},
                {"taskItemUserVo",
                    {{"id", 9001}, {"usertaskId", 8001}, {"itemId", 3012}, {"startTime", 1700000000000LL},
                        {"finishTime", 1700003600000LL}, {"state", 1}, {"completionRate", 80},
                        {"remarks", "已完成大部分"}, {"imageUrlSet", ",http://img/a.jpg,http://img/b.jpg"},
                        {"address", "上海市 浦东"}}}}}};
}

// A form of three fields (a text, a scored choice, photos) going to two persons, every key in
// the service's order and of the kind the service sends.
inline foundation::Json formResult()
{
    using foundation::Json;
    const Json title = {{"fieldType", "input"},
        {"field",
            {{"id", "1"}, {"label", "标题"}, {"type", "1"}, {"required", "1"}, {"readonly", "0"},
                {"defaultValue", "本周总结"}, {"searchable", "0"}, {"remarks", ""}, {"level", 1}, {"orderNo", 1},
                {"params", {{"maxsize", "50"}, {"pwidth", "100"}}}}}};
    // No fieldType.
    const Json choice = {{"field",
        {{"id", "2"}, {"label", "评级"}, {"type", "3"}, {"required", "1"}, {"readonly", "0"},
            {"selectedItems", Json::array({"好"})}, {"items", {"好", "中", "差"}}, {"level", 1}, {"orderNo", 2},
            {"formElementsItemsRecordVo", {{"score", 4}, {"value", "value"}, {"remark", "不错"}}}}}};
    // Params without pwidth.
    const Json photos = {{"fieldType", "image"},
        {"field",
            {{"id", "3"}, {"label", "照片"}, {"type", "8"}, {"selectedItems", Json::array({"http://img/1.jpg"})},
                {"selectedItemsCache", Json::array({""})}, {"params", {{"maxsize", "9"}}}}}};
    // The second person has no sex.
    const Json users = Json::array({{{"userId", 5}, {"realName", "张三"}, {"nickName", "小张"},
                                        {"avasterURL", "http://a/5.png"}, {"indexKey", "Z"}, {"sex", 1}},
        {{"userId", 6}, {"realName", "李四"}}});
    return {{"id", "88"}, {"name", "门店巡检"}, {"icon", ""}, {"usedType", "1"}, {"objType", "15"},
        {"remarks", "每周一次"}, {"taskId", 301}, {"taskItemId", 3011}, {"beginTime", 1700000000000LL},
        {"endTime", 1800000000000LL}, {"taskItemUserId", 77}, {"userIds", {5, 6}}, {"objId", 900},
        {"taskItemObjName", "周报"}, {"feedbackUsers", users}, {"containers", Json::array({title, choice, photos})}};
}

inline foundation::Json formAnswer()
{
    return {{"flag", 1}, {"code", 0}, {"msg", ""}, {"result", formResult()}};
}

// One container holding a field of the given type with the given further keys.
inline foundation::Json formContainer(const std::string& id, const std::string& type, const std::string& label,
    const foundation::Json& keys, const std::string& required = "1")
{
    foundation::Json field = {{"id", id}, {"label", label}, {"type", type}, {"required", required}, {"readonly", "0"}};
    for (const auto& [key, value] : keys.items())
        field[key] = value;
    return {{"fieldType", "element"}, {"field", field}};
}

// A form answer with one field of every type the client knows and one of a type it does not,
// each required and holding a value of its kind, going to one person; every key in the order
// the records write them.
inline foundation::Json formEveryTypeAnswer()
{
    using foundation::Json;
    const Json containers = Json::array({
        formContainer("101", "1", "门店名称", {{"defaultValue", "人民广场店"}, {"params", {{"maxsize", "30"}, {"pwidth", "100"}}}}),
        formContainer("102", "2", "巡店总结", {{"defaultValue", "陈列整齐，\n库存充足。"}}),
        formContainer("103", "3", "卫生评级", {{"selectedItems", Json::array({"好"})}, {"items", {"好", "中", "差"}}}),
        formContainer("104", "4", "问题类型", {{"selectedItems", {"陈列", "库存"}}, {"items", {"陈列", "价格", "库存"}}}),
        formContainer("105", "5", "已检查项", {{"selectedItems", Json::array({"灯光"})}, {"items", {"灯光", "温度"}}}),
        formContainer("106", "8", "现场照片", {{"selectedItems", Json::array({"/demo/pictures/cover-fire.png"})}}),
        formContainer("107", "11", "巡店位置", {{"defaultValue", "上海市黄浦区人民大道 100 号"}}),
        formContainer("108", "13", "客流人数", {{"defaultValue", "128"}}),
        formContainer("109", "99", "新版本字段", {{"defaultValue", ""}}),
    });
    const Json users = Json::array({{{"userId", 5}, {"realName", "张三"}, {"nickName", "小张"}, {"indexKey", "Z"}, {"sex", 1}}});
    return {{"flag", 1}, {"code", 0}, {"msg", ""},
        {"result",
            {{"id", "90"}, {"name", "门店巡检表"}, {"objType", "15"}, {"remarks", "每个字段都要填写"}, {"taskId", 301},
                {"taskItemId", 3013}, {"beginTime", 1767225600000LL}, {"endTime", 1893456000000LL}, {"objId", 902},
                {"taskItemObjName", "巡检报告"}, {"feedbackUsers", users}, {"containers", containers}}}};
}

} // namespace tasktest
