// Walking a loaded object's dynamic symbol table, as its hash tables give its length.
#include "DynamicSymbols.h"

#include <algorithm>
#include <cstring>

namespace saffron {

DynamicSymbols::DynamicSymbols(ElfW(Addr) base, const std::vector<ElfW(Phdr)>& segments) :
	fBase(base),
	fSegments(segments)
{
	const ElfW(Dyn)* dynamic = nullptr;
	for (const ElfW(Phdr) & segment : segments) {
		// Segment addresses are relative to where the object was loaded, hence the added base.
		if (segment.p_type == PT_DYNAMIC)
			dynamic = reinterpret_cast<const ElfW(Dyn)*>(base + segment.p_vaddr);
	}
	if (dynamic == nullptr)
		return;
	const uint32_t* hash = nullptr;
	const uint32_t* gnuHash = nullptr;
	for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; entry++) {
		switch (entry->d_tag) {
		case DT_SYMTAB:
			// The loader may or may not have turned these entries into absolute addresses already,
			// so each pointer goes through _Address.
			fSymbols = static_cast<const ElfW(Sym)*>(_Address(entry->d_un.d_ptr));
			break;
		case DT_STRTAB:
			fStrings = static_cast<const char*>(_Address(entry->d_un.d_ptr));
			break;
		case DT_STRSZ:
			fStringsSize = entry->d_un.d_val;
			break;
		case DT_VERSYM:
			fVersions = static_cast<const ElfW(Versym)*>(_Address(entry->d_un.d_ptr));
			break;
		case DT_HASH:
			hash = static_cast<const uint32_t*>(_Address(entry->d_un.d_ptr));
			break;
		case DT_GNU_HASH:
			gnuHash = static_cast<const uint32_t*>(_Address(entry->d_un.d_ptr));
			break;
		}
	}
	if (fSymbols == nullptr || fStrings == nullptr)
		return;
	// The table's length is nowhere but in the hash tables: the old one counts its chains, the
	// GNU one ends each chain with a marked entry.
	if (hash != nullptr)
		fCount = hash[1];
	else if (gnuHash != nullptr)
		fCount = _CountFromGnuHash(gnuHash);
}

// Counts only the exported functions and data, so `index` is not a table position. Each call scans
// from the start; raising the index from 0 until it returns false lists them all, and `_symbol` is
// written only on success.
bool DynamicSymbols::Get(int32_t index, DynamicSymbol* _symbol) const
{
	if (index < 0)
		return false;
	int32_t seen = 0;
	// Entry 0 is the undefined symbol.
	for (size_t i = 1; i < fCount; i++) {
		const ElfW(Sym)& symbol = fSymbols[i];
		const unsigned char type = ELF64_ST_TYPE(symbol.st_info);
		const unsigned char binding = ELF64_ST_BIND(symbol.st_info);
		const unsigned char visibility = ELF64_ST_VISIBILITY(symbol.st_other);
		const bool exported = symbol.st_shndx != SHN_UNDEF &&
			(binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE) &&
			(visibility == STV_DEFAULT || visibility == STV_PROTECTED);
		const bool kind =
			type == STT_FUNC || type == STT_GNU_IFUNC || type == STT_OBJECT || type == STT_COMMON;
		// The top bit of a version entry marks a version that lookups by plain name do not choose.
		const bool hidden = fVersions != nullptr && (fVersions[i] & 0x8000) != 0;
		if (!exported || !kind || hidden || symbol.st_name >= fStringsSize)
			continue;
		if (seen++ < index)
			continue;
		const char* name = fStrings + symbol.st_name;
		// The name is a view into the loaded object's own string table, cut off at the table's
		// end; it must not outlive the object.
		_symbol->name = std::string_view(name, strnlen(name, fStringsSize - symbol.st_name));
		_symbol->type = type;
		_symbol->location = reinterpret_cast<void*>(fBase + symbol.st_value);
		return true;
	}
	return false;
}

const void* DynamicSymbols::_Address(ElfW(Addr) pointer) const
{
	// An address already inside a loaded segment is taken as absolute, any other as an offset from
	// the base.
	return reinterpret_cast<const void*>(_Holds(pointer) ? pointer : fBase + pointer);
}

bool DynamicSymbols::_Holds(ElfW(Addr) address) const
{
	return std::any_of(fSegments.begin(), fSegments.end(), [&](const ElfW(Phdr) & segment) {
		const ElfW(Addr) start = fBase + segment.p_vaddr;
		// Comparing the distance from the start avoids a sum that could wrap around.
		return segment.p_type == PT_LOAD && address >= start && address - start < segment.p_memsz;
	});
}

size_t DynamicSymbols::_CountFromGnuHash(const uint32_t* table) const
{
	const uint32_t bucketCount = table[0];
	const uint32_t firstHashed = table[1];
	const uint32_t bloomSize = table[2];
	// Four header words come first, then the address-sized bloom filter words, the buckets and the
	// chains.
	const uint32_t* buckets = reinterpret_cast<const uint32_t*>(
		reinterpret_cast<const ElfW(Addr)*>(table + 4) + bloomSize);
	const uint32_t* chains = buckets + bucketCount;
	uint32_t last = 0;
	for (uint32_t i = 0; i < bucketCount; i++)
		last = std::max(last, buckets[i]);
	// With every bucket empty, only the symbols before the first hashed one exist; going on would
	// make the chain index wrap.
	if (last < firstHashed)
		return firstHashed;
	// The highest bucket starts the last chain, whose end has its low bit set. With firstHashed 5
	// and last 9, reading starts at chains[4]; an end at chains[6] makes last 11 and the count 12.
	while ((chains[last - firstHashed] & 1) == 0)
		last++;
	return last + 1;
}

} // namespace saffron
