// A rectangular area of a window (or of a bitmap that accepts views) that draws and takes input.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <Alignment.h>
#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Region.h>
#include <Size.h>

class BBitmap;
class BCursor;
class BGradient;
class BLayout;
class BLayoutItem;
class BMessage;
class BPicture;
class BPolygon;
class BScrollBar;
class BScrollView;
class BShape;
class BString;
class BWindow;

namespace saffron {
class DrawingTarget;
struct LayoutAccess;
struct PictureData;
namespace display {
struct PointerShape;
} // namespace display
namespace render {
class ClipList;
class Path;
class SpanSet;
} // namespace render
} // namespace saffron

// What SetMouseEventMask asks for, and how.
enum {
	B_POINTER_EVENTS = 0x00000001,
	B_KEYBOARD_EVENTS = 0x00000002,
};

enum {
	B_LOCK_WINDOW_FOCUS = 0x00000001,
	B_SUSPEND_VIEW_FOCUS = 0x00000002,
	B_NO_POINTER_HISTORY = 0x00000004,
	B_FULL_POINTER_HISTORY = 0x00000008,
};

class _EXPORT BView : public BHandler {
public:
	// `frame` is in the parent's coordinates; the view's own coordinates start at (0, 0).
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	// A view for layouts: its parent's layout gives it its frame. `flags` gain B_SUPPORTS_LAYOUT;
	// the view takes ownership of `layout`, if any.
	BView(const char* name, uint32 flags, BLayout* layout = nullptr);
	// Deletes the children, last first. A view must be removed from its parent before it is
	// deleted; the window and the bitmap do that for the views they hold.
	~BView() override;

	// Archiving (ViewArchive.cpp): "_frame", "_resize_mode", "_flags", the font ("_fname":
	// family and style; "_fflt": size, shear, rotation), "_color" (high, low and view colour,
	// each an rgb_color's four bytes as an int32), "_psize", "_ploc", "_dmod", "_lmcapjoin",
	// "_lmmiter", "_blend", and in a deep archive the children's archives in "_views".
	explicit BView(BMessage* data);
	static BArchivable* Instantiate(BMessage* data);
	status_t Archive(BMessage* data, bool deep = true) const override;

