#pragma once

// The on-device mark that the signed-in user has read (learned) a course: one row per course in
// the user's own table of the object store, "LumoCourseReadState" followed by the user id. The
// table is made at every sign-in; rows are only added. Registered by its class name, so the
// shell makes the table without knowing the class.
//
// Every read and write goes through the object store: the condition carries the course id as a
// bound value, and the table suffix is the session's user id, which the store checks. With no
// signed-in user nothing is read or written: lookups answer NO and recording answers NO. A mark
// that could not be stored answers NO too, so nobody announces a read course that was not kept.
// Course ids are compared as integers, so a number and its digit text name the same course.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"

#include <vector>

class LumoCourseReadState : public foundation::Object {
    LUMO_OBJECT(LumoCourseReadState)
public:
    // Stored in an integer column.
    foundation::Number courseId;

    // Records the course as read for the current user: YES when a new row was stored, NO when
    // the course was already recorded, the insert failed or nobody is signed in.
    static bool isReadedStateCourseId(const foundation::Number& courseId);
    // YES when the current user's table holds the course.
    static bool getIdxWithCourseId(const foundation::Number& courseId);
    // The current user's rows for the course; none when the table cannot be read.
    static std::vector<LumoCourseReadState> selectWithCourseId(const foundation::Number& courseId);
};
BOOST_DESCRIBE_STRUCT(LumoCourseReadState, (foundation::Object), (courseId))
