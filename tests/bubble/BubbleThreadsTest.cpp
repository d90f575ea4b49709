// The help bubble used from many threads at once: Show, Hide and SetText lock its window.
#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <OS.h>
#include <display/Desktop.h>

#include "BubbleTesting.h"

using namespace bubble_testing;

// Runs eight threads that mix Show, Hide and SetText on one bubble, joins them, then checks text,
// lock and picture. Timing decides which text is set last. The checks therefore accept any text
// from the list and measure the window against the one found.
TEST_F(BubbleTest, ShowHideAndSetTextFromEightThreadsAtOnce)
{
	const std::vector<std::string> texts = {"One", "Two words", "Three little words",
		"Four words in a row", "Five\twords, a tab\nand a second line"};
	std::set<float> widths;
	for (const std::string& text : texts)
		widths.insert(BubbleWidth(text.c_str()));
	// With equal widths, a frame made for one text could pass for another's.
	ASSERT_EQ(widths.size(), texts.size());

	MBubble* bubble = MakeBubble(texts[0].c_str());
	constexpr int kThreads = 8;
	constexpr int kMostRounds = 100000;
	const bigtime_t deadline = system_time() + 2000000;
	std::vector<std::thread> threads;
	for (int thread = 0; thread < kThreads; thread++) {
		threads.emplace_back([&, thread] {
			for (int round = 0; round < kMostRounds && system_time() < deadline; round++) {
				// Thread 0 begins with Show, Hide, SetText and thread 1 with Hide, SetText, Show,
				// so different calls can meet.
				switch ((round + thread) % 3) {
				case 0:
					bubble->Show();
					break;
				case 1:
					bubble->Hide();
					break;
				default:
					bubble->SetText(texts[(round * 7 + thread) % texts.size()].c_str());
					break;
				}
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	saffron::Desktop::WaitIdle();

	// Whole texts only, and a bubble that still shows what its text calls for.
	const std::string text = bubble->Text();
	EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	EXPECT_EQ(fWindow->LockingThread(), -1);
	// Show leaves a showing bubble's frame alone, so hiding it first makes the next Show measure
	// the final text.
	bubble->Hide();
	bubble->Show();
	const BRect frame = WindowFrame();
	EXPECT_EQ(frame.Width(), BubbleWidth(text.c_str()));
	EXPECT_EQ(frame.Height(), 16);
	EXPECT_TRUE(Near(Picture().At(frame.IntegerWidth() - 3, 7), BodyOver(kDesktopColor)));
}
