// The validity test of the displayed date and its one line on standard output.
#include <gtest/gtest.h>

#include <climits>
#include <iostream>
#include <streambuf>
#include <string>

#include <calendar/MonthArithmetic.h>

using namespace saffron::calendar;

namespace {

// Collects what is written to it, and what had been written when it was last flushed.
class RecordingBuffer : public std::streambuf {
public:
	// Holds written characters in order, flushed or not.
	const std::string& Text() const { return fText; }
	const std::string& FlushedText() const { return fFlushedText; }

protected:
	// The buffer sets up no put area, so a character written singly arrives here, while runs of
	// text go to xsputn.
	int_type overflow(int_type character) override
	{
		if (!traits_type::eq_int_type(character, traits_type::eof()))
			fText.push_back(traits_type::to_char_type(character));
		// An eof argument appends nothing, yet the result must differ from eof, because eof would
		// tell the stream that the write failed.
		return traits_type::not_eof(character);
	}

	std::streamsize xsputn(const char* text, std::streamsize count) override
	{
		fText.append(text, static_cast<size_t>(count));
		return count;
	}

	// Flushing the stream ends up here. Text written after the last flush is absent from the copy,
	// so comparing both strings shows whether a line was flushed.
	int sync() override
	{
		fFlushedText = fText;
		return 0;
	}

private:
	std::string fText;
	std::string fFlushedText;
};

class DateValidityTest : public testing::Test {
protected:
	void SetUp() override { fSaved = std::cout.rdbuf(&fOutput); }
	// The stream must get its own buffer back before fOutput is destroyed with the fixture.
	void TearDown() override { std::cout.rdbuf(fSaved); }

	RecordingBuffer fOutput;
	std::streambuf* fSaved = nullptr;
};

struct DateCase {
	int32 year;
	int32 month;
	int32 day;
	bool valid;
};

// The expected rule is by ranges alone: year 2000 or later, month 1 to 12, day 1 to 31. So 31
// April 2005 counts as valid, and 31 December 1999 does not.
const DateCase kCases[] = {
	{2000, 1, 1, true},
	{2005, 4, 31, true},
	{2023, 2, 31, true},
	{2024, 12, 31, true},
	{INT_MAX, 6, 15, true},
	{2000, -1, 1, false},
	{2000, 0, 1, false},
	{2000, 13, 1, false},
	{2000, INT_MIN, 1, false},
	{2000, INT_MAX, 1, false},
	{2000, 1, 0, false},
	{2000, 1, 32, false},
	{2000, 1, INT_MIN, false},
	{2000, 1, INT_MAX, false},
	{1999, 12, 31, false},
	{1996, 2, 29, false},
	{INT_MIN, 1, 1, false},
	{INT_MIN, INT_MIN, INT_MIN, false},
};

} // namespace

TEST_F(DateValidityTest, WritesTheLineExactlyForAnInvalidDate)
{
	for (const DateCase& c : kCases) {
		SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
		EXPECT_EQ(IsValidDate(c.year, c.month, c.day), c.valid);
		RecordingBuffer output;
		std::cout.rdbuf(&output);
		ReportInvalidDate(c.year, c.month, c.day);
		// The local buffer dies at the end of this pass, so the stream goes back to the fixture's
		// buffer first.
		std::cout.rdbuf(&fOutput);
		if (c.valid) {
			EXPECT_EQ(output.Text(), "");
		} else {
			EXPECT_EQ(output.Text(), "Date doesnt exist\n");
			EXPECT_EQ(output.FlushedText(), "Date doesnt exist\n");
		}
	}
}

TEST_F(DateValidityTest, WritesTheLineAgainAtEveryTest)
{
	ReportInvalidDate(1999, 1, 1);
	ReportInvalidDate(2000, 1, 1);
	ReportInvalidDate(2000, 13, 1);
	// Three calls leave two lines: 1999 and month 13 each write one, and 1 January 2000 between
	// them writes nothing.
	EXPECT_EQ(fOutput.Text(), "Date doesnt exist\nDate doesnt exist\n");
	EXPECT_EQ(fOutput.FlushedText(), fOutput.Text());
}
