// A labelled control's label and field items, and the frame and divider they give the control.
#include "ControlPartItem.h"

#include <algorithm>
#include <new>

#include <Layout.h>
#include <LayoutUtils.h>
#include <View.h>

#include "ViewPrivate.h"

namespace saffron {

// One part of a control: sizes from the control, explicit sizes of its own, visible while the
// control is not hidden, and a frame of its own that the control's frame is made from.
class ControlPartItem : public BLayoutItem {
public:
	ControlPartItem(ControlParts* parts, ControlPart part) :
		fParts(parts),
		fPart(part),
		fFrame(0, 0, -1, -1)
	{
		LayoutAccess::AddItem(fParts->fControl, this);
	}

	~ControlPartItem() override
	{
		LayoutAccess::RemoveItem(fParts->fControl, this);
		fParts->_Forget(this);
	}

	BSize MinSize() override { return BLayoutUtils::ComposeSize(fExplicitMin, _Sizes().min); }
	BSize MaxSize() override { return BLayoutUtils::ComposeSize(fExplicitMax, _Sizes().max); }
	BSize PreferredSize() override
	{
		return BLayoutUtils::ComposeSize(fExplicitPreferred, _Sizes().preferred);
	}
	// The label keeps to the left of its cell, the field fills its cell across; both are
	// centred down.
	BAlignment Alignment() override
	{
		const BAlignment own(fPart == ControlPart::kLabel ? B_ALIGN_LEFT : B_ALIGN_USE_FULL_WIDTH,
			B_ALIGN_VERTICAL_CENTER);
		return BLayoutUtils::ComposeAlignment(fExplicitAlignment, own);
	}
	void SetExplicitMinSize(BSize size) override
	{
		fExplicitMin = size;
		InvalidateLayout();
	}
	void SetExplicitMaxSize(BSize size) override
	{
		fExplicitMax = size;
		InvalidateLayout();
	}
	void SetExplicitPreferredSize(BSize size) override
	{
		fExplicitPreferred = size;
		InvalidateLayout();
	}
	void SetExplicitAlignment(BAlignment alignment) override
	{
		fExplicitAlignment = alignment;
		InvalidateLayout();
	}

	bool IsVisible() override { return !LayoutAccess::IsHiddenItself(fParts->fControl); }
	void SetVisible(bool visible) override
	{
		if (visible)
			fParts->fControl->Show();
		else
			fParts->fControl->Hide();
	}
	BRect Frame() override { return fFrame; }
	void SetFrame(BRect frame) override
	{
		fFrame = frame;
		fParts->_Placed();
	}
	// The control, so that it becomes a child of the view the layout places items in, and
	// leaves the layout when it leaves that view.
	BView* View() override { return fParts->fControl; }

private:
	struct Sizes {
		BSize min;
		BSize max;
		BSize preferred;
	};

	Sizes _Sizes()
	{
		const BSize preferred = fParts->fSize(fPart);
		if (fPart == ControlPart::kLabel)
			return {preferred, preferred, preferred};
		return {preferred, BSize(B_SIZE_UNLIMITED, preferred.height), preferred};
	}

	ControlParts* fParts;
	ControlPart fPart;
	BRect fFrame;
	BSize fExplicitMin;
	BSize fExplicitMax;
	BSize fExplicitPreferred;
	BAlignment fExplicitAlignment;
};

ControlParts::ControlParts(BView* control, SizeFunction size, DivideFunction divide) :
	fControl(control),
	fSize(std::move(size)),
	fDivide(std::move(divide)),
	fLabel(nullptr),
	fField(nullptr)
{
}

ControlParts::~ControlParts()
{
	// The items ask this object for sizes: they go with it, out of their layouts first.
	for (ControlPartItem* item : {fLabel, fField}) {
		if (item != nullptr) {
			item->RemoveSelf();
			delete item;
		}
	}
}

BLayoutItem* ControlParts::Item(ControlPart part)
{
	ControlPartItem*& item = part == ControlPart::kLabel ? fLabel : fField;
	if (item == nullptr)
		item = new (std::nothrow) ControlPartItem(this, part);
	return item;
}

void ControlParts::_Forget(ControlPartItem* item)
{
	if (fLabel == item)
		fLabel = nullptr;
	if (fField == item)
		fField = nullptr;
}

void ControlParts::_Placed()
{
	BRect frame;
	for (ControlPartItem* item : {fLabel, fField}) {
		if (item != nullptr && item->Layout() != nullptr && item->Frame().IsValid())
			frame = frame.IsValid() ? frame | item->Frame() : item->Frame();
	}
	if (!frame.IsValid())
		return;
	LayoutAccess::SetFrame(fControl, frame);
	const bool fieldPlaced =
		fField != nullptr && fField->Layout() != nullptr && fField->Frame().IsValid();
	fDivide(fieldPlaced ? fField->Frame().left - frame.left : 0);
}

} // namespace saffron
