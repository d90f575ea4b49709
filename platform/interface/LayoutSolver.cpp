// The one-dimensional solver of the grid and group layouts, in whole pixels.
#include <algorithm>
#include <cmath>

#include "LayoutPrivate.h"

namespace saffron::layout {

int64_t Pixels(float size)
{
	if (size >= B_SIZE_UNLIMITED)
		return kUnlimited;
	return std::max<int64_t>(0, std::llround(size + 1));
}

float SizeOf(int64_t pixels)
{
	return pixels >= kUnlimited ? B_SIZE_UNLIMITED : static_cast<float>(pixels - 1);
}

int64_t AddPixels(int64_t a, int64_t b)
{
	return std::min(a + b, kUnlimited);
}

namespace {

// Hands out `amount` among the spans `chosen` in proportion to `share`, rounding so that the
// parts add up exactly.
void Share(std::vector<int64_t>& sizes, const std::vector<size_t>& chosen,
	const std::vector<double>& share, int64_t amount, int64_t sign)
{
	double whole = 0;
	for (size_t i : chosen)
		whole += share[i];
	if (whole <= 0 || chosen.empty())
		return;
	double running = 0;
	int64_t given = 0;
	for (size_t i : chosen) {
		running += share[i];
		const int64_t upTo = std::llround(amount * running / whole);
		sizes[i] += sign * (upTo - given);
		given = upTo;
	}
}

} // namespace

std::vector<int64_t> Distribute(const std::vector<Span>& spans, int64_t total)
{
	const size_t count = spans.size();
	std::vector<int64_t> sizes(count);
	int64_t preferredSum = 0;
	for (size_t i = 0; i < count; i++) {
		sizes[i] =
			std::clamp(spans[i].preferred, spans[i].min, std::max(spans[i].min, spans[i].max));
		preferredSum += sizes[i];
	}
	std::vector<double> weights(count);
	for (size_t i = 0; i < count; i++)
		weights[i] = std::max(0.0f, spans[i].weight);

	if (total >= preferredSum) {
		int64_t extra = total - preferredSum;
		// Spans that reach their maximum keep it, and the rest is shared again among the others.
		std::vector<bool> full(count, false);
		while (extra > 0) {
			std::vector<size_t> open;
			double weightSum = 0;
			for (size_t i = 0; i < count; i++) {
				if (!full[i] && weights[i] > 0 && sizes[i] < spans[i].max) {
					open.push_back(i);
					weightSum += weights[i];
				}
			}
			if (open.empty())
				break;
			bool capped = false;
			for (size_t i : open) {
				const int64_t room = spans[i].max - sizes[i];
				if (extra * weights[i] / weightSum >= room) {
					sizes[i] = spans[i].max;
					extra -= room;
					full[i] = true;
					capped = true;
				}
			}
			if (capped)
				continue;
			Share(sizes, open, weights, extra, 1);
			extra = 0;
		}
		if (extra > 0) {
			// Every span is at its maximum: the cells grow anyway, and their items are aligned in
			// them.
			std::vector<size_t> all;
			bool anyWeight = false;
			for (size_t i = 0; i < count; i++) {
				all.push_back(i);
				anyWeight = anyWeight || weights[i] > 0;
			}
			Share(sizes, all, anyWeight ? weights : std::vector<double>(count, 1.0), extra, 1);
		}
		return sizes;
	}

	int64_t shortfall = preferredSum - total;
	std::vector<size_t> all;
	std::vector<double> slack(count);
	int64_t slackSum = 0;
	for (size_t i = 0; i < count; i++) {
		all.push_back(i);
		slack[i] = static_cast<double>(sizes[i] - spans[i].min);
		slackSum += sizes[i] - spans[i].min;
	}
	if (shortfall >= slackSum) {
		for (size_t i = 0; i < count; i++)
			sizes[i] = spans[i].min;
		return sizes;
	}
	Share(sizes, all, slack, shortfall, -1);
	return sizes;
}

} // namespace saffron::layout
