// Filter lists as handlers and loopers keep them.
#pragma once

#include <memory>

#include <List.h>

class BHandler;
class BMessage;
class BMessageFilter;

namespace saffron {

void AddFilter(std::unique_ptr<BList>& filters, BMessageFilter* filter, BHandler* owner);
bool RemoveFilter(std::unique_ptr<BList>& filters, BMessageFilter* filter);
// Deletes the filters of `filters`, then takes `list` and its filters.
void SetFilterList(std::unique_ptr<BList>& filters, BList* list, BHandler* owner);
void DeleteFilters(std::unique_ptr<BList>& filters);
// Runs the matching filters in order: false when one skips the message or clears the target.
bool RunFilters(BList* filters, BMessage* message, BHandler** target);

} // namespace saffron
