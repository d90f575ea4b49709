// The kit's pixel loops against pixman doing the same work on the same pixels: solid fills,
// bitmap copies unscaled and scaled, and the alpha mode. The counter "ratio" is the kit's time
// over pixman's, so above 1 pixman is the faster.
#include <cstdint>
#include <cstring>
#include <vector>

#include <pixman.h>

#include <render/ClipList.h>
#include <render/DrawState.h>
#include <render/Rasterizer.h>
#include <render/Surface.h>

#include "Measure.h"

namespace {

using saffron::render::ClipList;
using saffron::render::DrawState;
using saffron::render::Rasterizer;
using saffron::render::Surface;

// The calendar's whole area, as in bench_fill.
constexpr int32 kWidth = 560;
constexpr int32 kHeight = 500;
const BRect kArea(0, 0, kWidth - 1, kHeight - 1);

// A B_RGB32 surface, the clip of all of it, and pixman's image of the same pixels.
class Canvas {
public:
	Canvas() :
		fSurface(kWidth, kHeight, B_RGB32),
		fClip(fSurface.Bounds())
	{
		fImage = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight,
			reinterpret_cast<uint32_t*>(fSurface.Bits()), int(fSurface.BytesPerRow()));
	}

	~Canvas() { pixman_image_unref(fImage); }

	// The kit's drawing of this call, under `state`.
	Rasterizer Draw(const DrawState& state) { return Rasterizer(fSurface, fClip, state); }
	pixman_image_t* Image() { return fImage; }
	uint32_t* Bits() { return reinterpret_cast<uint32_t*>(fSurface.Bits()); }
	int Stride() const { return int(fSurface.BytesPerRow()) / 4; }

private:
	Surface fSurface;
	ClipList fClip;
	pixman_image_t* fImage;
};

// A surface of `width` x `height` in `space` whose pixels vary, alpha included, and pixman's
// image of it (premultiplied for B_RGBA32, as pixman wants).
class Source {
public:
	Source(int32 width, int32 height, color_space space) :
		fSurface(width, height, space),
		fPremultiplied(size_t(width) * size_t(height))
	{
		for (int32 y = 0; y < height; y++) {
			uint32* row = reinterpret_cast<uint32*>(fSurface.Row(y));
			for (int32 x = 0; x < width; x++) {
				const uint32 alpha = space == B_RGBA32 ? uint32(x * 7 + y * 3) & 0xff : 255;
				row[x] = alpha << 24 | uint32(x & 0xff) << 16 | uint32(y & 0xff) << 8 |
					uint32((x + y) & 0xff);
				uint32 premultiplied = alpha << 24;
				for (int32 shift = 0; shift < 24; shift += 8)
					premultiplied |= ((row[x] >> shift & 0xff) * alpha + 127) / 255 << shift;
				fPremultiplied[size_t(y) * width + x] = premultiplied;
			}
		}
		fImage = pixman_image_create_bits(space == B_RGBA32 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8,
			width, height, fPremultiplied.data(), int(width * 4));
	}

	~Source() { pixman_image_unref(fImage); }

	const Surface& Pixels() const { return fSurface; }
	BRect Bounds() const { return BRect(0, 0, fSurface.Width() - 1, fSurface.Height() - 1); }
	pixman_image_t* Image() { return fImage; }

private:
	Surface fSurface;
	std::vector<uint32_t> fPremultiplied;
	pixman_image_t* fImage;
};

void SolidFill(benchmark::State& run)
{
	Canvas canvas;
	DrawState state;
	state.highColor = make_color(216, 216, 216);
	saffron::bench::MeasureAgainst(
		run, 1,
		[&] {
			canvas.Draw(state).FillRect(kArea);
			benchmark::ClobberMemory();
		},
		[&] {
			pixman_fill(canvas.Bits(), canvas.Stride(), 32, 0, 0, kWidth, kHeight, 0xffd8d8d8);
			benchmark::ClobberMemory();
		});
	run.SetLabel("FillRect, B_OP_COPY, vs pixman_fill");
}

// The kit's copy of the whole source onto the canvas in `state`, against pixman compositing the
// same source with `op`.
void CopyAgainstPixman(
	benchmark::State& run, Canvas& canvas, Source& source, const DrawState& state, pixman_op_t op)
{
	saffron::bench::MeasureAgainst(
		run, 1,
		[&] {
			canvas.Draw(state).CopyBits(source.Pixels(), source.Bounds(), kArea);
			benchmark::ClobberMemory();
		},
		[&] {
			pixman_image_composite32(
				op, source.Image(), nullptr, canvas.Image(), 0, 0, 0, 0, 0, 0, kWidth, kHeight);
			benchmark::ClobberMemory();
		});
}

void BitmapCopy(benchmark::State& run)
{
	Canvas canvas;
	Source source(kWidth, kHeight, B_RGB32);
	const DrawState state;
	CopyAgainstPixman(run, canvas, source, state, PIXMAN_OP_SRC);
	run.SetLabel("DrawBitmap B_RGB32 unscaled vs pixman SRC");
}

void ScaledCopy(benchmark::State& run)
{
	Canvas canvas;
	Source source(kWidth / 2 + 1, kHeight / 2 + 1, B_RGB32);
	// Each destination pixel's centre maps to (x + 0.5) / 2 in the source, as DrawBitmap maps it.
	pixman_transform_t transform;
	pixman_transform_init_scale(&transform, pixman_double_to_fixed(double(kWidth / 2 + 1) / kWidth),
		pixman_double_to_fixed(double(kHeight / 2 + 1) / kHeight));
	pixman_image_set_transform(source.Image(), &transform);
	pixman_image_set_filter(source.Image(), PIXMAN_FILTER_NEAREST, nullptr, 0);
	const DrawState state;
	CopyAgainstPixman(run, canvas, source, state, PIXMAN_OP_SRC);
	run.SetLabel("DrawBitmap B_RGB32 scaled 2x vs pixman SRC, nearest");
}

void AlphaBitmap(benchmark::State& run)
{
	Canvas canvas;
	Source source(kWidth, kHeight, B_RGBA32);
	DrawState state;
	state.mode = B_OP_ALPHA;
	CopyAgainstPixman(run, canvas, source, state, PIXMAN_OP_OVER);
	run.SetLabel("DrawBitmap B_RGBA32, B_OP_ALPHA, vs pixman OVER (premultiplied)");
}

void AlphaFill(benchmark::State& run)
{
	Canvas canvas;
	DrawState state;
	state.mode = B_OP_ALPHA;
	state.sourceAlpha = B_CONSTANT_ALPHA;
	state.highColor = make_color(40, 90, 200, 100);
	const pixman_color_t color = {
		40 * 100 / 255 * 257, 90 * 100 / 255 * 257, 200 * 100 / 255 * 257, 100 * 257};
	pixman_image_t* solid = pixman_image_create_solid_fill(&color);
	saffron::bench::MeasureAgainst(
		run, 1,
		[&] {
			canvas.Draw(state).FillRect(kArea);
			benchmark::ClobberMemory();
		},
		[&] {
			pixman_image_composite32(
				PIXMAN_OP_OVER, solid, nullptr, canvas.Image(), 0, 0, 0, 0, 0, 0, kWidth, kHeight);
			benchmark::ClobberMemory();
		});
	pixman_image_unref(solid);
	run.SetLabel("FillRect, B_OP_ALPHA, alpha 100, vs pixman OVER");
}

} // namespace

BENCHMARK(SolidFill)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BitmapCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaledCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(AlphaBitmap)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(AlphaFill)->UseManualTime()->Unit(benchmark::kMicrosecond);
