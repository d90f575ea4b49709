// The gallery window's top view: a title band and labelled frames around groups of widgets.
#pragma once

#include <vector>

#include <String.h>
#include <View.h>

namespace saffron::tool {

// Fills the window in the panel colour, draws the title band across its top and one labelled
// frame per group; the widgets themselves are its children.
class GalleryPanel : public BView {
public:
	GalleryPanel(BRect frame, const char* title, const char* subtitle);

	// A frame around `area` (this view's coordinates) with `label` over its top edge.
	void AddGroup(BRect area, const char* label);

	void Draw(BRect updateRect) override;

	// The band's height; the groups start below it.
	static constexpr float kTitleHeight = 44;
	static const rgb_color kPanelColor;

private:
	struct Group {
		BRect area;
		BString label;
	};

	void _DrawTitle();
	void _DrawGroup(const Group& group);

	BString fTitle;
	BString fSubtitle;
	std::vector<Group> fGroups;
};

} // namespace saffron::tool
