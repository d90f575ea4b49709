// Colour gradients that the Fill calls paint with: colour stops along offsets 0 to 255.
#pragma once

#include <vector>

#include <GraphicsDefs.h>
#include <Point.h>

// The colours of a gradient, each at an offset from 0 (where the gradient starts) to 255 (where
// it ends). Between two stops the colour, alpha included, runs linearly; before the first and
// after the last the end colours hold. The subclasses say where the gradient lies, in the
// coordinates of the view that fills with it.
class _EXPORT BGradient {
public:
	enum Type {
		TYPE_LINEAR = 0,
		TYPE_RADIAL,
		TYPE_RADIAL_FOCUS,
		TYPE_DIAMOND,
		TYPE_CONIC,
		TYPE_NONE
	};

	struct ColorStop {
		ColorStop();
		ColorStop(const rgb_color c, float o);
		ColorStop(uint8 r, uint8 g, uint8 b, uint8 a, float o);
		ColorStop(const ColorStop& other);
		ColorStop& operator=(const ColorStop& other) = default;

		bool operator!=(const ColorStop& other) const;

		rgb_color color;
		float offset;
	};

	BGradient();
	BGradient(const BGradient& other);
	virtual ~BGradient();

	BGradient& operator=(const BGradient& other);
	bool operator==(const BGradient& other) const;
	bool operator!=(const BGradient& other) const;
	bool ColorStopsAreEqual(const BGradient& other) const;

	void SetColorStops(const BGradient& other);
	// Appends a stop and returns its index.
	int32 AddColor(const rgb_color& color, float offset);
	// Inserts a stop at `index` (the end when it is past it); false for a negative index.
	bool AddColorStop(const ColorStop& colorStop, int32 index);
	bool RemoveColor(int32 index);
	bool SetColorStop(int32 index, const ColorStop& colorStop);
	bool SetColor(int32 index, const rgb_color& color);
	bool SetOffset(int32 index, float offset);
	void SortColorStopsByOffset();

	int32 CountColorStops() const;
	// Null when `index` is out of range. Valid until the stops change.
	ColorStop* ColorStopAt(int32 index) const;
	ColorStop* ColorStopAtFast(int32 index) const;
	// The first of CountColorStops() stops; null when there is none.
	ColorStop* ColorStops() const;
	void MakeEmpty();

	Type GetType() const { return fType; }

protected:
	Type fType;
	// Where the subclass places the gradient: start and end of a linear one, centre (the start)
	// and radius of a radial one.
	BPoint fStart;
	BPoint fEnd;
	float fRadius;

private:
	// Mutable because the platform hands out writable stops from const gradients.
	mutable std::vector<ColorStop> fColorStops;
};
