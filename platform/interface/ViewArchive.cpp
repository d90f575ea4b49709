// The archive of a view: its frame, modes, flags, font, colours, pen, and its children.
#include <View.h>

#include <cstring>
#include <memory>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

namespace {

// Turns a view into message fields and a message back into a view. Archive writes the base
// handler's fields, then frame, modes, font, colours, pen and blending, and for a deep archive the
// children. Reading runs in two stages: the constructor arguments are taken from the message
// first, then RestoreView applies the look and adds the children to the finished view. Several
// names hold more than one value, told apart by index alone, so the order in which Archive adds
// them must match the indexes ApplyArchivedLook reads.
constexpr uint32 kDefaultResizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP;
// Largest font size read back.
constexpr float kMaxFontSize = 10000;

} // namespace

namespace saffron {

// The platform keeps colours in int32 fields, the four bytes of the rgb_color as they lie.
int32 PackedColor(rgb_color color)
{
	// Copying memory, not shifting, makes the number depend on byte order: red 1, green 2, blue 3,
	// alpha 4 gives 0x04030201 on a little-endian machine.
	int32 packed;
	memcpy(&packed, &color, sizeof(packed));
	return packed;
}

bool ArchivedColor(const BMessage* data, const char* name, rgb_color* color)
{
	int32 packed;
	if (data == nullptr || data->FindInt32(name, &packed) != B_OK)
		return false;
	memcpy(color, &packed, sizeof(*color));
	return true;
}

BRect ArchivedFrame(const BMessage* data)
{
	return ArchivedRect(data, "_frame", BRect(0, 0, 0, 0));
}

const char* ArchivedViewName(const BMessage* data)
{
	return ArchivedString(data, "_name");
}

uint32 ArchivedResizingMode(const BMessage* data)
{
	return uint32(ArchivedInt32(data, "_resize_mode", kDefaultResizingMode));
}

uint32 ArchivedFlags(const BMessage* data, uint32 fallback)
{
	return uint32(ArchivedInt32(data, "_flags", int32(fallback)));
}

void RestoreView(BView* view, const BMessage* data)
{
	// Both steps below dereference the message, so null ends here with the view as its constructor
	// left it.
	if (data == nullptr)
		return;
	ApplyArchivedLook(view, data);
	InstantiateChildren(view, data);
}

const char* ArchivedLabel(const BMessage* data)
{
	return ArchivedString(data, "_label");
}

BMessage* ArchivedModel(const BMessage* data)
{
	return ArchivedMessage(data, "_msg").release();
}

alignment ArchivedAlignment(const BMessage* data, const char* name, alignment fallback)
{
	const int32 value = ArchivedInt32(data, name, fallback);
	// Tested before the cast, so a stored number outside the three constants, such as 99, yields
	// the fallback.
	return value == B_ALIGN_LEFT || value == B_ALIGN_RIGHT || value == B_ALIGN_CENTER
		? alignment(value)
		: fallback;
}

status_t ArchiveChildren(
	const BView* view, BMessage* data, const std::function<bool(const BView*)>& include)
{
	status_t status = B_OK;
	// The first failure ends the loop and is returned; archives added before it stay in the
	// message.
	for (int32 i = 0; status == B_OK && i < view->CountChildren(); i++) {
		const BView* child = view->ChildAt(i);
		if (!include || include(child))
			status = AddArchive(data, "_views", *child, true);
	}
	return status;
}

void InstantiateChildren(BView* view, const BMessage* data)
{
	// HasMessage finds the end, not the result of making a view: an archive that yields none is
	// skipped and the next index still tried.
	for (int32 i = 0; data->HasMessage("_views", i); i++) {
		std::unique_ptr<BView> child = InstantiateArchived<BView>(data, "_views", i);
		if (child != nullptr)
			view->AddChild(child.release());
	}
}

void ApplyArchivedLook(BView* view, const BMessage* data)
{
	const char* family = ArchivedString(data, "_fname", nullptr, 0);
	const char* style = ArchivedString(data, "_fname", nullptr, 1);
	const bool hasSize = data->HasFloat("_fflt");
	if (family != nullptr || hasSize) {
		BFont font;
		// Starting from the view's own font keeps whatever the message lacks, such as the family
		// when only sizes were stored.
		view->GetFont(&font);
		// The strict comparison leaves room for the terminating zero in the fixed arrays; a longer
		// name skips the family and style but not the size, shear and rotation.
		if (family != nullptr && style != nullptr && strlen(family) < sizeof(font_family) &&
			strlen(style) < sizeof(font_style))
			font.SetFamilyAndStyle(family, style);
		font.SetSize(ArchivedFloat(data, "_fflt", font.Size(), 0, kMaxFontSize, 0));
		font.SetShear(ArchivedFloat(data, "_fflt", font.Shear(), 45, 135, 1));
		font.SetRotation(ArchivedFloat(data, "_fflt", font.Rotation(), -360, 360, 2));
		view->SetFont(&font);
	}
	int32 packed;
	rgb_color color;
	// Index 0 is the high colour, 1 the low and 2 the view colour; each is looked up alone, so a
	// missing one leaves just that colour as it is.
	if (data->FindInt32("_color", 0, &packed) == B_OK) {
		memcpy(&color, &packed, sizeof(color));
		view->SetHighColor(color);
	}
	if (data->FindInt32("_color", 1, &packed) == B_OK) {
		memcpy(&color, &packed, sizeof(color));
		view->SetLowColor(color);
	}
	if (data->FindInt32("_color", 2, &packed) == B_OK) {
		memcpy(&color, &packed, sizeof(color));
		view->SetViewColor(color);
	}
	view->SetPenSize(ArchivedFloat(data, "_psize", view->PenSize(), 0, kMaxArchivedCoordinate));
	if (data->HasPoint("_ploc"))
		view->MovePenTo(ArchivedPoint(data, "_ploc", view->PenLocation()));
	const int32 mode = ArchivedInt32(data, "_dmod", view->DrawingMode());
	// The range test relies on the drawing modes being numbered in one run from B_OP_COPY to
	// B_OP_ALPHA.
	if (mode >= B_OP_COPY && mode <= B_OP_ALPHA)
		view->SetDrawingMode(drawing_mode(mode));
	int16 cap;
	int16 join;
	// Cap and join are set together or not at all, and the miter limit with them. Caps are tested
	// one by one because their values, shared with the join constants, are not consecutive.
	if (data->FindInt16("_lmcapjoin", 0, &cap) == B_OK &&
		data->FindInt16("_lmcapjoin", 1, &join) == B_OK &&
		(cap == B_ROUND_CAP || cap == B_BUTT_CAP || cap == B_SQUARE_CAP) && join >= B_ROUND_JOIN &&
		join <= B_SQUARE_JOIN) {
		view->SetLineMode(cap_mode(cap), join_mode(join),
			ArchivedFloat(data, "_lmmiter", view->LineMiterLimit(), 0, kMaxArchivedCoordinate));
	}
	int16 source;
	int16 function;
	if (data->FindInt16("_blend", 0, &source) == B_OK &&
		data->FindInt16("_blend", 1, &function) == B_OK &&
		(source == B_PIXEL_ALPHA || source == B_CONSTANT_ALPHA) &&
		(function == B_ALPHA_OVERLAY || function == B_ALPHA_COMPOSITE))
		view->SetBlendingMode(source_alpha(source), alpha_function(function));
}

} // namespace saffron

