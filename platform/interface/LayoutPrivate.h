// Internals of the layouts: the item that stands for a view, and the one-dimensional solver the
// grid and group layouts share.
#pragma once

#include <cstdint>
#include <vector>

#include <LayoutItem.h>

namespace saffron {

// The layout item of a view: its sizes and alignment are the view's, its frame the view's frame,
// and it is visible while the view is not hidden itself.
class ViewLayoutItem : public BLayoutItem {
public:
	explicit ViewLayoutItem(BView* view);
	~ViewLayoutItem() override;

	BSize MinSize() override;
	BSize MaxSize() override;
	BSize PreferredSize() override;
	BAlignment Alignment() override;
	void SetExplicitMinSize(BSize size) override;
	void SetExplicitMaxSize(BSize size) override;
	void SetExplicitPreferredSize(BSize size) override;
	void SetExplicitAlignment(BAlignment alignment) override;
	bool IsVisible() override;
	void SetVisible(bool visible) override;
	BRect Frame() override;
	void SetFrame(BRect frame) override;
	bool HasHeightForWidth() override;
	void GetHeightForWidth(float width, float* min, float* max, float* preferred) override;
	BView* View() override;
	void InvalidateLayout(bool children = false) override;

private:
	BView* fView;
};

namespace layout {

// Pixel counts for layouts: a BSize dimension d covers d + 1 pixels.
constexpr int64_t kUnlimited = 1 << 30;
int64_t Pixels(float size);
float SizeOf(int64_t pixels);
int64_t AddPixels(int64_t a, int64_t b);

// One column or row: the pixels it must, may at most and would like to have, and its share of
// what is left over.
struct Span {
	int64_t min = 0;
	int64_t max = kUnlimited;
	int64_t preferred = 0;
	float weight = 1;
};

// Pixels for each span so that together they fill `total`: each starts at its preferred size;
// extra room goes by weight to spans below their maximum (and, once every one is at its
// maximum, by weight beyond it), and a shortfall is taken from the spans in proportion to how
// far each is above its minimum. Below the sum of the minimums every span has its minimum.
std::vector<int64_t> Distribute(const std::vector<Span>& spans, int64_t total);

} // namespace layout

} // namespace saffron
