// libFuzzer target: any bytes read as a flattened message, through every way of reading one.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "UnflattenProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string failure = saffron::test::UnflattenPropertyFailure(data, size);
	if (!failure.empty()) {
		fprintf(stderr, "message fuzzer: %s\n", failure.c_str());
		abort();
	}
	return 0;
}
