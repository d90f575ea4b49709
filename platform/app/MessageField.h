// One named field of a message: its type and its items.
#pragma once

#include <string>
#include <vector>

#include <Message.h>

namespace saffron {

struct MessageField {
	BString name;
	type_code type = 0;
	// Fixed-size fields keep their items back to back in fixedData, each itemSize bytes long.
	bool fixedSize = false;
	size_t itemSize = 0;
	std::vector<uint8> fixedData;
	// Variable-size items; a string item holds its terminating zero.
	std::vector<std::string> variableItems;
	// Items of B_MESSAGE_TYPE.
	std::vector<BMessage> messages;

	int32 CountItems() const;
	// The item's bytes; a message item has none here (see messages).
	const void* ItemData(int32 index, size_t* size) const;
	void RemoveItem(int32 index);
};

// The item size of the types whose items all have one size, or 0 for variable-size types.
size_t FixedSizeOfType(type_code type);

} // namespace saffron
