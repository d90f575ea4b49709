// Test helpers for the help bubble: an application per test, the bubble's window, its picture.
#pragma once

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <Application.h>
#include <Looper.h>
#include <LooperRoster.h>
#include <TextView.h>
#include <Window.h>
#include <bubble/Bubble.h>
#include <display/Desktop.h>

#include "common/DesktopTesting.h"
#include "common/ScreenPixel.h"

namespace bubble_testing {

using saffron::test::Image;
using saffron::test::kDesktopColor;
using saffron::test::ReadScreen;
using saffron::test::ScreenPixel;

constexpr char kSignature[] = "application/x-vnd.saffron-bubble-test";

constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};

// `source` laid over `destination` with `alpha` out of 255, as alpha drawing blends.
inline rgb_color Blend(rgb_color source, rgb_color destination, int alpha)
{
	const auto channel = [alpha](int top, int bottom) {
		return static_cast<uint8>(std::lround((top * alpha + bottom * (255 - alpha)) / 255.0));
	};
	return make_color(channel(source.red, destination.red),
		channel(source.green, destination.green), channel(source.blue, destination.blue));
}

// Every channel within `tolerance`: blending may round either way.
inline ::testing::AssertionResult Near(rgb_color actual, rgb_color expected, int tolerance = 2)
{
	const bool near = std::abs(actual.red - expected.red) <= tolerance &&
		std::abs(actual.green - expected.green) <= tolerance &&
		std::abs(actual.blue - expected.blue) <= tolerance;
	if (near)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << actual << " instead of about " << expected;
}

// What each part of the picture makes of a pixel `below` it: the shadow alone (the column and
// row just past the body), the body over the shadow (inside), the outline over the body (its
// first row and column, where the shadow does not reach) and the inner edge over the body.
inline rgb_color ShadowOver(rgb_color below)
{
	return Blend(kBlack, below, 20);
}

inline rgb_color BodyOver(rgb_color below)
{
	return Blend(kWhite, ShadowOver(below), 180);
}

inline rgb_color OutlineOver(rgb_color below)
{
	return Blend(kBlack, Blend(kWhite, below, 180), 150);
}

inline rgb_color InnerEdgeOver(rgb_color below)
{
	return Blend(kWhite, BodyOver(below), 220);
}

// The first line's width as the bubble measures it, with a text view set up like the bubble's.
inline float MeasuredLineWidth(const char* text)
{
	BTextView view(BRect(1, 1, 89, 15), "", BRect(2, 0, 1600, 16), B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	view.MakeEditable(false);
	view.MakeSelectable(false);
	view.SetWordWrap(false);
	view.SetText(text);
	view.SetFontSize(12);
	return view.LineWidth(0);
}

inline float BubbleWidth(const char* text)
{
	return std::trunc(MeasuredLineWidth(text)) + 10;
}

// Each test has its application, made before its bubbles and destroyed after them.
class BubbleTest : public ::testing::Test {
protected:
	static constexpr BPoint kPointer = BPoint(500, 300);

	void SetUp() override
	{
		fApplication = std::make_unique<BApplication>(kSignature);
		saffron::Desktop::MovePointer(kPointer);
	}

	void TearDown() override
	{
		fBubble.reset();
		fApplication.reset();
	}

	// Makes the test's bubble and finds its window, which the bubble keeps to itself: the first
	// window titled "BubbleWindow" made after a probe looper (nothing else makes loopers then).
	MBubble* MakeBubble(const char* text)
	{
		saffron::LooperRoster& roster = saffron::LooperRoster::Default();
		int64 probeId = 0;
		{
			BLooper probe;
			probeId = roster.IdOf(&probe);
		}
		fBubble = std::make_unique<MBubble>(nullptr, text);
		fWindow = nullptr;
		for (int64 id = probeId + 1; id <= probeId + 8 && fWindow == nullptr; id++) {
			auto* window = dynamic_cast<BWindow*>(roster.LooperFor(id));
			if (window != nullptr && strcmp(window->Title(), "BubbleWindow") == 0) {
				fWindow = window;
				fWindowId = id;
			}
		}
		EXPECT_NE(fWindow, nullptr);
		return fBubble.get();
	}

	bool IsShowing()
	{
		EXPECT_TRUE(fWindow->Lock());
		const bool showing = !fWindow->IsHidden();
		fWindow->Unlock();
		return showing;
	}

	BRect WindowFrame()
	{
		EXPECT_TRUE(fWindow->Lock());
		const BRect frame = fWindow->Frame();
		fWindow->Unlock();
		return frame;
	}

	// The bubble's picture as it stands on the screen, from the window's top-left corner.
	Image Picture()
	{
		saffron::Desktop::WaitIdle();
		return ReadScreen(WindowFrame());
	}

	std::unique_ptr<BApplication> fApplication;
	std::unique_ptr<MBubble> fBubble;
	BWindow* fWindow = nullptr;
	int64 fWindowId = 0;
};

} // namespace bubble_testing