BView::BView(BMessage* data) :
	BView(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedResizingMode(data), saffron::ArchivedFlags(data, B_WILL_DRAW))
{
	saffron::RestoreView(this, data);
}

BArchivable* BView::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BView"))
		return nullptr;
	return new BView(data);
}

status_t BView::Archive(BMessage* data, bool deep) const
{
	// After the first failure each later add is skipped and that error is returned, with the
	// earlier fields still in the message.
	status_t status = BHandler::Archive(data, deep);
	if (status == B_OK)
		status = data->AddRect("_frame", Frame());
	if (status == B_OK)
		status = data->AddInt32("_resize_mode", int32(ResizingMode()));
	if (status == B_OK)
		status = data->AddInt32("_flags", int32(Flags()));
	BFont font;
	GetFont(&font);
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	if (status == B_OK)
		status = data->AddString("_fname", family);
	if (status == B_OK)
		status = data->AddString("_fname", style);
	if (status == B_OK)
		status = data->AddFloat("_fflt", font.Size());
	if (status == B_OK)
		status = data->AddFloat("_fflt", font.Shear());
	if (status == B_OK)
		status = data->AddFloat("_fflt", font.Rotation());
	if (status == B_OK)
		status = data->AddInt32("_color", saffron::PackedColor(HighColor()));
	if (status == B_OK)
		status = data->AddInt32("_color", saffron::PackedColor(LowColor()));
	if (status == B_OK)
		status = data->AddInt32("_color", saffron::PackedColor(ViewColor()));
	if (status == B_OK)
		status = data->AddFloat("_psize", PenSize());
	if (status == B_OK)
		status = data->AddPoint("_ploc", PenLocation());
	if (status == B_OK)
		status = data->AddInt32("_dmod", int32(DrawingMode()));
	if (status == B_OK)
		status = data->AddInt16("_lmcapjoin", int16(LineCapMode()));
	if (status == B_OK)
		status = data->AddInt16("_lmcapjoin", int16(LineJoinMode()));
	if (status == B_OK)
		status = data->AddFloat("_lmmiter", LineMiterLimit());
	source_alpha source;
	alpha_function function;
	GetBlendingMode(&source, &function);
	if (status == B_OK)
		status = data->AddInt16("_blend", int16(source));
	if (status == B_OK)
		status = data->AddInt16("_blend", int16(function));
	if (status == B_OK && deep)
		status = saffron::ArchiveChildren(this, data);
	return status;
}
