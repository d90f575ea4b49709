// One item of a list view; subclasses draw it.
#pragma once

#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>

class BFont;
class BView;

class _EXPORT BListItem {
public:
	BListItem(uint32 outlineLevel = 0, bool expanded = true);
	virtual ~BListItem();

	// Draws the item into `owner` within `frame`; `complete` asks for the background too.
	virtual void DrawItem(BView* owner, BRect frame, bool complete = false) = 0;
	// Sets the height (and width) from the owner's font.
	virtual void Update(BView* owner, const BFont* font);

	float Height() const;
	float Width() const;
	void SetHeight(float height);
	void SetWidth(float width);
	bool IsSelected() const;
	void Select();
	void Deselect();
	void SetEnabled(bool enabled);
	bool IsEnabled() const;
	bool IsExpanded() const;
	void SetExpanded(bool expanded);
	uint32 OutlineLevel() const;
	// An outline list sets it for an item it adds under another.
	void SetOutlineLevel(uint32 level);

private:
	float fWidth;
	float fHeight;
	uint32 fOutlineLevel;
	bool fSelected;
	bool fEnabled;
	bool fExpanded;
};

// A list item that shows one line of text.
class _EXPORT BStringItem : public BListItem {
public:
	BStringItem(const char* text, uint32 outlineLevel = 0, bool expanded = true);
	~BStringItem() override;

	void DrawItem(BView* owner, BRect frame, bool complete = false) override;
	void Update(BView* owner, const BFont* font) override;
	void SetText(const char* text);
	const char* Text() const;

private:
	BString fText;
	// From the top of the item's frame to the baseline of its text.
	float fBaselineOffset;
};
