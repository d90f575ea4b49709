// The archive of a list view: its type ("_lv_type"), its selection message ("_msg"), its
// invocation message ("_2nd_msg") and, deep, its items ("_l_items"). The items made from an
// archive belong to the caller, as every item of a list view does.
#include <ListView.h>

#include <memory>

#include <ListItem.h>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

namespace {

list_view_type ArchivedListType(const BMessage* data)
{
	const int32 type = saffron::ArchivedInt32(data, "_lv_type", B_SINGLE_SELECTION_LIST);
	return type == B_MULTIPLE_SELECTION_LIST ? B_MULTIPLE_SELECTION_LIST : B_SINGLE_SELECTION_LIST;
}

} // namespace

BListView::BListView(BMessage* data) :
	BListView(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data), ArchivedListType(data),
		saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS))
{
	saffron::RestoreView(this, data);
	if (data == nullptr)
		return;
	SetSelectionMessage(saffron::ArchivedMessage(data, "_msg").release());
	SetInvocationMessage(saffron::ArchivedMessage(data, "_2nd_msg").release());
	for (int32 i = 0; data->HasMessage("_l_items", i); i++) {
		std::unique_ptr<BListItem> item =
			saffron::InstantiateArchived<BListItem>(data, "_l_items", i);
		if (item == nullptr)
			continue;
		// The item's own selection is the list's to keep.
		const bool selected = item->IsSelected();
		item->Deselect();
		if (!AddItem(item.get()))
			continue;
		BListItem* added = item.release();
		if (selected)
			Select(IndexOf(added), true);
	}
}

BArchivable* BListView::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BListView"))
		return nullptr;
	return new BListView(data);
}

status_t BListView::Archive(BMessage* data, bool deep) const
{
	status_t status = BView::Archive(data, deep);
	if (status == B_OK)
		status = data->AddInt32("_lv_type", int32(ListType()));
	if (status == B_OK && SelectionMessage() != nullptr)
		status = data->AddMessage("_msg", SelectionMessage());
	if (status == B_OK && InvocationMessage() != nullptr)
		status = data->AddMessage("_2nd_msg", InvocationMessage());
	for (int32 i = 0; status == B_OK && deep && i < CountItems(); i++) {
		const BListItem* item = ItemAt(i);
		BMessage archive;
		status = item->Archive(&archive, true);
		if (status == B_OK)
			status = data->AddMessage("_l_items", &archive);
	}
	return status;
}
