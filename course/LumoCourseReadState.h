#pragma once

// The on-device mark that the signed-in user has read (learned) a course: one row per course in
// the user's own table of the object store, "LumoCourseReadState" followed by the user id. The
// table is made at every sign-in; rows are only added. Registered by its class name, so the
// shell makes the table without knowing the class.
#include "platform/foundation/Number.h"
#include "platform/foundation/Reflection.h"

class LumoCourseReadState : public foundation::Object {
    LUMO_OBJECT(LumoCourseReadState)
public:
    // Stored in an integer column.
    foundation::Number courseId;
};
BOOST_DESCRIBE_STRUCT(LumoCourseReadState, (foundation::Object), (courseId))