	// Hooks, called in the window's thread with the window locked.
	virtual void AttachedToWindow();
	virtual void AllAttached();
	virtual void DetachedFromWindow();
	virtual void AllDetached();
	virtual void Draw(BRect updateRect);
	virtual void DrawAfterChildren(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void KeyUp(const char* bytes, int32 numBytes);
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void MakeFocus(bool focus = true);
	// The window became the active one (it gets the keys) or stopped being it; every view of
	// the window hears it, after the window's own WindowActivated.
	virtual void WindowActivated(bool active);
	virtual void GetPreferredSize(float* width, float* height);
	virtual void ResizeToPreferred();
	void MessageReceived(BMessage* message) override;
	// Called at the window's pulse rate while the view's flags hold B_PULSE_NEEDED, in the
	// window's thread. The default does nothing.
	virtual void Pulse();

	// Hierarchy. A child added to a view inside a window is attached to the window at once.
	void AddChild(BView* child, BView* before = nullptr);
	virtual bool RemoveChild(BView* child);
	bool RemoveSelf();
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* NextSibling() const;
	BView* PreviousSibling() const;
	BView* FindView(const char* name) const;
	// Null for a view at the top of a window or of a bitmap.
	BView* Parent() const;
	// Null for a view attached to no window (a view in a bitmap has no window).
	BWindow* Window() const;
	bool IsFocus() const;

	// Geometry.
	BRect Frame() const;
	BRect Bounds() const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void ResizeBy(float dx, float dy);
	void ResizeTo(float width, float height);
	uint32 ResizingMode() const { return fResizingMode; }
	void SetResizingMode(uint32 mode) { fResizingMode = mode; }
	uint32 Flags() const { return fFlags; }
	void SetFlags(uint32 flags) { fFlags = flags; }
	// Hide and Show nest: a view hidden twice shows again on the second Show; a Show with no
	// Hide to undo does nothing. Hiding a view takes the keyboard focus from it and from the
	// views inside it.
	virtual void Hide();
	virtual void Show();
	// Hidden itself or inside a hidden view.
	bool IsHidden() const;

	void ConvertToParent(BPoint* point) const;
	BPoint ConvertToParent(BPoint point) const;
	void ConvertFromParent(BPoint* point) const;
	BPoint ConvertFromParent(BPoint point) const;
	void ConvertToParent(BRect* rect) const;
	BRect ConvertToParent(BRect rect) const;
	void ConvertFromParent(BRect* rect) const;
	BRect ConvertFromParent(BRect rect) const;
	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;

	// The pointer in this view's coordinates and the buttons held.
	void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
	// With B_POINTER_EVENTS in `mask` the view gets every mouse move, press and release from
	// now until the next release, wherever the pointer goes: over other views and, while a
	// button is held, outside the window (ViewCursor.cpp). It is usually called from MouseDown,
	// to follow a drag. B_KEYBOARD_EVENTS and the `options` are taken and change nothing: the
	// window's focus never moves during a press here (B_LOCK_WINDOW_FOCUS), and keys go to the
	// focus view as ever. B_ERROR when the view is in no window.
	status_t SetMouseEventMask(uint32 mask, uint32 options = 0);

	// Drawing state.
	virtual void SetHighColor(rgb_color color);
	void SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color HighColor() const;
	virtual void SetLowColor(rgb_color color);
	void SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color LowColor() const;
	// B_TRANSPARENT_32_BIT: the update paints no background for this view.
	// The pointer's look over this view and the views inside it that set none; null gives the
	// view the look of its parent's again (ViewCursor.cpp). The window shows it as it handles
	// the change.
	void SetViewCursor(const BCursor* cursor, bool sync = true);

	virtual void SetViewColor(rgb_color color);
	void SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color ViewColor() const;
	virtual void SetDrawingMode(drawing_mode mode);
	drawing_mode DrawingMode() const;
	void SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc);
	void GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const;
	// Strokes are this many pixels wide, rounded to a whole number (at least one).
	void SetPenSize(float size);
	float PenSize() const;
	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	void GetFont(BFont* font) const;
	void SetFontSize(float size);
	void GetFontHeight(font_height* height) const;
	float StringWidth(const char* text) const;
	float StringWidth(const char* text, int32 length) const;
	// BFont::TruncateString with the view's font.
	void TruncateString(BString* inOut, uint32 mode, float width) const;

	void MovePenTo(BPoint point);
	void MovePenTo(float x, float y);
	void MovePenBy(float x, float y);
	BPoint PenLocation() const;

	// Clipping: the view's visible area is further cut to `region`; null removes the constraint.
	virtual void ConstrainClippingRegion(BRegion* region);
	void GetClippingRegion(BRegion* region) const;

