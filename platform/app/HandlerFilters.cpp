// Handlers' and loopers' message filters: keeping them and running them before a dispatch.
#include <Handler.h>

#include <cassert>

#include <List.h>
#include <Looper.h>
#include <MessageFilter.h>

#include "FilterPrivate.h"

namespace saffron {

// Keeps the message filters of handlers and loopers in lists that their owner creates on the first
// add and deletes with the filters in them. The same helpers serve a handler's own list and a
// looper's common list, and they keep each filter's owner in step with the list that holds it.
// RunFilters takes a message through a list in order before a dispatch, and a filter may redirect
// the message or stop it. The members that change a list first assert the looper's lock, which a
// handler outside a looper does not need.
void DeleteFilters(std::unique_ptr<BList>& filters)
{
	if (filters == nullptr)
		return;
	for (int32 i = 0; i < filters->CountItems(); i++)
		delete static_cast<BMessageFilter*>(filters->ItemAt(i));
	filters.reset();
}

void AddFilter(std::unique_ptr<BList>& filters, BMessageFilter* filter, BHandler* owner)
{
	if (filter == nullptr)
		return;
	// The owner doubles as the mark that a filter is in a list, so a filter must leave one list
	// before it enters another.
	assert(filter->_Owner() == nullptr && "a message filter added twice");
	if (filters == nullptr)
		filters = std::make_unique<BList>();
	filter->_SetOwner(owner);
	filters->AddItem(filter);
}

// Takes the filter out without deleting it, so it is the caller's again. A filter that is not in
// this list keeps its owner, and the result is false.
bool RemoveFilter(std::unique_ptr<BList>& filters, BMessageFilter* filter)
{
	if (filters == nullptr || filter == nullptr || !filters->RemoveItem(filter))
		return false;
	filter->_SetOwner(nullptr);
	return true;
}

void SetFilterList(std::unique_ptr<BList>& filters, BList* list, BHandler* owner)
{
	DeleteFilters(filters);
	if (list == nullptr)
		return;
	// The list object itself is taken over, not copied, so it must come from new and the caller
	// must not delete it.
	filters.reset(list);
	for (int32 i = 0; i < list->CountItems(); i++)
		static_cast<BMessageFilter*>(list->ItemAt(i))->_SetOwner(owner);
}

bool RunFilters(BList* filters, BMessage* message, BHandler** target)
{
	if (filters == nullptr)
		return true;
	// A copy: a filter may add or remove filters.
	const BList current(*filters);
	for (int32 i = 0; i < current.CountItems(); i++) {
		auto* filter = static_cast<BMessageFilter*>(current.ItemAt(i));
		// The live list is asked again because an earlier filter may have removed this one and
		// even deleted it. A filter added during the run is not in the copy and is first asked in
		// a later run.
		if (!filters->HasItem(filter) || !filter->_Matches(message))
			continue;
		// A filter stops the message by its result or by clearing the target; otherwise the next
		// filter gets the target this one left.
		if (filter->_Run(message, target) == B_SKIP_MESSAGE || *target == nullptr)
			return false;
	}
	return true;
}

} // namespace saffron

void BHandler::AddFilter(BMessageFilter* filter)
{
	assert((Looper() == nullptr || Looper()->IsLocked()) &&
		"BHandler::AddFilter needs the looper's lock");
	saffron::AddFilter(fFilters, filter, this);
}

bool BHandler::RemoveFilter(BMessageFilter* filter)
{
	assert((Looper() == nullptr || Looper()->IsLocked()) &&
		"BHandler::RemoveFilter needs the looper's lock");
	return saffron::RemoveFilter(fFilters, filter);
}

void BHandler::SetFilterList(BList* filters)
{
	assert((Looper() == nullptr || Looper()->IsLocked()) &&
		"BHandler::SetFilterList needs the looper's lock");
	saffron::SetFilterList(fFilters, filters, this);
}

BList* BHandler::FilterList()
{
	return fFilters.get();
}

void BLooper::AddCommonFilter(BMessageFilter* filter)
{
	assert(IsLocked() && "BLooper::AddCommonFilter needs the looper's lock");
	saffron::AddFilter(fCommonFilters, filter, this);
}

bool BLooper::RemoveCommonFilter(BMessageFilter* filter)
{
	assert(IsLocked() && "BLooper::RemoveCommonFilter needs the looper's lock");
	return saffron::RemoveFilter(fCommonFilters, filter);
}

void BLooper::SetCommonFilterList(BList* filters)
{
	assert(IsLocked() && "BLooper::SetCommonFilterList needs the looper's lock");
	saffron::SetFilterList(fCommonFilters, filters, this);
}

BList* BLooper::CommonFilterList() const
{
	return fCommonFilters.get();
}
