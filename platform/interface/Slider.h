// A slider: a thumb that runs along a bar between a minimum and a maximum value.
#pragma once

#include <memory>

#include <Control.h>

class BMessageRunner;

enum hash_mark_location {
	B_HASH_MARKS_NONE = 0,
	B_HASH_MARKS_TOP = 1,
	B_HASH_MARKS_LEFT = 1,
	B_HASH_MARKS_BOTTOM = 2,
	B_HASH_MARKS_RIGHT = 2,
	B_HASH_MARKS_BOTH = 3,
};

enum thumb_style {
	B_BLOCK_THUMB,
	B_TRIANGLE_THUMB,
};

// The label stands at the top left and UpdateText() at the top right; the limit labels under the
// ends of a horizontal bar, or above (maximum) and below (minimum) a vertical one, whose
// minimum is at the bottom. Pressing on the bar moves the thumb there and drags it: each change
// while dragging sends the modification message, and the release sends the message. With the
// focus, the arrow keys move the value by KeyIncrementValue(), Page Up and Page Down by a tenth of
// the range, Home and End to the limits, each sending the message; so does the wheel. The
// messages carry "be:value" (int32) besides "when" and "source". Value() is always within the
// limits. While the thumb is dragged the slider looks at the pointer at most once every
// SnoozeAmount() microseconds: a move that comes sooner is taken when that pause is over, the
// latest place winning.
class _EXPORT BSlider : public BControl {
public:
	// Takes ownership of `message`.
	BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue,
		int32 maxValue, thumb_style thumbType = B_BLOCK_THUMB,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
	// Without a frame, for a layout; takes ownership of `message`.
	BSlider(const char* name, const char* label, BMessage* message, int32 minValue, int32 maxValue,
		orientation posture, thumb_style thumbType = B_BLOCK_THUMB,
		uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
	~BSlider() override;

	void Draw(BRect updateRect) override;
	void FrameResized(float newWidth, float newHeight) override;
	void MessageReceived(BMessage* message) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void DetachedFromWindow() override;
	void GetPreferredSize(float* width, float* height) override;
	void SetValue(int32 value) override;

	// Sent while the thumb is dragged, on every change of the value; takes ownership of
	// `message` (null sends nothing).
	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const;

	// Ignored when `minimum` > `maximum`; the value is moved within the new limits.
	virtual void SetLimits(int32 minimum, int32 maximum);
	void GetLimits(int32* minimum, int32* maximum) const;
	virtual void SetLimitLabels(const char* minLabel, const char* maxLabel);
	const char* MinLimitLabel() const;
	const char* MaxLimitLabel() const;

	// A value of at least 1.
	virtual void SetKeyIncrementValue(int32 value);
	int32 KeyIncrementValue() const;
	// `count` marks spread evenly from one end of the bar to the other (none below 2).
	virtual void SetHashMarkCount(int32 count);
	int32 HashMarkCount() const;
	virtual void SetHashMarks(hash_mark_location where);
	hash_mark_location HashMarks() const;
	virtual void SetStyle(thumb_style style);
	thumb_style Style() const;
	virtual void SetBarColor(rgb_color color);
	rgb_color BarColor() const;
	// The part of the bar from the minimum to the thumb in `color` (when given) or the last
	// colour set; false leaves the whole bar in the bar colour.
	virtual void UseFillColor(bool useFill, const rgb_color* color = nullptr);
	bool FillColor(rgb_color* color) const;
	virtual void SetOrientation(orientation posture);
	orientation Orientation() const;
	// The bar's thickness in pixels, at least 3; 6 unless set.
	virtual void SetBarThickness(float thickness);
	float BarThickness() const;

	// The text shown at the top right, asked for at every drawing; null (the default) shows none.
	// A subclass returns a string that lives at least until the next call.
	virtual const char* UpdateText() const;

	// The position of the value along the bar, from 0 at the minimum to 1 at the maximum.
	virtual void SetPosition(float position);
	float Position() const;
	// The value of the bar at `point` (view coordinates), within the limits.
	virtual int32 ValueForPoint(BPoint point) const;

	// The pause between looks at the pointer while the thumb is dragged, in microseconds: 20000
	// unless set, kept between 5000 and 1000000.
	void SetSnoozeAmount(int32 microseconds);
	int32 SnoozeAmount() const;

	virtual BRect BarFrame() const;
	virtual BRect HashMarksFrame() const;
	virtual BRect ThumbFrame() const;

	// The drawing steps Draw runs in turn.
	virtual void DrawSlider();
	virtual void DrawBar();
	virtual void DrawHashMarks();
	virtual void DrawThumb();
	virtual void DrawFocusMark();
	virtual void DrawText();

private:
	// Sends a copy of `model` with the value added; nothing without a model.
	void _Send(const BMessage* model);
	// Moves the thumb to the pointer while dragging, sending the modification message on a change.
	void _TrackTo(BPoint where);
	// Dragging (SliderTracking.cpp): takes `where` now, or when the pause since the last look at
	// the pointer is over.
	void _PointerMoved(BPoint where);
	void _TakePendingPoint();
	void _StopTracking();
	// Sets the value and, when it changed, sends the message.
	void _ChangeByUser(int64 value);
	// The pixel along the bar for `value`: an x for a horizontal slider, a y for a vertical one.
	float _Coordinate(int32 value) const;
	// The height of one line of the font, and the rows the texts and hash marks take.
	float _LineHeight() const;
	float _TopRows() const;
	bool _HasTopText() const;

	BMessage* fModificationMessage;
	int32 fMin;
	int32 fMax;
	int32 fKeyIncrement;
	int32 fHashMarkCount;
	hash_mark_location fHashMarks;
	thumb_style fStyle;
	orientation fOrientation;
	float fBarThickness;
	rgb_color fBarColor;
	rgb_color fFillColor;
	bool fUseFillColor;
	BString fMinLabel;
	BString fMaxLabel;
	bool fTracking;
	int32 fSnoozeAmount;
	// While dragging: when the pointer was last looked at, and the place a later move left to
	// take once the pause is over (with the runner that says when).
	bigtime_t fLastPoll;
	bool fPointPending;
	BPoint fPendingPoint;
	std::unique_ptr<BMessageRunner> fPollRunner;
};
