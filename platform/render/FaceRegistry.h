// The faces of the process: found through fontconfig, loaded and rendered by FreeType.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <SupportDefs.h>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct _FcConfig;

namespace saffron::render {

// A face the registry has loaded; the same file gives the same id for the life of the process.
typedef int32 FaceId;
constexpr FaceId kNoFace = -1;

// The kit's three standard faces: DejaVu Sans, DejaVu Sans Bold and DejaVu Sans Mono.
enum class StandardFace {
	kPlain,
	kBold,
	kFixed,
};

// What a glyph looks like in the face's design units.
struct GlyphDesign {
	bool hasInk = false;
	int32 advance = 0;
	int32 left = 0;
	int32 inkRight = 0;
};

// A glyph's anti-aliased coverage at one size, one byte a pixel, rows `stride` bytes apart
// (the width rounded up to four, the values beyond the width 0); `left` and `top` place its
// top-left pixel right of and above the origin.
struct RenderedGlyph {
	int32 left = 0;
	int32 top = 0;
	int32 width = 0;
	int32 height = 0;
	int32 stride = 0;
	std::vector<uint8> coverage;
};

// A loaded face. Everything but FreeType's face object and the size it is set to is fixed once
// loaded and read without a lock; those two are used only under the registry's lock.
struct FaceInfo {
	~FaceInfo();

	FT_FaceRec_* ft = nullptr;
	// 26.6; -1 before the first rendering.
	mutable int32 size64 = -1;
	std::string path;
	int32 index = 0;
	std::string family;
	std::string style;
	float unitsPerEm = 1;
	int32 ascender = 0;
	int32 descender = 0;
	int32 lineHeight = 0;
	int32 glyphCount = 0;
	// Glyph index of each code point below 256.
	uint32 latin[256] = {};
};

// Every call is thread-safe. One lock guards fontconfig and FreeType, which only face lookups
// and the rendering of glyphs not seen before take: the glyph cache keeps what they give.
class FaceRegistry {
public:
	FaceRegistry();
	~FaceRegistry();

	FaceRegistry(const FaceRegistry&) = delete;
	FaceRegistry& operator=(const FaceRegistry&) = delete;

	// The process's registry, made on first use.
	static FaceRegistry& Default();

	// B_OK when FreeType and fontconfig are working; otherwise every face lookup fails.
	status_t InitCheck() const { return fInitStatus; }

	// Finds the face fontconfig matches for `family` and `style` (null or "" for the family's
	// regular face). B_NAME_NOT_FOUND when fontconfig offers only a face of another family or
	// style (compared without regard to case); B_BAD_DATA when the file cannot be loaded;
	// B_NO_INIT when InitCheck() failed.
	[[nodiscard]] status_t FindFace(const char* family, const char* style, FaceId* _face);
	// One of the standard faces; kNoFace when it is not installed.
	FaceId Standard(StandardFace which);
	// The face of `id`, null for an unknown one; it stays valid and unchanged for the life of
	// the registry.
	const FaceInfo* Face(FaceId id);
	// The glyph index of a code point; 0 when the face has none.
	uint32 GlyphIndex(const FaceInfo& face, uint32 codePoint);
	// False for an index the face lacks.
	bool Design(const FaceInfo& face, uint32 glyphIndex, GlyphDesign& _design);
	// The glyph's unhinted coverage at `size64` (26.6 pixels); false when FreeType fails.
	bool Render(const FaceInfo& face, int32 size64, uint32 glyphIndex, RenderedGlyph& _glyph);

private:
	status_t _FindFace(const char* family, const char* style, FaceId* _face);
	status_t _LoadFace(
		const char* path, int32 index, const char* family, const char* style, FaceId* _face);

	std::mutex fLock;
	status_t fInitStatus;
	FT_LibraryRec_* fLibrary;
	_FcConfig* fConfig;
	// Guarded by fLock; the faces themselves never move.
	std::vector<std::unique_ptr<FaceInfo>> fFaces;
	// Per StandardFace: the face once looked up, kUnknownFace before. Read without the lock.
	static constexpr FaceId kUnknownFace = -2;
	std::atomic<FaceId> fStandard[3];
};

} // namespace saffron::render
