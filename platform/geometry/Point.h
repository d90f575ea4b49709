// A point in a view's or the screen's coordinates; integer coordinates name pixels.
#pragma once

#include <SupportDefs.h>

class BRect;

class _EXPORT BPoint {
public:
	float x;
	float y;

	constexpr BPoint() :
		x(0),
		y(0)
	{
	}
	constexpr BPoint(float x, float y) :
		x(x),
		y(y)
	{
	}

	void Set(float newX, float newY)
	{
		x = newX;
		y = newY;
	}
	// Moves the point into `rect` if it lies outside.
	void ConstrainTo(BRect rect);
	void PrintToStream() const;

	BPoint operator+(const BPoint& other) const { return BPoint(x + other.x, y + other.y); }
	BPoint operator-(const BPoint& other) const { return BPoint(x - other.x, y - other.y); }
	BPoint operator-() const { return BPoint(-x, -y); }
	BPoint& operator+=(const BPoint& other)
	{
		x += other.x;
		y += other.y;
		return *this;
	}
	BPoint& operator-=(const BPoint& other)
	{
		x -= other.x;
		y -= other.y;
		return *this;
	}
	bool operator==(const BPoint& other) const { return x == other.x && y == other.y; }
	bool operator!=(const BPoint& other) const { return !(*this == other); }
};

extern _EXPORT const BPoint B_ORIGIN;
