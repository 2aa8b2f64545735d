#pragma once

// A typed view of a few user choices kept in the settings store: the reading font size, the
// chosen person group, the course page's reminder time and the chosen organisation's name.
// The store is the truth; the object keeps only what it last read or set.
//
// Setting the font size type tells the subscribers of fontSizeTypeChanges the new type, so a
// screen that shows it can follow (main thread).
#include "platform/foundation/loop/Signal.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>

class LumoLocalCacheConfig : public foundation::Object {
    LUMO_OBJECT(LumoLocalCacheConfig)
public:
    // 1 small, 2 medium (also when nothing is stored), 3 large, 4 extra large.
    unsigned long fontSizeType();
    void setFontSizeType(unsigned long type);
    // The type after every set, the same value again included; never ends.
    foundation::Signal<unsigned long> fontSizeTypeChanges();
    // Points added to body text sizes: -3, 0, +3, +6 by the type; 0 for any other type.
    double additionFontSize();
    // "小", "中", "大", "超大" by the type; "" for any other type.
    std::string fontSizeName();
    static std::string fontSizeNameWithFontSizeType(unsigned long type);
    // Keep a caller's own value on the object only: the two readings above always follow the
    // type, and nothing is stored.
    void setAdditionFontSize(double points) { additionFontSize_ = points; }
    void setFontSizeName(const std::string& name) { fontSizeName_ = name; }

    // Read anew at every call; setting nothing removes the stored value.
    foundation::Number personGrpId();
    void setPersonGrpId(const foundation::Number& groupId);
    // Milliseconds since 1970 until which the course page's leave reminder stays silent.
    foundation::Number timestampForCourse();
    void setTimestampForCourse(const foundation::Number& milliseconds);

    // Stored as the empty text reads as absent.
    foundation::Text orgName();
    void setOrgName(const foundation::Text& name);

private:
    unsigned long fontSizeType_ = 0;
    double additionFontSize_ = 0;
    std::string fontSizeName_;
    std::shared_ptr<foundation::Subject<unsigned long>> fontSizeTypeSubject_;
    foundation::Number personGrpId_;
    foundation::Number timestampForCourse_;
    foundation::Text orgName_;
};
BOOST_DESCRIBE_STRUCT(LumoLocalCacheConfig, (foundation::Object), ())
