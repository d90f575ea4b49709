// A control that picks a colour: four ramps (grey, red, green, blue) and a field for each
// component.
#pragma once

#include <Control.h>

class BTextControl;

enum color_control_layout {
	B_CELLS_4x64 = 4,
	B_CELLS_8x32 = 8,
	B_CELLS_16x16 = 16,
	B_CELLS_32x8 = 32,
	B_CELLS_64x4 = 64,
};

// The value is the colour as an int32: red in the highest byte, then green, blue and alpha. The
// ramps fill an area of the layout's columns and rows of `cellSize` pixels each, stacked from
// the top: grey (setting all three components), red, green and blue, each ramp running from
// none at the left to full at the right. The screens are 32-bit, so the ramps are always shown,
// never the 8-bit palette's cells. Pressing on a ramp, and dragging along it, takes the
// component from the pointer; the release invokes. The fields (named "_red", "_green" and
// "_blue") take a number from 0 to 255 and invoke on Enter. The invocation carries "be:value"
// (int32) besides "when" and "source".
class _EXPORT BColorControl : public BControl {
public:
	// Takes ownership of `message`. `useOffscreen` is accepted for the platform's signature; the
	// control draws into its window's backing store in any case.
	BColorControl(BPoint start, color_control_layout layout, float cellSize, const char* name,
		BMessage* message = nullptr, bool useOffscreen = false);
	~BColorControl() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void MessageReceived(BMessage* message) override;
	void GetPreferredSize(float* width, float* height) override;
	void ResizeToPreferred() override;
	// For layouts: the ramps and the fields set every size.
	BSize MinSize() override;
	BSize MaxSize() override;
	BSize PreferredSize() override;
	status_t Invoke(BMessage* message = nullptr) override;

	void SetValue(int32 value) override;
	void SetValue(rgb_color color);
	rgb_color ValueAsColor();
	void SetEnabled(bool enabled) override;

	virtual void SetCellSize(float size);
	float CellSize() const;
	virtual void SetLayout(color_control_layout layout);
	color_control_layout Layout() const;

private:
	// The ramps' area, bevel included, in the view's coordinates.
	BRect _RampArea() const;
	// Ramp `index` (0 grey, 1 red, 2 green, 3 blue) inside the bevel.
	BRect _RampFrame(int32 index) const;
	// Takes ramp `ramp`'s component from the pointer's x.
	void _TrackRamp(int32 ramp, float x);
	// Puts the fields right of the ramps and shows the value in them.
	void _LayOutFields();
	void _ShowValueInFields();

	color_control_layout fLayout;
	float fCellSize;
	BTextControl* fFields[3];
	// The ramp a press began on, -1 when none is tracked.
	int32 fTrackedRamp;
	// The fields are being set from the value, which they must not send back.
	bool fShowingValue;
};
