#pragma once

// A topical as the menu and series answers carry it, read by the JSON-to-model mapper: every
// field optional, each under its own name as key; a JSON null reads as nothing.
#include "foundations/themes/LumoThemeInfo.h"

class NewTopicalVo : public foundation::Object {
    LUMO_OBJECT(NewTopicalVo)
public:
    foundation::Number topicalId;
    foundation::Text topicalName;
    foundation::Text smallIconUrl;
    foundation::Number topicalColumnType;
    foundation::Number teacherId;
    foundation::Text teacherName;
    foundation::Text teacherHead;
    foundation::Number teacherSex;

    NewTopicalVo();

    // The plain record made from this model's present fields: it has no topicalUuid, and the
    // teacher's sex is dropped.
    std::shared_ptr<LumoThemeInfo> toThemeInfo() const;
    // "主题" for type 1, "栏目" for type 2, nothing (absent) for any other.
    foundation::Text getColumString() const;
    // The integer value of teacherSex.
    long long getTeacherGender() const;
};
BOOST_DESCRIBE_STRUCT(NewTopicalVo, (foundation::Object),
    (topicalId, topicalName, smallIconUrl, topicalColumnType, teacherId, teacherName, teacherHead, teacherSex))
