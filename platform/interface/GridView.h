// A view whose children a grid layout places in cells.
#pragma once

#include <GridLayout.h>
#include <View.h>

class _EXPORT BGridView : public BView {
public:
	BGridView(float horizontal = B_USE_DEFAULT_SPACING, float vertical = B_USE_DEFAULT_SPACING);
	BGridView(const char* name, float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING);
	~BGridView() override;

	// Only a BGridLayout is taken; any other layout is deleted and the view keeps its own.
	void SetLayout(BLayout* layout) override;
	BGridLayout* GridLayout() const;
};
