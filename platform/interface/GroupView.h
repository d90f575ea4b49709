// A view whose children a group layout places in one row or column.
#pragma once

#include <GroupLayout.h>
#include <View.h>

class _EXPORT BGroupView : public BView {
public:
	BGroupView(orientation orientation = B_HORIZONTAL, float spacing = B_USE_DEFAULT_SPACING);
	BGroupView(const char* name, orientation orientation = B_HORIZONTAL,
		float spacing = B_USE_DEFAULT_SPACING);
	~BGroupView() override;

	// Only a BGroupLayout is taken; any other layout is deleted and the view keeps its own.
	void SetLayout(BLayout* layout) override;
	BGroupLayout* GroupLayout() const;
};
