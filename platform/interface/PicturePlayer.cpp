// Pictures: their recorded calls read back and made again on a view, or only checked.
#include <memory>
#include <string>
#include <vector>

#include <Bitmap.h>
#include <Gradient.h>
#include <Picture.h>
#include <Polygon.h>
#include <Region.h>
#include <Shape.h>
#include <View.h>

#include "PictureCodingPrivate.h"
#include "PicturePrivate.h"

namespace saffron {

namespace {

// Reads one call's arguments and, with a view, makes the call.
class CallPlayer {
public:
	// Made for a single call; all it keeps are references and the view, which may be null.
	CallPlayer(const PictureData& picture, BView* view, PictureReader& reader) :
		fPicture(picture),
		fView(view),
		fIn(reader)
	{
	}

	// False means an unknown operation, arguments that are too short or out of range, or bytes
	// left over.
	bool Play(PictureOp op);

private:
	// Reads `values` (exactly what the call holds) and then, with a view, runs `call`.
	template <typename Call, typename... Values> bool _Call(Call call, Values&&... values)
	{
		// The values are read in the order given, which must be the order they were recorded in.
		// They are the same variables that `call` captured by reference, so by the time it runs
		// they are filled.
		if (!fIn.ReadAll(values...))
			return false;
		if (fView != nullptr)
			call();
		return true;
	}

	// The index is compared with the list of the picture being played, so the callers can use it
	// on that list without another check.
	bool _ReadIndex(uint32& index, size_t count) { return fIn.Read(index) && index < count; }

