// The one-item menu bar inside a menu field, drawn as a pop-up button.
#pragma once

#include <MenuBar.h>

namespace saffron {

class MenuFieldBar : public BMenuBar {
public:
	explicit MenuFieldBar(BRect frame);
	~MenuFieldBar() override;

	// Unlike a window's own menu bar, the button never becomes the key menu bar.
	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	// A press anywhere on the button opens the menu.
	void MouseDown(BPoint where) override;

	void SetShowsMarker(bool shows);

private:
	bool fShowsMarker;
};

} // namespace saffron
