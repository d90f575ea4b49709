// Which strings the text-run cache keeps: those drawn again soon, never those drawn once.
#include <string>

#include <gtest/gtest.h>

#include <render/TextRunCache.h>

using namespace saffron::render;

namespace {

TextRunCache::Key KeyOf(const std::string& text)
{
	return TextRunCache::Key(0, 13, 2, text.data(), text.data() + text.size());
}

// What the glyph cache does with each string it draws: look it up, and keep it when admitted.
// Whether it was found.
bool Draw(TextRunCache& cache, const std::string& text)
{
	const TextRunCache::Key key = KeyOf(text);
	size_t freed;
	if (cache.Find(key, freed) != nullptr)
		return true;
	if (cache.Admits(key))
		cache.Insert(key, TextRun());
	return false;
}

TEST(TextRunCacheTest, AStringIsKeptWhenItIsDrawnAgain)
{
	TextRunCache cache(1 << 20);
	EXPECT_FALSE(Draw(cache, "Open"));
	EXPECT_EQ(cache.Count(), 0u);
	EXPECT_FALSE(Draw(cache, "Open"));
	EXPECT_EQ(cache.Count(), 1u);
	EXPECT_TRUE(Draw(cache, "Open"));
}

TEST(TextRunCacheTest, StringsDrawnOnceAreNeverKeptAmongStringsDrawnAgainAndAgain)
{
	TextRunCache cache(1 << 20);
	for (int32 i = 0; i < 5000; i++) {
		Draw(cache, "Item " + std::to_string(i));
		Draw(cache, "Label");
	}
	EXPECT_EQ(cache.Count(), 1u);
	EXPECT_TRUE(Draw(cache, "Label"));
}

TEST(TextRunCacheTest, NothingMoreIsKeptOnceTheBudgetIsSpent)
{
	TextRunCache cache(1000);
	const TextRunCache::Key big = KeyOf("big");
	ASSERT_FALSE(cache.Admits(big));
	ASSERT_TRUE(cache.Admits(big));
	TextRun run;
	run.glyph.coverage.resize(1000);
	cache.Insert(big, std::move(run));
	const TextRunCache::Key small = KeyOf("small");
	EXPECT_FALSE(cache.Admits(small));
	EXPECT_FALSE(cache.Admits(small));
}

} // namespace
