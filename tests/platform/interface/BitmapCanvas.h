// A small 32-bit bitmap with one view attached, locked, for pinning drawing rules to pixels.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <View.h>

struct Rgb {
	uint8 red;
	uint8 green;
	uint8 blue;

	bool operator==(const Rgb& other) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& color)
{
	return out << "(" << int(color.red) << ", " << int(color.green) << ", " << int(color.blue)
			   << ")";
}

// The colour of a pixel of a B_RGB32 or B_RGBA32 bitmap, read from its bytes (blue, green, red,
// alpha in memory).
inline Rgb PixelAt(const BBitmap& bitmap, int32 x, int32 y)
{
	const uint8* row = static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow();
	return Rgb{row[x * 4 + 2], row[x * 4 + 1], row[x * 4]};
}

constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kBlack = {0, 0, 0};

class BitmapCanvas : public ::testing::Test {
protected:
	// A 20 x 20 white bitmap; the view covers it and draws black on white.
	void SetUp() override
	{
		fBitmap = std::make_unique<BBitmap>(BRect(0, 0, 19, 19), B_RGB32, true);
		ASSERT_TRUE(fBitmap->Lock());
		fView = new BView(fBitmap->Bounds(), "canvas", B_FOLLOW_NONE, B_WILL_DRAW);
		fBitmap->AddChild(fView);
		Clear(kWhite);
	}

	void TearDown() override
	{
		if (fBitmap != nullptr && fBitmap->IsLocked())
			fBitmap->Unlock();
	}

	void Clear(Rgb color)
	{
		fView->SetHighColor(color.red, color.green, color.blue);
		fView->FillRect(fBitmap->Bounds());
		fView->SetHighColor(0, 0, 0);
	}

	Rgb At(int32 x, int32 y) const { return PixelAt(*fBitmap, x, y); }

	// How many pixels of the bitmap have `color`.
	int32 Count(Rgb color) const
	{
		int32 count = 0;
		for (int32 y = 0; y < 20; y++) {
			for (int32 x = 0; x < 20; x++)
				count += At(x, y) == color ? 1 : 0;
		}
		return count;
	}

	std::unique_ptr<BBitmap> fBitmap;
	BView* fView = nullptr;
};
