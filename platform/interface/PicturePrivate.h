// What a picture holds: its recorded calls as bytes, with the bitmaps and pictures they draw.
#pragma once

#include <memory>
#include <vector>

#include <Point.h>
#include <SupportDefs.h>

class BBitmap;
class BPicture;
class BView;

namespace saffron {

// The recorded calls. Each is a PictureOp (uint16), the length of its arguments (uint32) and the
// arguments, little-endian, each as PictureWriter writes it. Bitmaps and pictures drawn are kept
// beside the calls, which name them by their index.
struct PictureData {
	std::vector<uint8> ops;
	std::vector<std::shared_ptr<const BBitmap>> bitmaps;
	std::vector<std::shared_ptr<const BPicture>> pictures;
};

// What the kit's own code reaches of a picture.
struct PictureAccess {
	static PictureData& Data(const BPicture& picture);
};

// The calls a picture records. The numbers are part of the flattened form: never renumber.
enum class PictureOp : uint16 {
	kSetHighColor = 1,
	kSetLowColor,
	kSetDrawingMode,
	kSetBlendingMode,
	kSetPenSize,
	kSetFont,
	kSetFontSize,
	kMovePenTo,
	kSetLineMode,
	kSetFillRule,
	kStrokeLine,
	kStrokeRect,
	kFillRect,
	kStrokeRoundRect,
	kFillRoundRect,
	kStrokeEllipse,
	kFillEllipse,
	kFillRegion,
	kStrokeArc,
	kFillArc,
	kStrokePolygon,
	kFillPolygon,
	kStrokeBezier,
	kFillBezier,
	kStrokeShape,
	kFillShape,
	kDrawString,
	kDrawBitmap,
	kDrawPicture,
	// Gradient fills: the same arguments as the pattern fills, a gradient in place of the pattern.
	kFillRectGradient,
	kFillRoundRectGradient,
	kFillEllipseGradient,
	kFillRegionGradient,
	kFillArcGradient,
	kFillTriangleGradient,
	kFillPolygonGradient,
	kFillBezierGradient,
	kFillShapeGradient,
};

// Replays the calls of `picture` on `view`, their coordinates moved by `offset`. With a null
// view it only checks them: B_BAD_DATA for a call that is unknown, cut short, longer than its
// arguments, or holds a value the call cannot take (a drawing mode that does not exist, a
// bitmap or picture index past the lists). Numbers are taken as they are, as from a caller.
status_t PlayPicture(const PictureData& picture, BView* view, BPoint offset);

} // namespace saffron