	// A picture laid down under Draw at every update, after the view colour. The view keeps a
	// copy, so `bitmap` may be deleted at once. `followFlags` move the destination as the view's
	// size changes, by the rules of a resizing mode (B_FOLLOW_LEFT_RIGHT stretches it);
	// `options` tile it across and down the bounds from there.
	void SetViewBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect,
		uint32 followFlags = B_FOLLOW_TOP | B_FOLLOW_LEFT, uint32 options = B_TILE_BITMAP);
	void SetViewBitmap(const BBitmap* bitmap, uint32 followFlags = B_FOLLOW_TOP | B_FOLLOW_LEFT,
		uint32 options = B_TILE_BITMAP);
	void ClearViewBitmap();

	// Drawing. A view attached to no window or bitmap ignores these calls; empty or inverted
	// rectangles and null bitmaps or strings draw nothing.
	void StrokeLine(BPoint toPoint, const pattern& p = B_SOLID_HIGH);
	void StrokeLine(BPoint start, BPoint end, const pattern& p = B_SOLID_HIGH);
	void StrokeRect(BRect rect, const pattern& p = B_SOLID_HIGH);
	void FillRect(BRect rect, const pattern& p = B_SOLID_HIGH);
	void StrokeRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
	void FillRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
	void StrokeEllipse(BRect rect, const pattern& p = B_SOLID_HIGH);
	void StrokeEllipse(
		BPoint center, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
	void FillEllipse(BRect rect, const pattern& p = B_SOLID_HIGH);
	void FillEllipse(BPoint center, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
	void FillRegion(BRegion* region, const pattern& p = B_SOLID_HIGH);

	// Arcs, triangles, polygons, curves and shapes (ViewShapes.cpp). Angles are degrees,
	// counter-clockwise from the positive x axis; an arc is the part of the ellipse in the
	// rectangle (or around the centre) that the angles cut, and a filled arc is that slice of
	// FillEllipse's pixels. Fills cover their outline's pixels too. The `bounds` arguments are
	// hints and may be left out.
	void StrokeArc(BRect rect, float startAngle, float arcAngle, const pattern& p = B_SOLID_HIGH);
	void StrokeArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
		const pattern& p = B_SOLID_HIGH);
	void FillArc(BRect rect, float startAngle, float arcAngle, const pattern& p = B_SOLID_HIGH);
	void FillArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
		const pattern& p = B_SOLID_HIGH);
	void StrokeTriangle(BPoint p1, BPoint p2, BPoint p3, const pattern& p = B_SOLID_HIGH);
	void StrokeTriangle(
		BPoint p1, BPoint p2, BPoint p3, BRect bounds, const pattern& p = B_SOLID_HIGH);
	void FillTriangle(BPoint p1, BPoint p2, BPoint p3, const pattern& p = B_SOLID_HIGH);
	void FillTriangle(
		BPoint p1, BPoint p2, BPoint p3, BRect bounds, const pattern& p = B_SOLID_HIGH);
	void StrokePolygon(
		const BPolygon* polygon, bool closed = true, const pattern& p = B_SOLID_HIGH);
	void StrokePolygon(const BPoint* pointArray, int32 numPoints, bool closed = true,
		const pattern& p = B_SOLID_HIGH);
	void StrokePolygon(const BPoint* pointArray, int32 numPoints, BRect bounds, bool closed = true,
		const pattern& p = B_SOLID_HIGH);
	void FillPolygon(const BPolygon* polygon, const pattern& p = B_SOLID_HIGH);
	void FillPolygon(const BPoint* pointArray, int32 numPoints, const pattern& p = B_SOLID_HIGH);
	void FillPolygon(
		const BPoint* pointArray, int32 numPoints, BRect bounds, const pattern& p = B_SOLID_HIGH);
	// Four points: the start, two control points and the end. FillBezier closes the curve with
	// a straight line back to the start.
	void StrokeBezier(BPoint* controlPoints, const pattern& p = B_SOLID_HIGH);
	void FillBezier(BPoint* controlPoints, const pattern& p = B_SOLID_HIGH);
	void StrokeShape(BShape* shape, const pattern& p = B_SOLID_HIGH);
	void FillShape(BShape* shape, const pattern& p = B_SOLID_HIGH);
	// The same fills with a gradient's colour at each pixel, in place of the pattern.
	void FillRect(BRect rect, const BGradient& gradient);
	void FillRoundRect(BRect rect, float xRadius, float yRadius, const BGradient& gradient);
	void FillEllipse(BRect rect, const BGradient& gradient);
	void FillEllipse(BPoint center, float xRadius, float yRadius, const BGradient& gradient);
	void FillArc(BRect rect, float startAngle, float arcAngle, const BGradient& gradient);
	void FillTriangle(BPoint p1, BPoint p2, BPoint p3, const BGradient& gradient);
	void FillPolygon(const BPolygon* polygon, const BGradient& gradient);
	void FillBezier(BPoint* controlPoints, const BGradient& gradient);
	void FillShape(BShape* shape, const BGradient& gradient);
	void FillRegion(BRegion* region, const BGradient& gradient);
	// How wide strokes end and turn corners; the default is B_BUTT_CAP, B_MITER_JOIN.
	void SetLineMode(
		cap_mode lineCap, join_mode lineJoin, float miterLimit = B_DEFAULT_MITER_LIMIT);
	join_mode LineJoinMode() const;
	cap_mode LineCapMode() const;
	float LineMiterLimit() const;
	// B_NONZERO (the default) or B_EVEN_ODD, for polygons and shapes whose contours cross.
	void SetFillRule(int32 rule);
	int32 FillRule() const;

	// Pictures (ViewPicture.cpp). Between BeginPicture and EndPicture the view's drawing calls
	// are recorded into the picture instead of drawn, and its state changes are recorded as
	// well as made. BeginPicture empties the picture, AppendToPicture adds to it; a picture
	// begun while another is recorded is also drawn into that one when it ends. EndPicture
	// returns the picture, null when none is recorded.
	void BeginPicture(BPicture* picture);
	void AppendToPicture(BPicture* picture);
	BPicture* EndPicture();
	// Draws the recorded calls moved to `where` (the pen when left out), starting from the
	// view's state, which is as it was afterwards.
	void DrawPicture(const BPicture* picture);
	void DrawPicture(const BPicture* picture, BPoint where);
	void DrawPictureAsync(const BPicture* picture);
	void DrawPictureAsync(const BPicture* picture, BPoint where);

	// The baseline starts at the pen (or `where`), and the pen moves past the text.
	void DrawString(const char* text, escapement_delta* delta = nullptr);
	void DrawString(const char* text, BPoint where, escapement_delta* delta = nullptr);
	void DrawString(const char* text, int32 length, escapement_delta* delta = nullptr);
	void DrawString(
		const char* text, int32 length, BPoint where, escapement_delta* delta = nullptr);

	// The bitmap's `srcRect` (its own coordinates) scaled onto `dstRect` (the view's).
	void DrawBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect);
	void DrawBitmap(const BBitmap* bitmap, BRect dstRect);
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	// At the pen.
	void DrawBitmap(const BBitmap* bitmap);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect srcRect, BRect dstRect);
	void DrawBitmapAsync(const BBitmap* bitmap, BPoint where);

	// Scrolling, in whole pixels: the bounds start at the point scrolled to, and the children
	// and what was drawn move with the contents. The pixels already drawn are moved inside the
	// backing store and only the strip they uncover is redrawn; the scroll bars that target the
	// view follow.
	virtual void ScrollTo(BPoint where);
	void ScrollTo(float x, float y);
	void ScrollBy(float dx, float dy);
	// Copies the pixels inside `src` to `dst` (view coordinates, the size of `src`); the part
	// of `dst` whose source is not on view is redrawn.
	void CopyBits(BRect src, BRect dst);
	// Called when a scroll view takes this view as its target.
	virtual void TargetedByScrollView(BScrollView* scrollView);
	// The scroll bar of that orientation whose target is this view, or null.
	BScrollBar* ScrollBar(orientation direction) const;

	// Drag and drop (ViewDrag.cpp), while a mouse button is held: a copy of `message` goes
	// with the pointer until the buttons are released, and is then dropped on the view under
	// the pointer, in this window or another of the application, which gets it in
	// MessageReceived with WasDropped() true. Views of this window that the pointer passes
	// meanwhile get it in MouseMoved. `dragRect` (this view's coordinates) or `bitmap` (which
	// the view takes ownership of; `offset` is the pointer's place in it) stand for what is
	// dragged. Replies to a dropped message are not delivered to `replyTo`.
	void DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo = nullptr);
	void DragMessage(
		BMessage* message, BBitmap* bitmap, BPoint offset, BHandler* replyTo = nullptr);
	void DragMessage(BMessage* message, BBitmap* bitmap, drawing_mode dragMode, BPoint offset,
		BHandler* replyTo = nullptr);

	// Layout (ViewLayout.cpp). The sizes a layout may give the view, each an explicit size
	// where one is set (a dimension left B_SIZE_UNSET takes the computed one); the computed ones
	// come from the view's layout, or without one from GetPreferredSize (minimum and preferred)
	// and B_SIZE_UNLIMITED (maximum). The alignment places the view in a larger cell; unset, it
	// is centred.
	virtual BSize MinSize();
	virtual BSize MaxSize();
	virtual BSize PreferredSize();
	virtual BAlignment LayoutAlignment();
	void SetExplicitMinSize(BSize size);
	void SetExplicitMaxSize(BSize size);
	void SetExplicitPreferredSize(BSize size);
	// Minimum, maximum and preferred at once.
	void SetExplicitSize(BSize size);
	void SetExplicitAlignment(BAlignment alignment);
	BSize ExplicitMinSize() const;
	BSize ExplicitMaxSize() const;
	BSize ExplicitPreferredSize() const;
	BAlignment ExplicitAlignment() const;
	// Whether the view's height depends on its width (wrapped text), and the heights it wants
	// for `width`; any out-parameter may be null. The defaults: no, and the heights unchanged.
	virtual bool HasHeightForWidth();
	virtual void GetHeightForWidth(float width, float* min, float* max, float* preferred);
	// The layout that places the children; the view takes ownership of it and deletes the one it
	// had. Children the view has, and children added later, join it. Null removes it.
	virtual void SetLayout(BLayout* layout);
	BLayout* GetLayout() const;
	// Adds `child` to the view's layout; false without a layout.
	bool AddChild(BLayoutItem* child);
	// The view's sizes may have changed: the layouts it lies in compute theirs again, and the
	// window lays out again before it next draws. `descendants` tells every view below too.
	void InvalidateLayout(bool descendants = false);
	void EnableLayoutInvalidation();
	void DisableLayoutInvalidation();
	bool IsLayoutInvalidationDisabled();
	// Whether the children are placed for the present sizes.
	bool IsLayoutValid() const;
	// Places the children (DoLayout) if they need it, or when `force`, then does the same below.
	void Layout(bool force);
	// Asks for the children to be placed again at the next layout pass.
	void Relayout();

	// Updates.
	void Invalidate(BRect rect);
	void Invalidate(const BRegion* region);
	void Invalidate();
	// Makes what was drawn reach the display (and waits for it).
	void Sync() const;
	void Flush() const;

	// Scripting (ViewScripting.cpp): "Frame" (BRect, in the parent's coordinates) and "Hidden"
	// (bool) are got and set directly; "View" by index or reverse index names a child, by name
	// any view below this one (as FindView), and B_COUNT_PROPERTIES of "View" counts the
	// children. Suite "suite/vnd.Be-view".
	BHandler* ResolveSpecifier(BMessage* message, int32 index, BMessage* specifier, int32 what,
		const char* property) override;
	status_t GetSupportedSuites(BMessage* data) override;

