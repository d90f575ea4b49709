// BGroupView: a panel-coloured view with a group layout.
#include "GroupView.h"

#include <InterfaceDefs.h>

// Creates a view that has a BGroupLayout from the start and accepts no other kind later, which is
// why GroupLayout can cast without checking.
BGroupView::BGroupView(orientation orientation, float spacing) :
	BGroupView(nullptr, orientation, spacing)
{
}

BGroupView::BGroupView(const char* name, orientation orientation, float spacing) :
	BView(name, 0, new BGroupLayout(orientation, spacing))
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

BGroupView::~BGroupView() = default;

void BGroupView::SetLayout(BLayout* layout)
{
	// Null fails the cast too; deleting it does nothing, and the present layout stays.
	if (dynamic_cast<BGroupLayout*>(layout) == nullptr) {
		delete layout;
		return;
	}
	BView::SetLayout(layout);
}

BGroupLayout* BGroupView::GroupLayout() const
{
	return static_cast<BGroupLayout*>(GetLayout());
}
