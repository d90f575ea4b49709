// BArchivable and the functions that find a class's Instantiate function by its symbol.
#include <Archivable.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <Application.h>

#include "support/AllocationPrivate.h"

namespace {

// Longer class names than this are not looked up.
constexpr size_t kMaxClassName = 1024;

// The components of a class name written as C++ writes it ("A::B::C"), each an identifier;
// empty when the name is anything else (templates, spaces, operators), which is never looked up.
std::vector<std::string_view> NameComponents(const char* className)
{
	std::vector<std::string_view> components;
	const std::string_view name(className);
	if (name.empty() || name.size() > kMaxClassName)
		return {};
	size_t start = 0;
	while (true) {
		size_t end = start;
		while (end < name.size() && name[end] != ':')
			end++;
		const std::string_view component = name.substr(start, end - start);
		if (component.empty() || (component[0] >= '0' && component[0] <= '9'))
			return {};
		for (const char c : component) {
			const bool identifier = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
				(c >= '0' && c <= '9') || c == '_';
			if (!identifier)
				return {};
		}
		components.push_back(component);
		if (end == name.size())
			return components;
		if (name.substr(end, 2) != "::")
			return {};
		start = end + 2;
	}
}

// The mangled name of the class, as it appears inside a symbol: "7BButton", or "N1A1BE" nested.
// `inner` leaves a nested name open, for members to follow.
std::string MangledClass(const std::vector<std::string_view>& components, bool inner)
{
	std::string mangled;
	for (const std::string_view component : components)
		mangled += std::to_string(component.size()) + std::string(component);
	if (components.size() > 1 && !inner)
		return "N" + mangled + "E";
	return mangled;
}

// Whether the class `type` describes is BArchivable or derives from it, read from the
// compiler's description of its bases.
bool DerivesFromArchivable(const std::type_info& type, int depth = 0)
{
	if (type == typeid(BArchivable))
		return true;
	// Hierarchies are never this deep; a description that claims it is not followed.
	if (depth > 64)
		return false;
	if (auto single = dynamic_cast<const abi::__si_class_type_info*>(&type))
		return single->__base_type != nullptr &&
			DerivesFromArchivable(*single->__base_type, depth + 1);
	if (auto multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
		const abi::__base_class_type_info* bases = &multiple->__base_info[0];
		for (unsigned int i = 0; i < multiple->__base_count; i++) {
			const abi::__base_class_type_info* base = bases + i;
			// Only a public base makes the object usable as a BArchivable.
			if (base->__is_public_p() && base->__base_type != nullptr &&
				DerivesFromArchivable(*base->__base_type, depth + 1))
				return true;
		}
	}
	return false;
}

// Looks the class up among the loaded images: its static Instantiate(BMessage*) and its type
// description, which must show an archivable class. Sets errno on failure.
instantiation_func FindInLoadedImages(const char* className)
{
	return saffron::UnlessOutOfMemory(static_cast<instantiation_func>(nullptr), [&] {
		const std::vector<std::string_view> components = NameComponents(className);
		if (components.empty()) {
			errno = B_BAD_VALUE;
			return static_cast<instantiation_func>(nullptr);
		}
		const std::string function =
			"_ZN" + MangledClass(components, true) + "11InstantiateEP8BMessage";
		const std::string typeInfo = "_ZTI" + MangledClass(components, false);
		void* symbol = dlsym(RTLD_DEFAULT, function.c_str());
		if (symbol == nullptr) {
			errno = B_NAME_NOT_FOUND;
			return static_cast<instantiation_func>(nullptr);
		}
		const auto* type =
			static_cast<const std::type_info*>(dlsym(RTLD_DEFAULT, typeInfo.c_str()));
		if (type == nullptr || !DerivesFromArchivable(*type)) {
			errno = B_BAD_TYPE;
			return static_cast<instantiation_func>(nullptr);
		}
		return reinterpret_cast<instantiation_func>(symbol);
	});
}

// Whether `signature` names the running application, whose program and libraries are the
// images loaded here. Signatures are MIME types, so case does not matter.
bool IsOwnSignature(const char* signature)
{
	return be_app != nullptr && strcasecmp(be_app->Signature(), signature) == 0;
}

} // namespace

BArchivable::BArchivable() = default;

BArchivable::BArchivable(BMessage*) {}

BArchivable::~BArchivable() = default;

status_t BArchivable::Archive(BMessage* into, bool) const
{
	if (into == nullptr)
		return B_BAD_VALUE;
	int status = 0;
	const std::unique_ptr<char, decltype(&free)> name(
		abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), &free);
	if (name == nullptr)
		return status == -1 ? B_NO_MEMORY : B_ERROR;
	return into->AddString("class", name.get());
}

BArchivable* BArchivable::Instantiate(BMessage*)
{
	errno = B_BAD_VALUE;
	return nullptr;
}

status_t BArchivable::Perform(perform_code, void*)
{
	return B_ERROR;
}

bool validate_instantiation(BMessage* from, const char* className)
{
	if (from == nullptr || className == nullptr) {
		errno = B_BAD_VALUE;
		return false;
	}
	const char* name = nullptr;
	for (int32 i = 0; from->FindString("class", i, &name) == B_OK; i++) {
		if (strcmp(name, className) == 0)
			return true;
	}
	errno = B_MISMATCHED_VALUES;
	return false;
}

instantiation_func find_instantiation_func(const char* className, const char* signature)
{
	if (className == nullptr) {
		errno = B_BAD_VALUE;
		return nullptr;
	}
	if (signature != nullptr && !IsOwnSignature(signature)) {
		errno = B_NAME_NOT_FOUND;
		return nullptr;
	}
	return FindInLoadedImages(className);
}

instantiation_func find_instantiation_func(const char* className)
{
	return find_instantiation_func(className, nullptr);
}

instantiation_func find_instantiation_func(BMessage* archive)
{
	const char* className = nullptr;
	if (archive == nullptr || archive->FindString("class", &className) != B_OK) {
		errno = B_BAD_VALUE;
		return nullptr;
	}
	const char* signature = nullptr;
	if (archive->FindString("add_on", &signature) != B_OK)
		signature = nullptr;
	return find_instantiation_func(className, signature);
}

BArchivable* instantiate_object(BMessage* from, image_id* id)
{
	if (id != nullptr)
		*id = B_ERROR;
	const char* className = nullptr;
	if (from == nullptr || from->FindString("class", &className) != B_OK) {
		errno = B_BAD_VALUE;
		return nullptr;
	}
	// The loaded images first; an "add_on" signature could only name an image to load, and
	// the one image of an application that is here is the running one, already searched.
	const instantiation_func instantiate = FindInLoadedImages(className);
	if (instantiate == nullptr)
		return nullptr;
	return instantiate(from);
}

BArchivable* instantiate_object(BMessage* from)
{
	return instantiate_object(from, nullptr);
}
