// A view that shows one of its children at a time, through a card layout.
#pragma once

#include <CardLayout.h>
#include <View.h>

class _EXPORT BCardView : public BView {
public:
	BCardView();
	explicit BCardView(const char* name);
	~BCardView() override;

	// Only a BCardLayout is taken; any other layout is deleted and the view keeps its own.
	void SetLayout(BLayout* layout) override;
	BCardLayout* CardLayout() const;
};
