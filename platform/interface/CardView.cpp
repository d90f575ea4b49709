// BCardView: a panel-coloured view with a card layout.
#include "CardView.h"

#include <InterfaceDefs.h>

BCardView::BCardView() :
	BCardView(nullptr)
{
}

BCardView::BCardView(const char* name) :
	BView(name, 0, new BCardLayout())
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

BCardView::~BCardView() = default;

void BCardView::SetLayout(BLayout* layout)
{
	// The cast also fails for null, so a null layout changes nothing. CardLayout's unchecked cast
	// relies on this test to keep other layout types out.
	if (dynamic_cast<BCardLayout*>(layout) == nullptr) {
		delete layout;
		return;
	}
	BView::SetLayout(layout);
}

BCardLayout* BCardView::CardLayout() const
{
	return static_cast<BCardLayout*>(GetLayout());
}
