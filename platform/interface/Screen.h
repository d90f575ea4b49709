// The screen a window is on: its frame, colour space and pixels.
#pragma once

#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <Rect.h>

class BBitmap;
class BWindow;

class _EXPORT BScreen {
public:
	explicit BScreen(screen_id id = B_MAIN_SCREEN_ID);
	explicit BScreen(BWindow* window);
	~BScreen();

	bool IsValid();
	status_t SetToNext();
	screen_id ID();

	// (0, 0, width - 1, height - 1).
	BRect Frame();
	color_space ColorSpace();

	// Copies the screen's pixels inside `bounds` (the whole screen when null) into `bitmap`,
	// which is made the right size by the caller. The pointer is never drawn in this kit.
	status_t ReadBitmap(BBitmap* bitmap, bool drawCursor = false, BRect* bounds = nullptr);
	// A new bitmap of the screen's pixels inside `bounds`; the caller owns it.
	status_t GetBitmap(BBitmap** bitmap, bool drawCursor = false, BRect* bounds = nullptr);

	// The kit's 256-colour palette, which B_CMAP8 pixels index (ScreenColors.cpp): the index
	// nearest a colour (the transparent index for B_TRANSPARENT_32_BIT), an index's colour, and
	// the index of the inverted colour.
	const color_map* ColorMap();
	uint8 IndexForColor(rgb_color color);
	uint8 IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color ColorForIndex(const uint8 index);
	uint8 InvertIndex(uint8 index);

private:
	bool fValid;
};
