// A line between groups of menu items; it is never chosen.
#pragma once

#include <MenuItem.h>

class _EXPORT BSeparatorItem : public BMenuItem {
public:
	BSeparatorItem();
	~BSeparatorItem() override;

	// Archiving (SeparatorItemArchive.cpp): nothing beyond the class.
	explicit BSeparatorItem(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	// A separator stays disabled.
	void SetEnabled(bool enabled) override;

protected:
	void GetContentSize(float* width, float* height) override;
	void Draw() override;
};
