/*
 * Keeps each newly made executor and returns a copy of it.
 */
#include "storage/NSObjectDBState.h"

#include "storage/NSObjectDB.h"

LumoDBDataExecute NSObjectDBState::execute()
{
    execute_ = NSObjectDB::execute();
    return *execute_;
}
