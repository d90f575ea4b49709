// The roster's tests; the program also serves as the application the roster launches by its
// signature, when it is given arguments beyond GoogleTest's.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RosterTesting.h"

namespace roster_testing {

std::vector<std::string> gArguments;

} // namespace roster_testing

int main(int argc, char** argv)
{
	testing::InitGoogleTest(&argc, argv);
	for (int i = 1; i < argc; i++)
		roster_testing::gArguments.push_back(argv[i]);
	return RUN_ALL_TESTS();
}