	const PictureData& fPicture;
	BView* fView;
	PictureReader& fIn;
};

bool CallPlayer::Play(PictureOp op)
{
	// These variables serve many cases. Points and rectangles come back moved by the offset, while
	// x and y are plain numbers such as radii, angles or sizes and stay as recorded.
	BView* view = fView;
	rgb_color color;
	BPoint a;
	BPoint b;
	BPoint c;
	BRect rect;
	float x = 0;
	float y = 0;
	pattern p;
	std::unique_ptr<BGradient> gradient;
	std::vector<BPoint> points;
	switch (op) {
	case PictureOp::kSetHighColor:
		return _Call([&] { view->SetHighColor(color); }, color);
	case PictureOp::kSetLowColor:
		return _Call([&] { view->SetLowColor(color); }, color);
	case PictureOp::kSetDrawingMode: {
		// Left unset here: the lambda uses it only after a successful read.
		drawing_mode mode;
		return _Call([&] { view->SetDrawingMode(mode); }, mode);
	}
	case PictureOp::kSetBlendingMode: {
		source_alpha alpha;
		alpha_function function;
		return _Call([&] { view->SetBlendingMode(alpha, function); }, alpha, function);
	}
	case PictureOp::kSetPenSize:
		return _Call([&] { view->SetPenSize(x); }, x);
	case PictureOp::kSetFont: {
		BFont font;
		// The mask tells SetFont which of the font's properties to apply, so it is recorded next
		// to the full font.
		uint32 mask = 0;
		return _Call([&] { view->SetFont(&font, mask); }, font, mask);
	}
	case PictureOp::kSetFontSize:
		return _Call([&] { view->SetFontSize(x); }, x);
	case PictureOp::kMovePenTo:
		return _Call([&] { view->MovePenTo(a); }, a);
	case PictureOp::kSetLineMode: {
		cap_mode cap;
		join_mode join;
		return _Call([&] { view->SetLineMode(cap, join, x); }, cap, join, x);
	}
	case PictureOp::kSetFillRule: {
		int32 rule = 0;
		return _Call([&] { view->SetFillRule(rule); }, rule);
	}
	case PictureOp::kStrokeLine:
		return _Call([&] { view->StrokeLine(a, b, p); }, a, b, p);
	case PictureOp::kStrokeRect:
		return _Call([&] { view->StrokeRect(rect, p); }, rect, p);
	case PictureOp::kFillRect:
		return _Call([&] { view->FillRect(rect, p); }, rect, p);
	case PictureOp::kStrokeRoundRect:
		return _Call([&] { view->StrokeRoundRect(rect, x, y, p); }, rect, x, y, p);
	case PictureOp::kFillRoundRect:
		return _Call([&] { view->FillRoundRect(rect, x, y, p); }, rect, x, y, p);
	case PictureOp::kStrokeEllipse:
		return _Call([&] { view->StrokeEllipse(rect, p); }, rect, p);
	case PictureOp::kFillEllipse:
		return _Call([&] { view->FillEllipse(rect, p); }, rect, p);
	case PictureOp::kFillRegion: {
		BRegion region;
		return _Call([&] { view->FillRegion(&region, p); }, region, p);
	}
	// Here x is the start angle and y the span of the arc; for round rectangles the same two are
	// the corner radii.
	case PictureOp::kStrokeArc:
		return _Call([&] { view->StrokeArc(rect, x, y, p); }, rect, x, y, p);
	case PictureOp::kFillArc:
		return _Call([&] { view->FillArc(rect, x, y, p); }, rect, x, y, p);
	case PictureOp::kStrokePolygon: {
		bool closed = false;
		return _Call([&] { view->StrokePolygon(points.data(), int32(points.size()), closed, p); },
			points, closed, p);
	}
	case PictureOp::kFillPolygon:
		return _Call([&] { view->FillPolygon(points.data(), int32(points.size()), p); }, points, p);
	case PictureOp::kStrokeBezier:
		// The BezierPoints wrapper picks the overload that insists on four points. Passing the
		// plain vector would let any number through to a function that takes only a pointer.
		return _Call([&] { view->StrokeBezier(points.data(), p); }, BezierPoints{points}, p);
	case PictureOp::kFillBezier:
		return _Call([&] { view->FillBezier(points.data(), p); }, BezierPoints{points}, p);
	case PictureOp::kStrokeShape: {
		BShape shape;
		return _Call([&] { view->StrokeShape(&shape, p); }, shape, p);
	}
	case PictureOp::kFillShape: {
		BShape shape;
		return _Call([&] { view->FillShape(&shape, p); }, shape, p);
	}
	case PictureOp::kDrawString: {
		std::string text;
		bool spaced = false;
		escapement_delta delta;
		// The spacing is read even when `spaced` is false, so the arguments have one fixed layout;
		// the flag only decides whether the view gets the spacing or null.
		return _Call(
			[&] {
				view->DrawString(text.data(), int32(text.size()), a, spaced ? &delta : nullptr);
			},
			text, a, spaced, delta);
	}
	case PictureOp::kDrawBitmap: {
		uint32 index = 0;
		BRect source;
		// The index and the source rectangle are read by hand, the one for its bound, the other
		// because it lies in the bitmap and must not move with the view's offset. _Call then reads
		// the destination and checks that nothing is left.
		if (!_ReadIndex(index, fPicture.bitmaps.size()) || !fIn.ReadUnmoved(source))
			return false;
		return _Call([&] { view->DrawBitmap(fPicture.bitmaps[index].get(), source, rect); }, rect);
	}
	case PictureOp::kDrawPicture: {
		uint32 index = 0;
		// Without a view the inner picture's own calls are not looked at here; ReadPicture checks
		// them when it reads that picture.
		if (!_ReadIndex(index, fPicture.pictures.size()))
			return false;
		return _Call([&] { view->DrawPicture(fPicture.pictures[index].get(), a); }, a);
	}
	case PictureOp::kFillRectGradient:
		// The gradient can be dereferenced because a successful read has always made one.
		return _Call([&] { view->FillRect(rect, *gradient); }, rect, gradient);
	case PictureOp::kFillRoundRectGradient:
		return _Call([&] { view->FillRoundRect(rect, x, y, *gradient); }, rect, x, y, gradient);
	case PictureOp::kFillEllipseGradient:
		return _Call([&] { view->FillEllipse(rect, *gradient); }, rect, gradient);
	case PictureOp::kFillRegionGradient: {
		BRegion region;
		return _Call([&] { view->FillRegion(&region, *gradient); }, region, gradient);
	}
	case PictureOp::kFillArcGradient:
		return _Call([&] { view->FillArc(rect, x, y, *gradient); }, rect, x, y, gradient);
	case PictureOp::kFillTriangleGradient:
		return _Call([&] { view->FillTriangle(a, b, c, *gradient); }, a, b, c, gradient);
	case PictureOp::kFillPolygonGradient: {
		// This case does without _Call because it adds a condition: an empty list is refused, with
		// or without a view, before a polygon is built from it.
		if (!fIn.ReadAll(points, gradient) || points.empty())
			return false;
		if (view != nullptr) {
			BPolygon polygon(points.data(), int32(points.size()));
			view->FillPolygon(&polygon, *gradient);
		}
		return true;
	}
	case PictureOp::kFillBezierGradient:
		return _Call(
			[&] { view->FillBezier(points.data(), *gradient); }, BezierPoints{points}, gradient);
	case PictureOp::kFillShapeGradient: {
		BShape shape;
		return _Call([&] { view->FillShape(&shape, *gradient); }, shape, gradient);
	}
	}
	// The switch has no default, so a code that names no operation ends here and makes the whole
	// picture bad data.
	return false;
}

} // namespace

// With a null view the calls are only checked, as ReadPicture does. With a view each call is made
// as soon as it is read, so what was drawn before a bad call stays drawn. A picture without calls
// gives B_OK.
status_t PlayPicture(const PictureData& picture, BView* view, BPoint offset)
{
	PictureReader calls(picture.ops.data(), picture.ops.size(), offset);
	while (!calls.AtEnd()) {
		uint16 code = 0;
		uint32 length = 0;
		if (!calls.Read(code) || !calls.Read(length))
			return B_BAD_DATA;
		// Takes exactly this call's arguments and moves on to the next call. A rectangle call is 2
		// + 4 + 16 bytes, so the next one starts 22 bytes after it.
		const uint8* arguments = calls.Take(length);
		if (arguments == nullptr)
			return B_BAD_DATA;
		// Each call gets a reader of its own slice, so it cannot run into the next call, and bytes
		// it leaves unread are noticed.
		PictureReader reader(arguments, length, offset);
		CallPlayer player(picture, view, reader);
		if (!player.Play(static_cast<PictureOp>(code)))
			return B_BAD_DATA;
	}
	return B_OK;
}

} // namespace saffron
