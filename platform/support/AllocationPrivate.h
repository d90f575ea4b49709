// Running out of memory inside a public call: the call reports it, no exception leaves the kit.
#pragma once

#include <new>
#include <stdexcept>

namespace saffron {

// What `work` returns, or `failure` where it ran out of memory or asked a container for more
// than it can hold (std::length_error). `work` leaves things as they were when it throws.
template <typename Failure, typename Work>
auto UnlessOutOfMemory(Failure failure, Work&& work) -> decltype(work())
{
	try {
		return work();
	} catch (const std::bad_alloc&) {
		return failure;
	} catch (const std::length_error&) {
		return failure;
	}
}

} // namespace saffron