protected:
	// Layout hooks: InvalidateLayout was called; the children are to be placed. The default
	// DoLayout has the layout place them.
	virtual void LayoutInvalidated(bool descendants = false);
	virtual void DoLayout();

private:
	friend class BWindow;
	friend class BBitmap;
	friend class BScrollBar;
	friend class saffron::DrawingTarget;
	friend struct saffron::LayoutAccess;

	struct State;
	struct ViewBitmap;

	// Answers a scripted get, set or count of the properties above; true when it did.
	bool _HandleScripting(BMessage* message);

	BRect fFrame;
	uint32 fResizingMode;
	uint32 fFlags;
	BView* fParent;
	std::vector<BView*> fChildren;
	saffron::DrawingTarget* fTarget;
	bool fHidden;
	// Implementers may add fields and private helpers below.

	// The Hide calls no Show has undone yet; fHidden is true while there are any.
	int32 fHideLevel = 0;

	struct Clip;

	// The view's own coordinates of its left-top corner: (0, 0) by default; the top view of a
	// bitmap has the bitmap's bounds' corner, so that its views' frames count from there, and
	// scrolling moves it. Whoever changes it calls _GeometryChanged().
	BPoint fOrigin;

	// Where this view's (0, 0) lies in its parent's coordinates. This and _TargetOffset are the
	// one transform from a view's coordinates to its parent's, its target's (window or bitmap)
	// and so the screen's; fOrigin is applied here and nowhere else.
	BPoint _ParentOffset() const { return fFrame.LeftTop() - fOrigin; }
	// Target coordinates (pixels, (0, 0) the first) of this view's (0, 0): the sum of the
	// _ParentOffset of the view and of its ancestors, kept until the geometry changes.
	BPoint _TargetOffset() const;
	// The pixels this view may draw on now, in target coordinates: its bounds cut by every
	// ancestor, less its shown children (unless B_DRAW_ON_CHILDREN), within its constrained
	// region and, during an update, the update region. Empty when it may draw nothing. Kept
	// between calls; made again only after _GeometryChanged(), a new constraint or a new update.
	const saffron::render::ClipList& _Clip() const;
	// A frame, the hierarchy, hiding or showing, or an origin changed in this view's target:
	// every view there makes its offset and clip again when next asked.
	void _GeometryChanged();
	bool _IsTopView() const;
	bool _IsShownInTarget() const;
	void _Attach(saffron::DrawingTarget* target);
	void _Detach();
	void _CallAttached();
	void _CallDetached();
	// Moves and resizes the children by their resizing modes after this view changed size.
	void _LayOutChildren(float dx, float dy);
	void _SetFrame(BRect frame);
	// The hierarchy part of AddChild, which layouts use for the views they place.
	void _AddChild(BView* child, BView* before);
	// The children need placing at the window's next layout pass.
	void _RequestLayout();
	// Takes the view out of every layout it lies in, deleting the items that stood for it.
	void _LeaveLayouts();
	void _InvalidateFrameInParent(BRect frame);
	void _DrawViewBitmap(const saffron::render::ClipList& clip);
	// Fills `area` (target coordinates) with `color` in copy mode, whatever the state says.
	void _FillRegion(const saffron::render::ClipList& area, rgb_color color);
	// Runs `paint` for one drawing call, clipped to the visible area, with the view's state and
	// `fill`. `area` (view coordinates, rounded to pixels as shapes are) bounds what the call may
	// change, for the next flush; when it is invalid the paint step says so itself (the
	// DrawCall's `changed`).
	template <class Paint> void _Paint(const pattern& fill, BRect area, Paint&& paint);
	void _DrawText(const char* text, int32 length, BPoint where, escapement_delta* delta);
	// Paints the pixels `build` adds (target coordinates; it gets the view-to-target offset)
	// with `fill`, or with `gradient` when it is not null.
	void _PaintSpans(const pattern& fill, const BGradient* gradient,
		const std::function<void(saffron::render::SpanSet&, BPoint)>& build);
	// Whether strokes are wider than one pixel, which the one-pixel paths cannot draw.
	bool _HasWidePen() const;
	// Strokes the path `build` makes (target coordinates, from the view-to-target offset) with
	// the pen, or fills it by the fill rule, outline included.
	void _StrokePath(
		const pattern& p, const std::function<void(saffron::render::Path&, BPoint)>& build);
	void _FillPath(const pattern& p, const BGradient* gradient,
		const std::function<void(saffron::render::Path&, BPoint)>& build);
	void _FillArc(
		BRect rect, float startAngle, float arcAngle, const pattern& p, const BGradient* gradient);
	void _FillShape(BShape* shape, const pattern& p, const BGradient* gradient);
	// Wide strokes of the basic shapes, centred on their one-pixel outlines.
	void _StrokeWideLine(BPoint start, BPoint end, const pattern& p);
	void _StrokeWideRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p);
	void _StrokeWideEllipse(BRect rect, const pattern& p);

	// Moves the pixels of `area` (target pixels) by `dx`, `dy` within it and marks for redrawing
	// what the move uncovers or brings in from outside what the view shows.
	void _MovePixels(const BRect& area, BRect destination, int32 dx, int32 dy);
	// A wheel turned over the view: its scroll bars, else its parent's, scroll.
	void _WheelChanged(BMessage* message);

	// Adds `op` to the picture being recorded; false when none is (ViewPicture.cpp).
	// The picture being recorded, which drawing calls go to instead of the target; null when none.
	saffron::PictureData* _Recording() const;

	std::unique_ptr<State> fState;
	std::shared_ptr<const saffron::display::PointerShape> fCursor;
	std::unique_ptr<ViewBitmap> fViewBitmap;
	// The pictures being recorded, the innermost last (ViewPicture.cpp).
	std::vector<BPicture*> fPictures;
	std::unique_ptr<Clip> fClip;
	// Explicit sizes and the layout (ViewLayout.cpp).
	struct LayoutData;
	std::unique_ptr<LayoutData> fLayoutData;
	// The scroll bars whose target this view is; they tell the view when they come and go.
	BScrollBar* fHorizontalScrollBar = nullptr;
	BScrollBar* fVerticalScrollBar = nullptr;
};
