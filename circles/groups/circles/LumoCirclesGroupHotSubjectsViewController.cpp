/*
 * Passes first-page and load-more requests alike to queryGroupSubjects with sort code "002".
 */
#include "circles/groups/circles/LumoCirclesGroupHotSubjectsViewController.h"

void LumoCirclesGroupHotSubjectsViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryGroupSubjects(isLoadMore, foundation::Value(kSortBy));
}
