// BGridView: a panel-coloured view with a grid layout.
#include "GridView.h"

#include <InterfaceDefs.h>

// Creates a view that has a BGridLayout from the start and accepts no other kind later, which is
// why GridLayout can cast without checking.
BGridView::BGridView(float horizontal, float vertical) :
	BGridView(nullptr, horizontal, vertical)
{
}

BGridView::BGridView(const char* name, float horizontal, float vertical) :
	BView(name, 0, new BGridLayout(horizontal, vertical))
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

BGridView::~BGridView() = default;

void BGridView::SetLayout(BLayout* layout)
{
	// Null fails the cast too; deleting it does nothing, and the present layout stays.
	if (dynamic_cast<BGridLayout*>(layout) == nullptr) {
		delete layout;
		return;
	}
	BView::SetLayout(layout);
}

BGridLayout* BGridView::GridLayout() const
{
	return static_cast<BGridLayout*>(GetLayout());
}
