// A label and, right of its divider, a pop-up button showing the current choice of a menu.
#pragma once

#include <memory>

#include <InterfaceDefs.h>
#include <String.h>
#include <View.h>

class BMenu;
class BMenuBar;
class BMenuItem;

namespace saffron {
class ControlParts;
class MenuFieldBar;
} // namespace saffron

// The field holds a one-item menu bar from its divider to its right edge; the item opens the
// field's menu, and shows its marked item when the menu's label comes from the marked item
// (as a BPopUpMenu's does), its name otherwise. `fixedSize` is accepted: the button always
// reaches the field's right edge.
class _EXPORT BMenuField : public BView {
public:
	// The field takes ownership of `menu`.
	BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BMenuField(BRect frame, const char* name, const char* label, BMenu* menu, bool fixedSize,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Without a frame, for a layout. Takes ownership of `menu`.
	BMenuField(
		const char* name, const char* label, BMenu* menu, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BMenuField(const char* label, BMenu* menu, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	~BMenuField() override;

	// Archiving (MenuFieldArchive.cpp): "_label", "_align", "_divide", "_disable" and, deep,
	// "_menu", the menu's archive.
	explicit BMenuField(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	// Space, Enter or Down opens the menu.
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;
	void FrameResized(float newWidth, float newHeight) override;
	void GetPreferredSize(float* width, float* height) override;
	// For layouts: the label and the widest choice at the least; the field may grow across.
	BSize MinSize() override;
	BSize MaxSize() override;
	BSize PreferredSize() override;
	// Items that place the label and the menu bar in two cells of a layout (a grid's columns):
	// the field's frame then holds both cells and its divider follows the bar's cell. The
	// layout they are added to owns them; each is made once, and later calls give it again.
	BLayoutItem* CreateLabelLayoutItem();
	BLayoutItem* CreateMenuBarLayoutItem();

	BMenu* Menu() const;
	BMenuBar* MenuBar() const;
	// The bar's item, whose label the button shows.
	BMenuItem* MenuItem() const;

	virtual void SetLabel(const char* label);
	const char* Label() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	// How the label lies left of the divider.
	virtual void SetAlignment(alignment label);
	alignment Alignment() const;
	// The x of the divider between the label and the button, in the field's coordinates.
	virtual void SetDivider(float divider);
	float Divider() const;
	void ShowPopUpMarker();
	void HidePopUpMarker();

private:
	void _Init(const char* label, BMenu* menu);
	void _PlaceBar();
	saffron::ControlParts& _Parts();

	BString fLabel;
	BMenu* fMenu;
	saffron::MenuFieldBar* fBar;
	std::unique_ptr<saffron::ControlParts> fParts;
	alignment fAlignment;
	float fDivider;
	bool fEnabled;
};
