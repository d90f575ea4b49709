// One item of a list view; subclasses draw it.
#pragma once

#include <Archivable.h>
#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>

class BFont;
class BView;

class _EXPORT BListItem : public BArchivable {
public:
	BListItem(uint32 outlineLevel = 0, bool expanded = true);
	~BListItem() override;

	// Archiving (ListItemArchive.cpp): "_sel", "_disable", "_li_expanded" and
	// "_li_outline_level". The class is abstract, so it has no Instantiate.
	explicit BListItem(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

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

	// Archiving (StringItemArchive.cpp): an item's fields and "_label", the text.
	explicit BStringItem(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	void DrawItem(BView* owner, BRect frame, bool complete = false) override;
	void Update(BView* owner, const BFont* font) override;
	void SetText(const char* text);
	const char* Text() const;

private:
	BString fText;
	// From the top of the item's frame to the baseline of its text.
	float fBaselineOffset;
};
