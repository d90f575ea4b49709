// Drawing the gallery's pictures into bitmaps through views attached to them.
#include "GalleryPictures.h"

#include <memory>

#include <Bitmap.h>
#include <View.h>

namespace saffron::tool {

namespace {

// A new bitmap of `bounds` in `space`, after `draw` has drawn into a view attached to it.
template <class Draw> BBitmap* DrawInto(BRect bounds, color_space space, Draw&& draw)
{
	auto bitmap = std::make_unique<BBitmap>(bounds, space, true);
	if (!bitmap->IsValid() || !bitmap->Lock())
		return nullptr;
	auto* view = new BView(bitmap->Bounds(), "", B_FOLLOW_NONE, 0);
	bitmap->AddChild(view);
	draw(view);
	view->Sync();
	bitmap->RemoveChild(view);
	delete view;
	bitmap->Unlock();
	return bitmap.release();
}

uint8 Mix(uint8 from, uint8 to, float weight)
{
	return uint8(from + (to - from) * weight + 0.5f);
}

// Three filled ellipses give a petal a darker middle and a lighter rim.
void DrawPetal(BView* view, BRect frame, rgb_color color)
{
	const rgb_color rim = {
		Mix(color.red, 255, 0.35f), Mix(color.green, 255, 0.35f), Mix(color.blue, 255, 0.35f), 255};
	const rgb_color vein = {
		Mix(color.red, 0, 0.25f), Mix(color.green, 0, 0.25f), Mix(color.blue, 0, 0.25f), 255};
	view->SetHighColor(rim);
	view->FillEllipse(frame);
	view->SetHighColor(color);
	view->FillEllipse(frame.InsetByCopy(2, 2));
	view->SetHighColor(vein);
	const float middle = (frame.left + frame.right) / 2;
	view->StrokeLine(BPoint(middle, frame.top + 8), BPoint(middle, frame.bottom - 6));
}

} // namespace

BBitmap* MakeGradient(BRect bounds, rgb_color top, rgb_color bottom)
{
	return DrawInto(bounds, B_CMAP8, [&](BView* view) {
		const BRect area = view->Bounds();
		const float height = area.Height() > 0 ? area.Height() : 1;
		for (float y = area.top; y <= area.bottom; y++) {
			const float weight = (y - area.top) / height;
			view->SetHighColor(Mix(top.red, bottom.red, weight),
				Mix(top.green, bottom.green, weight), Mix(top.blue, bottom.blue, weight));
			view->StrokeLine(BPoint(area.left, y), BPoint(area.right, y));
		}
	});
}

BBitmap* MakeCrocus()
{
	return DrawInto(BRect(0, 0, 149, 119), B_RGB32, [](BView* view) {
		view->SetHighColor(B_TRANSPARENT_32_BIT);
		view->FillRect(view->Bounds());

		// Grass-like leaves fanning out from the foot, a stem, and a closed bud beside it.
		const rgb_color leaf = {74, 150, 64, 255};
		const rgb_color darkLeaf = {46, 112, 44, 255};
		const float blades[][3] = {{60, 44, 52}, {66, 58, 40}, {84, 96, 44}, {90, 110, 56}};
		for (const auto& blade : blades) {
			view->SetHighColor(blade[0] < 75 ? darkLeaf : leaf);
			for (float dx = 0; dx < 4; dx++)
				view->StrokeLine(BPoint(blade[0] + dx, 119), BPoint(blade[1] + dx / 2, blade[2]));
		}
		view->SetHighColor(leaf);
		view->FillRect(BRect(73, 80, 77, 119));
		view->FillRect(BRect(27, 90, 29, 119));
		DrawPetal(view, BRect(18, 60, 38, 96), {150, 100, 200, 255});

		// The cup of petals: the back ones darker, the front pair open in the middle.
		const rgb_color back = {112, 62, 160, 255};
		const rgb_color side = {138, 86, 190, 255};
		const rgb_color front = {164, 112, 214, 255};
		DrawPetal(view, BRect(58, 4, 92, 72), back);
		DrawPetal(view, BRect(36, 14, 68, 78), side);
		DrawPetal(view, BRect(82, 14, 114, 78), side);

		// The three saffron threads rise from the middle of the cup.
		const rgb_color thread = {214, 48, 20, 255};
		const rgb_color threadTip = {250, 140, 30, 255};
		const BPoint base(75, 70);
		const BPoint tips[] = {BPoint(60, 18), BPoint(75, 11), BPoint(90, 18)};
		for (const BPoint& tip : tips) {
			view->SetHighColor(thread);
			for (float dx = -1; dx <= 1; dx++)
				view->StrokeLine(BPoint(base.x + dx, base.y), BPoint(tip.x + dx, tip.y));
			view->SetHighColor(threadTip);
			view->FillEllipse(tip, 3, 4);
		}

		DrawPetal(view, BRect(46, 36, 76, 90), front);
		DrawPetal(view, BRect(74, 36, 104, 90), front);
	});
}

} // namespace saffron::tool
