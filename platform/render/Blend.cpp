// The drawing modes, applied to runs of pixels of each colour space.
#include "Blend.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "Palette.h"
#include "PixelFormat.h"

namespace saffron::render {

namespace {

// The C library's wide-character fill is as fast as memset; wchar_t is 32 bits here.
static_assert(sizeof(wchar_t) == sizeof(uint32));

void FillWords(uint32* words, int32 count, uint32 value)
{
	// A call costs more than a few stores: lines and box edges fill one pixel per row.
	if (count <= 8) {
		for (int32 i = 0; i < count; i++)
			words[i] = value;
		return;
	}
	wmemset(reinterpret_cast<wchar_t*>(words), static_cast<wchar_t>(value), size_t(count));
}

// How the inner loops read and write the pixels of one colour space. Native values are what
// Surface::PixelFor gives. 32-bit pixels: B_RGB32 forces its (unused) alpha to 255.
template <uint32 kForcedAlpha> struct ArgbAccess {
	static constexpr bool kPacked = true;
	static rgb_color Load(const uint8* row, int32 x) { return UnpackArgb(LoadNative(row, x)); }
	static uint32 LoadNative(const uint8* row, int32 x)
	{
		return reinterpret_cast<const uint32*>(row)[x] | kForcedAlpha;
	}
	static uint32 Native(rgb_color color) { return PackArgb(color) | kForcedAlpha; }
	static void StoreNative(uint8* row, int32 x, uint32 pixel)
	{
		reinterpret_cast<uint32*>(row)[x] = pixel;
	}
	static void FillNative(uint8* row, int32 left, int32 count, uint32 pixel)
	{
		FillWords(reinterpret_cast<uint32*>(row) + left, count, pixel);
	}
};

typedef ArgbAccess<0xff000000> Rgb32Access;
typedef ArgbAccess<0> Rgba32Access;

// One byte per pixel.
struct ByteAccess {
	static constexpr bool kPacked = false;
	static uint32 LoadNative(const uint8* row, int32 x) { return row[x]; }
	static void StoreNative(uint8* row, int32 x, uint32 pixel) { row[x] = uint8(pixel); }
	static void FillNative(uint8* row, int32 left, int32 count, uint32 pixel)
	{
		memset(row + left, int(pixel), size_t(count));
	}
};

struct Cmap8Access : ByteAccess {
	static rgb_color Load(const uint8* row, int32 x) { return Palette::System().ColorAt(row[x]); }
	static uint32 Native(rgb_color color) { return Palette::System().IndexFor(color); }
};

struct Gray8Access : ByteAccess {
	static rgb_color Load(const uint8* row, int32 x)
	{
		return rgb_color{row[x], row[x], row[x], 255};
	}
	static uint32 Native(rgb_color color) { return Luminance(color); }
};

// MixColor on two 0xAARRGGBB pixels; the same result. Two channels at a time, 16 bits each (a
// channel's sum of products is at most 255 * 255), each divided by 255 rounded as DivideBy255
// does. Always inlined, so that the loops around it vectorise.
[[gnu::always_inline]] inline uint32 MixPacked(uint32 from, uint32 to, uint16 weight)
{
	const uint32 keep = 255u - weight;
	uint32 redBlue = (from & 0x00ff00ff) * keep + (to & 0x00ff00ff) * weight + 0x00800080;
	uint32 alphaGreen =
		((from >> 8) & 0x00ff00ff) * keep + ((to >> 8) & 0x00ff00ff) * weight + 0x00800080;
	redBlue = ((redBlue + ((redBlue >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
	alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00ff00ff)) & 0xff00ff00;
	return redBlue | alphaGreen;
}

// Text in B_OP_COPY on 32-bit pixels looks each coverage value's mix of the low and the high
// colour up in a ramp. Views draw many strings in few colour pairs, so each thread keeps its last
// few ramps.
const uint32* Ramp(uint32 low, uint32 high)
{
	struct Entry {
		uint32 low = 0;
		uint32 high = 0;
		bool valid = false;
		uint32 pixels[256];
	};
	constexpr int32 kEntries = 16;
	thread_local Entry sRamps[kEntries];
	thread_local int32 sNext = 0;
	for (Entry& entry : sRamps) {
		if (entry.valid && entry.low == low && entry.high == high)
			return entry.pixels;
	}
	Entry& entry = sRamps[sNext];
	sNext = (sNext + 1) % kEntries;
	for (int32 weight = 0; weight < 256; weight++)
		entry.pixels[weight] = MixPacked(low, high, uint16(weight));
	entry.low = low;
	entry.high = high;
	entry.valid = true;
	return entry.pixels;
}

// Four 32-bit pixels, for loops that the compiler turns into vector instructions.
typedef uint32 FourPixels __attribute__((vector_size(16)));

// Calls paint(y, left, count, values) for the part of each run of the mask inside `clip`, in
// the runs' order, with `values` pointing at the run's first value in that part.
template <class Paint>
[[gnu::always_inline]] inline void ForEachClippedRun(
	const IntRect& clip, int32 left, int32 top, const CoverageMask& mask, Paint&& paint)
{
	for (const CoverageRun* run = mask.runs; run < mask.runs + mask.runCount; run++) {
		const int32 y = top + run->row;
		if (y < clip.top)
			continue;
		if (y > clip.bottom)
			return;
		const int32 first = std::max(left + run->left, clip.left);
		const int32 last = std::min(left + run->left + run->count - 1, clip.right);
		if (first <= last)
			paint(y, first, last - first + 1,
				mask.values + size_t(run->row) * size_t(mask.stride) + size_t(first - left));
	}
}

// B_OP_ALPHA without composing on 0xAARRGGBB pixels: d's colour mixed toward s's by the alpha,
// d's alpha kept; the same as _AlphaOver.
[[gnu::always_inline]] inline uint32 OverlayPacked(uint32 d, uint32 s, uint16 alpha)
{
	return (MixPacked(d, s, alpha) & 0x00ffffff) | (d & 0xff000000);
}

// The transparent magic colour's red, green and blue as they lie in a 32-bit pixel.
constexpr uint32 kTransparentMagicPixel = 0x00777477;

uint8 Mix(uint8 from, uint8 to, uint32 weight)
{
	return uint8(DivideBy255(from * (255 - weight) + to * weight));
}

rgb_color MixColor(rgb_color from, rgb_color to, uint32 weight)
{
	return rgb_color{Mix(from.red, to.red, weight), Mix(from.green, to.green, weight),
		Mix(from.blue, to.blue, weight), Mix(from.alpha, to.alpha, weight)};
}

} // namespace

Blend::Blend(Surface& target, const DrawState& state) :
	fTarget(target),
	fState(state),
	fSolid(-1),
	fComposite(state.alphaFunction == B_ALPHA_COMPOSITE && target.ColorSpace() == B_RGBA32),
	fHighPixel(target.PixelFor(state.highColor)),
	fLowPixel(target.PixelFor(state.lowColor)),
	fRamp(nullptr)
{
	bool allSet = true;
	bool noneSet = true;
	for (uint8 row : state.fillPattern.data) {
		allSet = allSet && row == 0xff;
		noneSet = noneSet && row == 0;
	}
	if (allSet)
		fSolid = 1;
	else if (noneSet)
		fSolid = 0;

	// Fills that store one value everywhere, or change nothing.
	drawing_mode mode = state.mode;
	fUniform = Uniform::kVaries;
	fUniformPixel = 0;
	if (fSolid >= 0 && (mode == B_OP_COPY || mode == B_OP_OVER || mode == B_OP_ERASE)) {
		if (fSolid == 1) {
			fUniform = Uniform::kStores;
			fUniformPixel = mode == B_OP_ERASE ? fLowPixel : fHighPixel;
		} else if (mode == B_OP_COPY) {
			fUniform = Uniform::kStores;
			fUniformPixel = fLowPixel;
		} else {
			fUniform = Uniform::kKeeps;
		}
	} else if (fSolid >= 0 && mode == B_OP_ALPHA) {
		// An opaque solid fill in alpha mode is a plain copy where no destination alpha is kept.
		rgb_color source = fSolid == 1 ? state.highColor : state.lowColor;
		uint8 alpha = state.sourceAlpha == B_CONSTANT_ALPHA ? state.highColor.alpha : source.alpha;
		if (alpha == 0) {
			fUniform = Uniform::kKeeps;
		} else if (alpha == 255 && target.ColorSpace() != B_RGBA32) {
			fUniform = Uniform::kStores;
			fUniformPixel = fSolid == 1 ? fHighPixel : fLowPixel;
		}
	}
}

void Blend::FillSpan(int32 y, int32 left, int32 right)
{
	if (left > right)
		return;
	switch (fTarget.ColorSpace()) {
	case B_RGB32:
		return _FillSpan<Rgb32Access>(y, left, right);
	case B_RGBA32:
		return _FillSpan<Rgba32Access>(y, left, right);
	case B_CMAP8:
		return _FillSpan<Cmap8Access>(y, left, right);
	case B_GRAY8:
		return _FillSpan<Gray8Access>(y, left, right);
	default:
		return;
	}
}

void Blend::FillBlock(const IntRect& rect)
{
	if (!rect.IsValid() || fUniform == Uniform::kKeeps)
		return;
	if (fUniform == Uniform::kVaries) {
		for (int32 y = rect.top; y <= rect.bottom; y++)
			FillSpan(y, rect.left, rect.right);
		return;
	}
	// Locals, which the stores into the rows cannot be taken to change.
	const int32 left = rect.left;
	const int32 width = rect.PixelWidth();
	const uint32 pixel = fUniformPixel;
	const size_t bytesPerRow = fTarget.BytesPerRow();
	uint8* row = fTarget.Row(rect.top);
	auto fill = [&]<class Access>(Access) {
		for (int32 y = rect.top; y <= rect.bottom; y++, row += bytesPerRow)
			Access::FillNative(row, left, width, pixel);
	};
	if (Surface::BytesPerPixel(fTarget.ColorSpace()) == 4)
		fill(Rgb32Access());
	else
		fill(ByteAccess());
}

void Blend::DrawColors(int32 y, int32 left, int32 count, const rgb_color* colors)
{
	switch (fTarget.ColorSpace()) {
	case B_RGB32:
		return _DrawColors<Rgb32Access>(y, left, count, colors);
	case B_RGBA32:
		return _DrawColors<Rgba32Access>(y, left, count, colors);
	case B_CMAP8:
		return _DrawColors<Cmap8Access>(y, left, count, colors);
	case B_GRAY8:
		return _DrawColors<Gray8Access>(y, left, count, colors);
	default:
		return;
	}
}

void Blend::DrawCoverage(const IntRect& clip, int32 left, int32 top, const CoverageMask& mask)
{
	if (!clip.IsValid())
		return;
	// Copy pixels come from the ramp CopyRamp() gave, so a blend that gave none draws otherwise.
	if (mask.copyPixels != nullptr && mask.keptBits != nullptr && fRamp != nullptr &&
		_DrawCopyPixels(clip, left, top, mask))
		return;
	auto draw = [&]<class Access>(Access) {
		if constexpr (Access::kPacked) {
			if (_DrawPackedCoverage(clip, left, top, mask))
				return;
		}
		ForEachClippedRun(
			clip, left, top, mask, [this](int32 y, int32 first, int32 count, const uint8* values) {
				_DrawCoverageRow<Access>(y, first, count, values);
			});
	};
	switch (fTarget.ColorSpace()) {
	case B_RGB32:
		return draw(Rgb32Access());
	case B_RGBA32:
		return draw(Rgba32Access());
	case B_CMAP8:
		return draw(Cmap8Access());
	case B_GRAY8:
		return draw(Gray8Access());
	default:
		return;
	}
}

bool Blend::DrawsPixels() const
{
	const drawing_mode mode = fState.mode;
	return Surface::BytesPerPixel(fTarget.ColorSpace()) == 4 &&
		(mode == B_OP_COPY || mode == B_OP_OVER || (mode == B_OP_ALPHA && !fComposite));
}

void Blend::DrawPixels(
	int32 y, int32 left, int32 count, const uint32* source, const int32* columns, bool opaque)
{
	// Unscaled runs read the source straight along, which the loops can do several at a time.
	if (columns == nullptr)
		_DrawPixels(y, left, count, opaque, [source](int32 i) { return source[i]; });
	else
		_DrawPixels(
			y, left, count, opaque, [source, columns](int32 i) { return source[columns[i]]; });
}

template <class Fetch>
[[gnu::always_inline]] inline void Blend::_DrawPixels(
	int32 y, int32 left, int32 count, bool opaque, Fetch&& fetch)
{
	// Locals, which the stores into the row cannot be taken to change.
	uint32* __restrict pixels = reinterpret_cast<uint32*>(fTarget.Row(y)) + left;
	const uint32 sourceAlpha = opaque ? 0xff000000 : 0;
	const uint32 forced = fTarget.ColorSpace() == B_RGB32 ? 0xff000000 : 0;
	switch (fState.mode) {
	case B_OP_COPY:
		for (int32 i = 0; i < count; i++)
			pixels[i] = fetch(i) | sourceAlpha | forced;
		return;
	case B_OP_OVER:
		for (int32 i = 0; i < count; i++) {
			const uint32 pixel = fetch(i);
			if ((pixel & 0x00ffffff) != kTransparentMagicPixel)
				pixels[i] = pixel | sourceAlpha | forced;
		}
		return;
	case B_OP_ALPHA: {
		// Without branches, so that the loops vectorise: a pixel of the magic colour writes back
		// what was there.
		auto draw = [&](auto alphaOf) {
			for (int32 i = 0; i < count; i++) {
				const uint32 pixel = fetch(i) | sourceAlpha;
				const uint32 before = pixels[i];
				const uint32 mixed = OverlayPacked(before | forced, pixel, alphaOf(pixel));
				pixels[i] = (pixel & 0x00ffffff) == kTransparentMagicPixel ? before : mixed;
			}
		};
		if (fState.sourceAlpha == B_CONSTANT_ALPHA) {
			const uint16 alpha = fState.highColor.alpha;
			draw([alpha](uint32) { return alpha; });
		} else {
			draw([](uint32 pixel) { return uint16(pixel >> 24); });
		}
		return;
	}
	default:
		return;
	}
}

const uint32* Blend::CopyRamp()
{
	if (fState.mode != B_OP_COPY || Surface::BytesPerPixel(fTarget.ColorSpace()) != 4)
		return nullptr;
	if (fRamp == nullptr)
		fRamp = Ramp(fLowPixel, fHighPixel);
	return fRamp;
}

template <class Access> void Blend::_FillSpan(int32 y, int32 left, int32 right)
{
	uint8* row = fTarget.Row(y);
	int32 count = right - left + 1;
	drawing_mode mode = fState.mode;

	if (fUniform == Uniform::kKeeps)
		return;
	if (fUniform == Uniform::kStores) {
		Access::FillNative(row, left, count, fUniformPixel);
		return;
	}

	// Modes that only write the high or low colour, or nothing, per pattern bit.
	if (mode == B_OP_COPY || mode == B_OP_OVER || mode == B_OP_ERASE) {
		uint32 opaquePixel = mode == B_OP_ERASE ? fLowPixel : fHighPixel;
		for (int32 x = left; x <= right; x++) {
			if (_IsHighBit(x, y))
				Access::StoreNative(row, x, opaquePixel);
			else if (mode == B_OP_COPY)
				Access::StoreNative(row, x, fLowPixel);
		}
		return;
	}

	if (mode == B_OP_SELECT) {
		for (int32 x = left; x <= right; x++) {
			if (!_IsHighBit(x, y))
				continue;
			uint32 pixel = Access::LoadNative(row, x);
			if (pixel == fHighPixel)
				Access::StoreNative(row, x, fLowPixel);
			else if (pixel == fLowPixel)
				Access::StoreNative(row, x, fHighPixel);
		}
		return;
	}

	if constexpr (Access::kPacked) {
		if (mode == B_OP_ALPHA && !fComposite) {
			// _AlphaOver on the packed pixels, a loop the compiler can vectorise for one colour.
			const uint32 highPixel = PackArgb(fState.highColor);
			const uint32 lowPixel = PackArgb(fState.lowColor);
			const uint16 highAlpha = fState.highColor.alpha;
			const uint16 lowAlpha =
				fState.sourceAlpha == B_CONSTANT_ALPHA ? highAlpha : fState.lowColor.alpha;
			if (fSolid >= 0) {
				const uint32 pixel = fSolid == 1 ? highPixel : lowPixel;
				const uint16 alpha = fSolid == 1 ? highAlpha : lowAlpha;
				for (int32 x = left; x <= right; x++)
					Access::StoreNative(
						row, x, OverlayPacked(Access::LoadNative(row, x), pixel, alpha));
				return;
			}
			for (int32 x = left; x <= right; x++) {
				const bool high = _IsHighBit(x, y);
				Access::StoreNative(row, x,
					OverlayPacked(Access::LoadNative(row, x), high ? highPixel : lowPixel,
						high ? highAlpha : lowAlpha));
			}
			return;
		}
	}
	for (int32 x = left; x <= right; x++) {
		bool high = fSolid == 1 || (fSolid == -1 && _IsHighBit(x, y));
		rgb_color source = high ? fState.highColor : fState.lowColor;
		Access::StoreNative(row, x, Access::Native(_Combine(source, high, Access::Load(row, x))));
	}
}

template <class Access>
void Blend::_DrawColors(int32 y, int32 left, int32 count, const rgb_color* colors)
{
	uint8* row = fTarget.Row(y);
	drawing_mode mode = fState.mode;
	if (mode == B_OP_COPY) {
		for (int32 i = 0; i < count; i++)
			Access::StoreNative(row, left + i, Access::Native(colors[i]));
		return;
	}
	for (int32 i = 0; i < count; i++) {
		if (IsTransparentMagic(colors[i]))
			continue;
		int32 x = left + i;
		if (mode == B_OP_SELECT) {
			uint32 pixel = Access::LoadNative(row, x);
			if (pixel == fHighPixel)
				Access::StoreNative(row, x, fLowPixel);
			else if (pixel == fLowPixel)
				Access::StoreNative(row, x, fHighPixel);
			continue;
		}
		Access::StoreNative(
			row, x, Access::Native(_Combine(colors[i], true, Access::Load(row, x))));
	}
}

template <class Access>
void Blend::_DrawCoverageRow(int32 y, int32 left, int32 count, const uint8* coverage)
{
	drawing_mode mode = fState.mode;
	const rgb_color high = fState.highColor;
	uint8* row = fTarget.Row(y);
	for (int32 x = left; x < left + count; x++) {
		uint32 weight = coverage[x - left];
		if (weight == 0)
			continue;
		if (mode == B_OP_COPY) {
			Access::StoreNative(row, x,
				weight == 255 ? fHighPixel
							  : Access::Native(MixColor(fState.lowColor, high, weight)));
			continue;
		}
		rgb_color destination = Access::Load(row, x);
		rgb_color result;
		if (mode == B_OP_ALPHA) {
			result = _AlphaOver(high, DivideBy255(weight * high.alpha), destination);
		} else {
			rgb_color full;
			if (mode == B_OP_SELECT) {
				uint32 pixel = Access::LoadNative(row, x);
				full = pixel == fHighPixel ? fState.lowColor
					: pixel == fLowPixel   ? high
										   : destination;
			} else {
				full = _Combine(high, true, destination);
			}
			result = weight == 255 ? full : MixColor(destination, full, weight);
		}
		Access::StoreNative(row, x, Access::Native(result));
	}
}

bool Blend::_DrawPackedCoverage(
	const IntRect& clip, int32 left, int32 top, const CoverageMask& mask)
{
	// Text's common cases on 32-bit pixels, mixed without unpacking and without branches
	// (coverage changes from pixel to pixel, so branches would mispredict). Only the runs are
	// drawn: they hold every non-zero value. The members are copied to locals: stores through the
	// rows might otherwise alias them.
	drawing_mode mode = fState.mode;
	if (mode != B_OP_COPY && mode != B_OP_OVER && !(mode == B_OP_ALPHA && !fComposite))
		return false;
	const uint32 highPixel = fHighPixel;
	const uint32 opaque = fTarget.ColorSpace() == B_RGB32 ? 0xff000000 : 0;
	const uint32 alpha = fState.highColor.alpha;
	uint8* const bits = fTarget.Bits();
	const size_t bytesPerRow = fTarget.BytesPerRow();
	auto pixelsAt = [=](int32 y, int32 x) {
		return reinterpret_cast<uint32*>(bits + size_t(y) * bytesPerRow) + x;
	};
	if (mode == B_OP_COPY) {
		const uint32* __restrict ramp = CopyRamp();
		ForEachClippedRun(clip, left, top, mask,
			[&](int32 y, int32 x, int32 count, const uint8* __restrict weights) {
				uint32* __restrict pixels = pixelsAt(y, x);
				for (int32 i = 0; i < count; i++)
					pixels[i] = ramp[weights[i]];
			});
	} else if (mode == B_OP_OVER) {
		ForEachClippedRun(clip, left, top, mask,
			[&](int32 y, int32 x, int32 count, const uint8* __restrict weights) {
				uint32* __restrict pixels = pixelsAt(y, x);
				for (int32 i = 0; i < count; i++)
					pixels[i] = MixPacked(pixels[i] | opaque, highPixel, uint16(weights[i]));
			});
	} else {
		ForEachClippedRun(clip, left, top, mask,
			[&](int32 y, int32 x, int32 count, const uint8* __restrict weights) {
				uint32* __restrict pixels = pixelsAt(y, x);
				for (int32 i = 0; i < count; i++) {
					uint32 pixel = pixels[i] | opaque;
					uint32 mixed =
						MixPacked(pixel, highPixel, uint16(DivideBy255(weights[i] * alpha)));
					pixels[i] = (mixed & 0x00ffffff) | (pixel & 0xff000000);
				}
			});
	}
	return true;
}

bool Blend::_DrawCopyPixels(const IntRect& clip, int32 left, int32 top, const CoverageMask& mask)
{
	// Whole rows four pixels at a time, without a loop per run: a pixel of coverage 0 is written
	// back as it was. Only pixels inside the clip may be written, so the padded rows must fit.
	const int32 stride = mask.stride;
	if ((stride & 3) != 0 || left < clip.left || left + stride - 1 > clip.right)
		return false;
	const int32 firstRow = std::max(top, clip.top);
	const int32 lastRow = std::min(top + mask.height - 1, clip.bottom);
	if (firstRow > lastRow)
		return true;
	// Locals, which the stores into the rows cannot be taken to change.
	const size_t offset = size_t(firstRow - top) * size_t(stride);
	const uint32* copy = mask.copyPixels + offset;
	const uint32* kept = mask.keptBits + offset;
	const size_t bytesPerRow = fTarget.BytesPerRow();
	uint8* row = fTarget.Row(firstRow) + size_t(left) * sizeof(uint32);
	for (int32 y = firstRow; y <= lastRow;
		 y++, copy += stride, kept += stride, row += bytesPerRow) {
		uint8* pixels = row;
		for (int32 x = 0; x < stride; x += 4, pixels += sizeof(FourPixels)) {
			FourPixels pixel;
			FourPixels copied;
			FourPixels keptBits;
			memcpy(&pixel, pixels, sizeof(pixel));
			memcpy(&copied, copy + x, sizeof(copied));
			memcpy(&keptBits, kept + x, sizeof(keptBits));
			pixel = copied | (pixel & keptBits);
			memcpy(pixels, &pixel, sizeof(pixel));
		}
	}
	return true;
}

rgb_color Blend::_Combine(rgb_color source, bool opaque, rgb_color d) const
{
	rgb_color result = d;
	switch (fState.mode) {
	case B_OP_COPY:
		return source;
	case B_OP_OVER:
		return opaque ? source : d;
	case B_OP_ERASE:
		return opaque ? fState.lowColor : d;
	case B_OP_INVERT:
		if (opaque) {
			result.red = uint8(255 - d.red);
			result.green = uint8(255 - d.green);
			result.blue = uint8(255 - d.blue);
		}
		return result;
	case B_OP_ADD:
		result.red = uint8(std::min(255, d.red + source.red));
		result.green = uint8(std::min(255, d.green + source.green));
		result.blue = uint8(std::min(255, d.blue + source.blue));
		return result;
	case B_OP_SUBTRACT:
		result.red = uint8(std::max(0, d.red - source.red));
		result.green = uint8(std::max(0, d.green - source.green));
		result.blue = uint8(std::max(0, d.blue - source.blue));
		return result;
	case B_OP_BLEND:
		result.red = uint8((d.red + source.red) >> 1);
		result.green = uint8((d.green + source.green) >> 1);
		result.blue = uint8((d.blue + source.blue) >> 1);
		return result;
	case B_OP_MIN:
	case B_OP_MAX: {
		int32 sourceLuminance = Luminance(source);
		int32 destinationLuminance = Luminance(d);
		bool take = fState.mode == B_OP_MIN ? sourceLuminance < destinationLuminance
											: sourceLuminance > destinationLuminance;
		if (take) {
			result.red = source.red;
			result.green = source.green;
			result.blue = source.blue;
		}
		return result;
	}
	case B_OP_ALPHA:
		return _AlphaOver(source,
			fState.sourceAlpha == B_CONSTANT_ALPHA ? fState.highColor.alpha : source.alpha, d);
	default:
		return d;
	}
}

rgb_color Blend::_AlphaOver(rgb_color source, uint32 alpha, rgb_color d) const
{
	if (!fComposite) {
		return rgb_color{Mix(d.red, source.red, alpha), Mix(d.green, source.green, alpha),
			Mix(d.blue, source.blue, alpha), d.alpha};
	}
	// Straight (not premultiplied) alpha: out = s a + d da (1 - a), divided by the new alpha.
	uint32 keep = d.alpha * (255 - alpha);
	uint32 total = alpha * 255 + keep;
	if (total == 0)
		return rgb_color{0, 0, 0, 0};
	auto channel = [&](uint8 s, uint8 dc) {
		return uint8((s * alpha * 255 + dc * keep + total / 2) / total);
	};
	return rgb_color{channel(source.red, d.red), channel(source.green, d.green),
		channel(source.blue, d.blue), uint8(DivideBy255(total))};
}

} // namespace saffron::render
