// The symbols a loaded ELF object exports, read from its dynamic section in memory.
#pragma once

#include <elf.h>
#include <link.h>
#include <cstdint>
#include <string_view>
#include <vector>

namespace saffron {

// One exported function or variable: its name (in the object's string table, which lives as
// long as the object stays loaded), its ELF type and where it is.
struct DynamicSymbol {
	std::string_view name;
	unsigned char type;
	void* location;
};

// The functions and variables an object defines and exports, in its dynamic symbol table's
// order: global or weak, of default or protected visibility, and of the version the loader
// binds a bare name to (older versions kept for old programs are left out). `base` is the
// object's load bias and `segments` its program headers as the loader lists them.
class DynamicSymbols {
public:
	DynamicSymbols(ElfW(Addr) base, const std::vector<ElfW(Phdr)>& segments);

	// The `index`th symbol; false past the last.
	[[nodiscard]] bool Get(int32_t index, DynamicSymbol* _symbol) const;

private:
	// A pointer of the dynamic section, which the loader may or may not have made absolute.
	const void* _Address(ElfW(Addr) pointer) const;
	bool _Holds(ElfW(Addr) address) const;
	size_t _CountFromGnuHash(const uint32_t* table) const;

	ElfW(Addr) fBase;
	const std::vector<ElfW(Phdr)>& fSegments;
	const ElfW(Sym) * fSymbols = nullptr;
	const char* fStrings = nullptr;
	size_t fStringsSize = 0;
	const ElfW(Versym) * fVersions = nullptr;
	size_t fCount = 0;
};

} // namespace saffron
