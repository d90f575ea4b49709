// The archive of a text view: its text, text rectangle, alignment, tab width, selection, the
// characters it refuses and its switches (stylable, auto-indent, word wrap, selectable, editable,
// undo); the limit on its bytes.
#include <TextView.h>

#include <cstdint>

#include "ViewArchivingPrivate.h"
#include "app/ArchivingPrivate.h"

// Saves a text view into a message and builds it again from one. Archive writes its values after
// those of BView, and the constructor reads the same names back through the public setters, so the
// two have to change together. The text goes in before the selection, because Select clamps its
// offsets to the text present at that moment.
BTextView::BTextView(BMessage* data) :
	BTextView(saffron::ArchivedFrame(data), saffron::ArchivedViewName(data),
		saffron::ArchivedRect(data, "_trect", BRect(0, 0, 0, 0)),
		saffron::ArchivedResizingMode(data),
		saffron::ArchivedFlags(data, B_WILL_DRAW | B_PULSE_NEEDED))
{
	saffron::RestoreView(this, data);
	if (data == nullptr)
		return;
	SetText(saffron::ArchivedString(data, "_text", ""));
	SetAlignment(saffron::ArchivedAlignment(data, "_align", B_ALIGN_LEFT));
	SetTabWidth(saffron::ArchivedFloat(data, "_tab", TabWidth(), 0));
	SetStylable(saffron::ArchivedBool(data, "_stylable", IsStylable()));
	SetAutoindent(saffron::ArchivedBool(data, "_auto_indent", DoesAutoindent()));
	SetWordWrap(saffron::ArchivedBool(data, "_word_wrap", DoesWordWrap()));
	// Stored as a refusal: `_nsel` true means not selectable. The current setting is negated on
	// the way in and the result on the way out; `_nedit` works the same way.
	MakeSelectable(!saffron::ArchivedBool(data, "_nsel", !IsSelectable()));
	MakeEditable(!saffron::ArchivedBool(data, "_nedit", !IsEditable()));
	SetDoesUndo(saffron::ArchivedBool(data, "_undo", DoesUndo()));
	int32 maxBytes;
	if (data->FindInt32("_max", &maxBytes) == B_OK && maxBytes >= 0)
		SetMaxBytes(maxBytes);
	int32 character;
	for (int32 i = 0; data->FindInt32("_dis_ch", i, &character) == B_OK; i++)
		DisallowChar(uint32(character));
	int32 start;
	int32 end;
	// Both ends have to be found; with one alone the selection is left as it is.
	if (data->FindInt32("_sel", 0, &start) == B_OK && data->FindInt32("_sel", 1, &end) == B_OK)
		Select(start, end);
}

BArchivable* BTextView::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BTextView"))
		return nullptr;
	return new BTextView(data);
}

// The first failure sticks: each later Add runs only while `status` is B_OK, so the caller gets
// the error of the step that failed.
status_t BTextView::Archive(BMessage* data, bool deep) const
{
	status_t status = BView::Archive(data, deep);
	if (status == B_OK)
		status = data->AddString("_text", Text());
	if (status == B_OK)
		status = data->AddRect("_trect", TextRect());
	if (status == B_OK)
		status = data->AddInt32("_align", int32(Alignment()));
	if (status == B_OK)
		status = data->AddFloat("_tab", TabWidth());
	if (status == B_OK)
		status = data->AddBool("_stylable", IsStylable());
	if (status == B_OK)
		status = data->AddBool("_auto_indent", DoesAutoindent());
	if (status == B_OK)
		status = data->AddBool("_word_wrap", DoesWordWrap());
	if (status == B_OK)
		status = data->AddBool("_nsel", !IsSelectable());
	if (status == B_OK)
		status = data->AddBool("_nedit", !IsEditable());
	if (status == B_OK)
		status = data->AddBool("_undo", DoesUndo());
	// INT32_MAX is not written, and without the field the constructor never calls SetMaxBytes.
	if (status == B_OK && MaxBytes() != INT32_MAX)
		status = data->AddInt32("_max", MaxBytes());
	for (const uint32 character : fDisallowed) {
		if (status == B_OK)
			status = data->AddInt32("_dis_ch", int32(character));
	}
	int32 start;
	int32 end;
	GetSelection(&start, &end);
	// Two values under one name: index 0 is the start and index 1 the end, so the order of these
	// calls matters.
	if (status == B_OK)
		status = data->AddInt32("_sel", start);
	if (status == B_OK)
		status = data->AddInt32("_sel", end);
	return status;
}
