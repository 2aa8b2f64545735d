/*
 * Passes first-page and load-more requests alike to queryGroupSubjects with sort code "001".
 */
#include "circles/groups/circles/LumoCirclesGroupNewSubjectsViewController.h"

void LumoCirclesGroupNewSubjectsViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryGroupSubjects(isLoadMore, foundation::Value(kSortBy));
}
