// A layout that shows one of its items at a time, like a stack of cards.
#pragma once

#include <AbstractLayout.h>

// Every item gets the whole layout area; only the visible one is shown. Items come in hidden,
// and SetVisibleItem chooses the one to show. The sizes let any item fit: the largest minimum
// and preferred, and the smallest maximum (no less than the minimum).
class _EXPORT BCardLayout : public BAbstractLayout {
public:
	BCardLayout();
	~BCardLayout() override;

	BLayoutItem* VisibleItem() const;
	int32 IndexOfVisibleItem() const;
	// Shows the item at `index` (or `item`) and hides the one shown before; -1 (or null) hides
	// every item.
	void SetVisibleItem(int32 index);
	void SetVisibleItem(BLayoutItem* item);

	BSize BaseMinSize() override;
	BSize BaseMaxSize() override;
	BSize BasePreferredSize() override;
	BAlignment BaseAlignment() override;

protected:
	bool ItemAdded(BLayoutItem* item, int32 atIndex) override;
	void ItemRemoved(BLayoutItem* item, int32 fromIndex) override;
	void DoLayout() override;

private:
	BLayoutItem* fVisibleItem;
};
