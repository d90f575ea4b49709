// Drawing the gallery's title band and group frames.
#include "GalleryPanel.h"

#include <Font.h>

namespace saffron::tool {

namespace {

// Paints the gallery's background decoration: a title band across the top and an etched, labelled
// frame for each group added. AddGroup stores a group and invalidates its area, and Draw later
// repaints the band and the frames that the update touches. Each drawing method sets the colours
// and fonts it needs, since the view's state carries over between them.
const rgb_color kSaffron = {244, 180, 40, 255};
const rgb_color kSaffronDark = {196, 120, 20, 255};
const rgb_color kTitleText = {60, 30, 10, 255};
const rgb_color kFrameShadow = {160, 160, 160, 255};
const rgb_color kFrameLight = {255, 255, 255, 255};
const rgb_color kLabelText = {40, 40, 40, 255};

} // namespace

const rgb_color GalleryPanel::kPanelColor = {224, 224, 224, 255};

GalleryPanel::GalleryPanel(BRect frame, const char* title, const char* subtitle) :
	BView(frame, "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
	fTitle(title),
	fSubtitle(subtitle)
{
	SetViewColor(kPanelColor);
}

void GalleryPanel::AddGroup(BRect area, const char* label)
{
	fGroups.push_back(Group{area, BString(label)});
	Invalidate(area);
}

void GalleryPanel::Draw(BRect updateRect)
{
	_DrawTitle();
	for (const Group& group : fGroups) {
		// The area is widened by 2 at the sides and 8 above and below because the label rises over
		// the top edge: a group at y = 100 is redrawn for updates from y = 92.
		if (group.area.InsetByCopy(-2, -8).Intersects(updateRect))
			_DrawGroup(group);
	}
}

void GalleryPanel::_DrawTitle()
{
	const BRect band(Bounds().left, 0, Bounds().right, kTitleHeight - 1);
	SetHighColor(kSaffron);
	FillRect(band);
	SetHighColor(kSaffronDark);
	StrokeLine(BPoint(band.left, band.bottom), BPoint(band.right, band.bottom));

	SetLowColor(kSaffron);
	SetHighColor(kTitleText);
	BFont font(be_bold_font);
	font.SetSize(20);
	SetFont(&font);
	DrawString(fTitle.String(), BPoint(14, 29));
	// DrawString leaves the pen at the end of the text, which places the subtitle after a title of
	// any width.
	const float titleEnd = PenLocation().x;
	font = *be_plain_font;
	font.SetSize(12);
	SetFont(&font);
	DrawString(fSubtitle.String(), BPoint(titleEnd + 16, 28));
}

void GalleryPanel::_DrawGroup(const Group& group)
{
	// An etched frame: a shadow line with a light line just inside it.
	const BRect outer = group.area;
	const BRect inner = outer.OffsetByCopy(1, 1);
	// The light line goes first so that the shadow wins where the two outlines cross.
	SetHighColor(kFrameLight);
	StrokeRoundRect(inner, 4, 4);
	SetHighColor(kFrameShadow);
	StrokeRoundRect(outer, 4, 4);

	BFont font(be_bold_font);
	font.SetSize(11);
	SetFont(&font);
	font_height height;
	font.GetHeight(&height);
	const float width = font.StringWidth(group.label.String());
	// Centres the label on the frame's top line. With an ascent of 10 the baseline is 4 below the
	// line, and the patch that blanks the frame behind the text runs from 6 above to 7 below.
	const BPoint where(outer.left + 10, outer.top + height.ascent / 2 - 1);
	SetHighColor(kPanelColor);
	FillRect(BRect(where.x - 4, outer.top - height.ascent / 2 - 1, where.x + width + 3,
		outer.top + height.ascent / 2 + 2));
	SetLowColor(kPanelColor);
	SetHighColor(kLabelText);
	DrawString(group.label.String(), where);
}

} // namespace saffron::tool
