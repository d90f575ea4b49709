// The layout items that place a labelled control's label and field in two cells of a layout.
#pragma once

#include <functional>

#include <LayoutItem.h>

namespace saffron {

enum class ControlPart {
	kLabel,
	kField,
};

class ControlPartItem;

// A labelled control (a text control, a menu field) keeps one of these. It makes the control's
// two part items; once the layout has placed them, the control's frame is the rectangle that
// holds both and its divider stands where the field's cell begins, so that the control draws
// its label in the one cell and its field in the other. The layout owns the items; the control
// takes them out of their layouts and deletes them when it goes first.
class ControlParts {
public:
	// The preferred size of a part, in the BSize sense. The label's is also its minimum and
	// maximum; the field's is its minimum, and the field may grow across.
	using SizeFunction = std::function<BSize(ControlPart part)>;
	// Sets the control's divider: the x of the field's left edge in the control's coordinates.
	using DivideFunction = std::function<void(float divider)>;

	ControlParts(BView* control, SizeFunction size, DivideFunction divide);
	ControlParts(const ControlParts&) = delete;
	ControlParts& operator=(const ControlParts&) = delete;
	~ControlParts();

	// The item of `part`: a new one the first time, else the one made before (null when memory
	// runs out). The caller hands it to a layout, which then owns it.
	BLayoutItem* Item(ControlPart part);

private:
	friend class ControlPartItem;

	void _Forget(ControlPartItem* item);
	// A part was placed: the control takes the frame of both and the divider between them.
	void _Placed();

	BView* fControl;
	SizeFunction fSize;
	DivideFunction fDivide;
	ControlPartItem* fLabel;
	ControlPartItem* fField;
};

} // namespace saffron
