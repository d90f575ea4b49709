// Builders that put a window's or view's layout together in one expression: groups, grids,
// split views and cards nested in one another, and menus with their items.
#pragma once

#include <type_traits>

#include <CardLayout.h>
#include <CardView.h>
#include <GridLayout.h>
#include <GridView.h>
#include <GroupLayout.h>
#include <GroupView.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <SpaceLayoutItem.h>
#include <SplitView.h>
#include <TextControl.h>
#include <View.h>
#include <Window.h>

// Each builder adds to one layout; AddGroup, AddGrid, AddSplit and AddCards start a builder for a
// nested layout, and End() returns to the builder that started it:
//
//     BLayoutBuilder::Group<>(window, B_VERTICAL)
//         .SetInsets(B_USE_WINDOW_INSETS)
//         .Add(textView)
//         .AddGroup(B_HORIZONTAL)
//             .AddGlue()
//             .Add(okButton)
//             .End();
//
// A builder made on a window or a view that has no layout of that kind gives it one (the
// window's or view's old layout is deleted); the views added become children of the view the
// outermost layout belongs to.
namespace BLayoutBuilder {

// Declared ahead because the builders name one another in their typedefs. The default void* stands
// for "no parent" and marks an outermost builder; a default template argument may be given just
// once, so the definitions below leave it out.
template <typename ParentBuilder> class Base;
template <typename ParentBuilder = void*> class Group;
template <typename ParentBuilder = void*> class Grid;
template <typename ParentBuilder = void*> class Split;
template <typename ParentBuilder = void*> class Cards;
template <typename ParentBuilder = void*> class Menu;
template <typename ParentBuilder = void*> class MenuItem;

// What every builder shares: the builder End() returns to.
template <typename ParentBuilder> class Base {
protected:
	Base() :
		fParent(nullptr)
	{
	}

public:
	// Keeps a bare pointer, so the parent must still exist when End() is called. In one chained
	// expression it does: the temporary builders live until the whole expression ends. A builder
	// kept in a variable needs its parent kept in one too.
	void SetParent(ParentBuilder* parent) { fParent = parent; }
	// The builder this one was started from. The outermost builder has none; its End() gives a
	// placeholder, so that ending every builder is harmless.
	ParentBuilder& End()
	{
		// Decided at compile time, as the void* placeholder can be returned as a ParentBuilder&
		// just when ParentBuilder is void*. For other parents this branch is not compiled at all.
		if constexpr (std::is_same_v<ParentBuilder, void*>) {
			if (fParent == nullptr) {
				static void* sNone = nullptr;
				return sNone;
			}
		}
		// A nested builder gets its parent from the Add method that made it. One declared by hand
		// with a real parent type needs SetParent before End().
		return *fParent;
	}

protected:
	ParentBuilder* fParent;
};

// Fills one group layout. The builder holds a pointer to the layout and owns nothing, so copies of
// it work on the same layout. Methods that return ThisBuilder& stay at this level of the nesting;
// those that return a builder by value go one level down, and End() on that builder comes back up.
template <typename ParentBuilder> class Group : public Base<ParentBuilder> {
public:
	typedef Group<ParentBuilder> ThisBuilder;
	// The nested builders take this builder's full type as their parent, so the type records the
	// nesting: AddGrid on a Group<> gives a Grid<Group<void*>>, whose End() returns a
	// Group<void*>&.
	typedef Group<ThisBuilder> GroupBuilder;
	typedef Grid<ThisBuilder> GridBuilder;
	typedef Split<ThisBuilder> SplitBuilder;
	typedef Cards<ThisBuilder> CardBuilder;

	// A new group view to be added somewhere, and its layout.
	explicit Group(orientation orientation = B_HORIZONTAL, float spacing = B_USE_DEFAULT_SPACING) :
		fLayout((new BGroupView(orientation, spacing))->GroupLayout())
	{
	}
	// The window's layout, made a group layout first.
	Group(BWindow* window, orientation orientation = B_HORIZONTAL,
		float spacing = B_USE_DEFAULT_SPACING) :
		fLayout(new BGroupLayout(orientation, spacing))
	{
		window->SetLayout(fLayout);
	}
	// Makes a new group layout whatever the view had before. To go on filling an existing one,
	// pass the layout itself. The overload is chosen by the pointer's declared type: a BGroupView*
	// takes the constructor below and keeps its layout, while the same view held as a BView* comes
	// here and has it replaced.
	Group(BView* view, orientation orientation = B_HORIZONTAL,
		float spacing = B_USE_DEFAULT_SPACING) :
		fLayout(new BGroupLayout(orientation, spacing))
	{
		view->SetLayout(fLayout);
	}
	// Takes the layout as it is and attaches it to nothing: the caller does that, as AddGroup does
	// below.
	explicit Group(BGroupLayout* layout) :
		fLayout(layout)
	{
	}
	explicit Group(BGroupView* view) :
		fLayout(view->GroupLayout())
	{
	}

	BGroupLayout* Layout() const { return fLayout; }
	// The view the layout belongs to (the group view a nested group made), or null.
	BView* View() const { return fLayout->Owner(); }
	// Hands out the layout in the middle of a chain, for code that needs it later. The address
	// must not be null.
	ThisBuilder& GetLayout(BGroupLayout** _layout)
	{
		*_layout = fLayout;
		return *this;
	}
	// Asks for the owner at the time of the call. In a group started by AddGroup(orientation) the
	// result is null, as a bare layout nested in another has no owner.
	ThisBuilder& GetView(BView** _view)
	{
		*_view = View();
		return *this;
	}

	// What the layout answers is not passed on, and the chain continues either way. A caller who
	// needs the new item, or needs to know whether the view was taken, calls the layout directly.
	ThisBuilder& Add(BView* view)
	{
		fLayout->AddView(view);
		return *this;
	}
	ThisBuilder& Add(BView* view, float weight)
	{
		fLayout->AddView(view, weight);
		return *this;
	}
	// The item goes to the layout, which owns the items it has taken and deletes them with itself.
	// Give it an item that is in no layout yet.
	ThisBuilder& Add(BLayoutItem* item)
	{
		fLayout->AddItem(item);
		return *this;
	}
	ThisBuilder& Add(BLayoutItem* item, float weight)
	{
		fLayout->AddItem(item, weight);
		return *this;
	}

	// Adds a bare layout, with no view of its own, so the views put in it become children of the
	// outer layout's target view. The nested layout is added before the builder is returned: if
	// there is a target already, those views join it as they are added, else when the outermost
	// layout gets one.
	GroupBuilder AddGroup(
		orientation orientation, float spacing = B_USE_DEFAULT_SPACING, float weight = 1.0f)
	{
		GroupBuilder builder(new BGroupLayout(orientation, spacing));
		builder.SetParent(this);
		fLayout->AddItem(builder.Layout(), weight);
		return builder;
	}
	// The group view itself is the item here, hence AddView. Its layout is set on that view, so
	// what the returned builder adds becomes a child of groupView and not of the outer target.
	GroupBuilder AddGroup(BGroupView* groupView, float weight = 1.0f)
	{
		GroupBuilder builder(groupView);
		builder.SetParent(this);
		fLayout->AddView(groupView, weight);
		return builder;
	}
	// For a layout made beforehand, such as one of a subclass. It becomes an item of this layout,
	// so it must not be in another layout already.
	GroupBuilder AddGroup(BGroupLayout* groupLayout, float weight = 1.0f)
	{
		GroupBuilder builder(groupLayout);
		builder.SetParent(this);
		fLayout->AddItem(groupLayout, weight);
		return builder;
	}

	// Both spacings come before the weight, so a caller who wants to change the weight alone has
	// to write the two default spacings out.
	GridBuilder AddGrid(float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING, float weight = 1.0f)
	{
		GridBuilder builder(new BGridLayout(horizontal, vertical));
		builder.SetParent(this);
		fLayout->AddItem(builder.Layout(), weight);
		return builder;
	}
	GridBuilder AddGrid(BGridLayout* gridLayout, float weight = 1.0f)
	{
		GridBuilder builder(gridLayout);
		builder.SetParent(this);
		fLayout->AddItem(gridLayout, weight);
		return builder;
	}
	// As with a group view, the grid view is the item, and the views added to the grid become its
	// children.
	GridBuilder AddGrid(BGridView* gridView, float weight = 1.0f)
	{
		GridBuilder builder(gridView);
		builder.SetParent(this);
		fLayout->AddView(gridView, weight);
		return builder;
	}

	// The Split builder makes a whole BSplitView, so this adds a view even though the caller
	// passed none; there is no form for a bare split layout.
	SplitBuilder AddSplit(
		orientation orientation, float spacing = B_USE_DEFAULT_SPACING, float weight = 1.0f)
	{
		SplitBuilder builder(orientation, spacing);
		builder.SetParent(this);
		fLayout->AddView(builder.View(), weight);
		return builder;
	}
	SplitBuilder AddSplit(BSplitView* splitView, float weight = 1.0f)
	{
		SplitBuilder builder(splitView);
		builder.SetParent(this);
		fLayout->AddView(splitView, weight);
		return builder;
	}

	// Makes a bare card layout. Use the BCardView form below when the cards need a view of their
	// own.
	CardBuilder AddCards(float weight = 1.0f)
	{
		CardBuilder builder(new BCardLayout());
		builder.SetParent(this);
		fLayout->AddItem(builder.Layout(), weight);
		return builder;
	}
	CardBuilder AddCards(BCardLayout* cardLayout, float weight = 1.0f)
	{
		CardBuilder builder(cardLayout);
		builder.SetParent(this);
		fLayout->AddItem(cardLayout, weight);
		return builder;
	}
	CardBuilder AddCards(BCardView* cardView, float weight = 1.0f)
	{
		CardBuilder builder(cardView);
		builder.SetParent(this);
		fLayout->AddView(cardView, weight);
		return builder;
	}

	// An item that takes up spare space and draws nothing. Before a button it pushes the button to
	// the far end; glue of equal weight on both sides keeps the button in the middle.
	ThisBuilder& AddGlue(float weight = 1.0f)
	{
		fLayout->AddItem(BSpaceLayoutItem::CreateGlue(), weight);
		return *this;
	}
	// `size` pixels along the group.
	ThisBuilder& AddStrut(float size)
	{
		// A strut has a size in one direction, so it must match the group's. The orientation is
		// read now: turning the group round later does not turn the struts already in it.
		if (fLayout->Orientation() == B_HORIZONTAL)
			fLayout->AddItem(BSpaceLayoutItem::CreateHorizontalStrut(size));
		else
			fLayout->AddItem(BSpaceLayoutItem::CreateVerticalStrut(size));
		return *this;
	}

	// The insets are handed on as given, so special values such as B_USE_WINDOW_INSETS are left
	// for the layout to resolve. The same holds for the two shorter forms.
	ThisBuilder& SetInsets(float left, float top, float right, float bottom)
	{
		fLayout->SetInsets(left, top, right, bottom);
		return *this;
	}
	ThisBuilder& SetInsets(float horizontal, float vertical)
	{
		fLayout->SetInsets(horizontal, vertical);
		return *this;
	}
	ThisBuilder& SetInsets(float insets)
	{
		fLayout->SetInsets(insets);
		return *this;
	}
	// This and the next three set the limits and alignment of the layout as an item, not those of
	// the views in it.
	ThisBuilder& SetExplicitMinSize(BSize size)
	{
		fLayout->SetExplicitMinSize(size);
		return *this;
	}
	ThisBuilder& SetExplicitMaxSize(BSize size)
	{
		fLayout->SetExplicitMaxSize(size);
		return *this;
	}
	ThisBuilder& SetExplicitPreferredSize(BSize size)
	{
		fLayout->SetExplicitPreferredSize(size);
		return *this;
	}
	ThisBuilder& SetExplicitAlignment(BAlignment alignment)
	{
		fLayout->SetExplicitAlignment(alignment);
		return *this;
	}

	// Lets a chain be passed where a BGroupLayout* or a plain layout item is wanted; it gives the
	// layout, not its view. Leave out the outermost End() in that case, as that returns the void*
	// placeholder, which does not convert.
	operator BGroupLayout*() { return fLayout; }

private:
	// Not owned, and used without a check, so it must not be null and must outlast the builder.
	BGroupLayout* fLayout;
};

// The same scheme as Group, for a grid layout. Where a group takes a weight, the grid takes a
// cell: a column, a row and how many of each to span. Column 1 with a columnCount of 2 covers
// columns 1 and 2.
template <typename ParentBuilder> class Grid : public Base<ParentBuilder> {
public:
	typedef Grid<ParentBuilder> ThisBuilder;
	typedef Group<ThisBuilder> GroupBuilder;
	typedef Grid<ThisBuilder> GridBuilder;
	typedef Split<ThisBuilder> SplitBuilder;
	typedef Cards<ThisBuilder> CardBuilder;

	// The new grid view is not stored: View() finds it again as the layout's owner, and the caller
	// adds it somewhere from there.
	explicit Grid(
		float horizontal = B_USE_DEFAULT_SPACING, float vertical = B_USE_DEFAULT_SPACING) :
		fLayout((new BGridView(horizontal, vertical))->GridLayout())
	{
	}
	Grid(BWindow* window, float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING) :
		fLayout(new BGridLayout(horizontal, vertical))
	{
		window->SetLayout(fLayout);
	}
	// Replaces the view's layout with a new grid. A pointer declared as BGridView* takes the
	// constructor further down instead, which keeps the layout that is there.
	Grid(BView* view, float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING) :
		fLayout(new BGridLayout(horizontal, vertical))
	{
		view->SetLayout(fLayout);
	}
	explicit Grid(BGridLayout* layout) :
		fLayout(layout)
	{
	}
	explicit Grid(BGridView* view) :
		fLayout(view->GridLayout())
	{
	}

	BGridLayout* Layout() const { return fLayout; }
	BView* View() const { return fLayout->Owner(); }
	ThisBuilder& GetLayout(BGridLayout** _layout)
	{
		*_layout = fLayout;
		return *this;
	}
	ThisBuilder& GetView(BView** _view)
	{
		*_view = View();
		return *this;
	}

	// The position has no default: unlike a group, the grid does not simply append. The spans
	// default to a single cell.
	ThisBuilder& Add(
		BView* view, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		fLayout->AddView(view, column, row, columnCount, rowCount);
		return *this;
	}
	ThisBuilder& Add(
		BLayoutItem* item, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		fLayout->AddItem(item, column, row, columnCount, rowCount);
		return *this;
	}
	// The control's label in `column` (aligned there as `labelAlignment` says, left when
	// unset) and its field in the `columnCount` columns after it, so that the fields of the
	// controls added this way line up in one column.
	ThisBuilder& AddTextControl(BTextControl* textControl, int32 column, int32 row,
		alignment labelAlignment = B_ALIGN_HORIZONTAL_UNSET, int32 columnCount = 1,
		int32 rowCount = 1)
	{
		// Two items stand for the one control. With column 0 and columnCount 2 the label is in
		// column 0 and the text field in columns 1 and 2, so the control takes up three columns in
		// all.
		return _AddParts(textControl->CreateLabelLayoutItem(),
			textControl->CreateTextViewLayoutItem(), column, row, labelAlignment, columnCount,
			rowCount);
	}
	ThisBuilder& AddMenuField(BMenuField* menuField, int32 column, int32 row,
		alignment labelAlignment = B_ALIGN_HORIZONTAL_UNSET, int32 columnCount = 1,
		int32 rowCount = 1)
	{
		// Split into label and menu bar in the same way, so menu fields and text controls added at
		// the same column line up with each other.
		return _AddParts(menuField->CreateLabelLayoutItem(), menuField->CreateMenuBarLayoutItem(),
			column, row, labelAlignment, columnCount, rowCount);
	}

	// The spacing has no default here because the column and row after it have none; pass
	// B_USE_DEFAULT_SPACING for the usual one.
	GroupBuilder AddGroup(orientation orientation, float spacing, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1)
	{
		GroupBuilder builder(new BGroupLayout(orientation, spacing));
		builder.SetParent(this);
		fLayout->AddItem(builder.Layout(), column, row, columnCount, rowCount);
		return builder;
	}
	// The group view occupies the cells, and what the returned builder adds goes into that view.
	GroupBuilder AddGroup(
		BGroupView* groupView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		GroupBuilder builder(groupView);
		builder.SetParent(this);
		fLayout->AddView(groupView, column, row, columnCount, rowCount);
		return builder;
	}
	GroupBuilder AddGroup(BGroupLayout* groupLayout, int32 column, int32 row, int32 columnCount = 1,
		int32 rowCount = 1)
	{
		GroupBuilder builder(groupLayout);
		builder.SetParent(this);
		fLayout->AddItem(groupLayout, column, row, columnCount, rowCount);
		return builder;
	}

	// Of the four numbers that must be given, the first two are spacings and the next two the
	// cell: AddGrid(0, 0, 1, 2) makes an unspaced grid in column 1, row 2.
	GridBuilder AddGrid(float horizontal, float vertical, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1)
	{
		GridBuilder builder(new BGridLayout(horizontal, vertical));
		builder.SetParent(this);
		fLayout->AddItem(builder.Layout(), column, row, columnCount, rowCount);
		return builder;
	}
	GridBuilder AddGrid(
		BGridLayout* gridLayout, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		GridBuilder builder(gridLayout);
		builder.SetParent(this);
		fLayout->AddItem(gridLayout, column, row, columnCount, rowCount);
		return builder;
	}
	GridBuilder AddGrid(
		BGridView* gridView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		GridBuilder builder(gridView);
		builder.SetParent(this);
		fLayout->AddView(gridView, column, row, columnCount, rowCount);
		return builder;
	}

	// Makes a new split view and puts that in the cells, since a split builder works on a view.
	SplitBuilder AddSplit(orientation orientation, float spacing, int32 column, int32 row,
		int32 columnCount = 1, int32 rowCount = 1)
	{
		SplitBuilder builder(orientation, spacing);
		builder.SetParent(this);
		fLayout->AddView(builder.View(), column, row, columnCount, rowCount);
		return builder;
	}
	SplitBuilder AddSplit(
		BSplitView* splitView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		SplitBuilder builder(splitView);
		builder.SetParent(this);
		fLayout->AddView(splitView, column, row, columnCount, rowCount);
		return builder;
	}

	// The numbers are all cell positions and spans, as a card layout is made without any spacing.
	CardBuilder AddCards(int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		CardBuilder builder(new BCardLayout());
		builder.SetParent(this);
		fLayout->AddItem(builder.Layout(), column, row, columnCount, rowCount);
		return builder;
	}
	CardBuilder AddCards(
		BCardLayout* cardLayout, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		CardBuilder builder(cardLayout);
		builder.SetParent(this);
		fLayout->AddItem(cardLayout, column, row, columnCount, rowCount);
		return builder;
	}
	CardBuilder AddCards(
		BCardView* cardView, int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		CardBuilder builder(cardView);
		builder.SetParent(this);
		fLayout->AddView(cardView, column, row, columnCount, rowCount);
		return builder;
	}

	// Glue fills the cells it is given, which lets an otherwise empty column or row take up spare
	// space.
	ThisBuilder& AddGlue(int32 column, int32 row, int32 columnCount = 1, int32 rowCount = 1)
	{
		fLayout->AddItem(BSpaceLayoutItem::CreateGlue(), column, row, columnCount, rowCount);
		return *this;
	}

	ThisBuilder& SetHorizontalSpacing(float spacing)
	{
		fLayout->SetHorizontalSpacing(spacing);
		return *this;
	}
	ThisBuilder& SetVerticalSpacing(float spacing)
	{
		fLayout->SetVerticalSpacing(spacing);
		return *this;
	}
	ThisBuilder& SetSpacing(float horizontal, float vertical)
	{
		fLayout->SetSpacing(horizontal, vertical);
		return *this;
	}
	// Weights belong to whole columns and rows, since the items in one column share its width.
	// That is why no Add method of the grid takes a weight.
	ThisBuilder& SetColumnWeight(int32 column, float weight)
	{
		fLayout->SetColumnWeight(column, weight);
		return *this;
	}
	ThisBuilder& SetRowWeight(int32 row, float weight)
	{
		fLayout->SetRowWeight(row, weight);
		return *this;
	}
	ThisBuilder& SetInsets(float left, float top, float right, float bottom)
	{
		fLayout->SetInsets(left, top, right, bottom);
		return *this;
	}
	ThisBuilder& SetInsets(float horizontal, float vertical)
	{
		fLayout->SetInsets(horizontal, vertical);
		return *this;
	}
	ThisBuilder& SetInsets(float insets)
	{
		fLayout->SetInsets(insets);
		return *this;
	}
	ThisBuilder& SetExplicitMinSize(BSize size)
	{
		fLayout->SetExplicitMinSize(size);
		return *this;
	}
	ThisBuilder& SetExplicitMaxSize(BSize size)
	{
		fLayout->SetExplicitMaxSize(size);
		return *this;
	}
	ThisBuilder& SetExplicitPreferredSize(BSize size)
	{
		fLayout->SetExplicitPreferredSize(size);
		return *this;
	}
	ThisBuilder& SetExplicitAlignment(BAlignment alignment)
	{
		fLayout->SetExplicitAlignment(alignment);
		return *this;
	}

	// As for a group, gives the layout itself, so a grid can be handed over where a layout or
	// layout item is wanted.
	operator BGridLayout*() { return fLayout; }

private:
	ThisBuilder& _AddParts(BLayoutItem* label, BLayoutItem* field, int32 column, int32 row,
		alignment labelAlignment, int32 columnCount, int32 rowCount)
	{
		// The label and field are placed as a pair, so neither goes into the grid unless both
		// exist.
		if (label == nullptr || field == nullptr)
			return *this;
		// Just the horizontal alignment is chosen by the caller; the vertical one stays unset.
		label->SetExplicitAlignment(BAlignment(labelAlignment, B_ALIGN_VERTICAL_UNSET));
		// The label has one column whatever columnCount says; that count is the field's. Both get
		// the same rowCount, so they cover the same rows. For column 2 and columnCount 3, the
		// label is in column 2 and the field in columns 3 to 5.
		fLayout->AddItem(label, column, row, 1, rowCount);
		fLayout->AddItem(field, column + 1, row, columnCount, rowCount);
		return *this;
	}

	BGridLayout* fLayout;
};

// Fills a split view: each view, item or nested layout added becomes one part between
// splitters. SetCollapsible applies to the parts added so far, or to those it names.
template <typename ParentBuilder> class Split : public Base<ParentBuilder> {
public:
	typedef Split<ParentBuilder> ThisBuilder;
	typedef Group<ThisBuilder> GroupBuilder;
	typedef Grid<ThisBuilder> GridBuilder;
	typedef Split<ThisBuilder> SplitBuilder;
	typedef Cards<ThisBuilder> CardBuilder;

	// A new split view to be added somewhere.
	explicit Split(orientation orientation = B_HORIZONTAL, float spacing = B_USE_DEFAULT_SPACING) :
		fView(new BSplitView(orientation, spacing))
	{
	}
	// Goes on filling a split view made elsewhere. Parts it already has stay, and count when
	// SetCollapsible is given an index.
	explicit Split(BSplitView* view) :
		fView(view)
	{
	}

	BSplitView* View() const { return fView; }
	// Separate from GetSplitView because a BSplitView** does not convert to a BView**, although
	// the pointers themselves do.
	ThisBuilder& GetView(BView** _view)
	{
		*_view = fView;
		return *this;
	}
	ThisBuilder& GetSplitView(BSplitView** _view)
	{
		*_view = fView;
		return *this;
	}

	// Parts go in through the split view's AddChild and not through a layout, as this builder
	// holds the view.
	ThisBuilder& Add(BView* view)
	{
		fView->AddChild(view);
		return *this;
	}
	ThisBuilder& Add(BView* view, float weight)
	{
		fView->AddChild(view, weight);
		return *this;
	}
	ThisBuilder& Add(BLayoutItem* item)
	{
		fView->AddChild(item);
		return *this;
	}
	ThisBuilder& Add(BLayoutItem* item, float weight)
	{
		fView->AddChild(item, weight);
		return *this;
	}

	// The bare layout becomes a part itself. The builder returned fills that part, and End() comes
	// back to add the next one.
	GroupBuilder AddGroup(
		orientation orientation, float spacing = B_USE_DEFAULT_SPACING, float weight = 1.0f)
	{
		GroupBuilder builder(new BGroupLayout(orientation, spacing));
		builder.SetParent(this);
		fView->AddChild(builder.Layout(), weight);
		return builder;
	}
	GroupBuilder AddGroup(BGroupView* groupView, float weight = 1.0f)
	{
		GroupBuilder builder(groupView);
		builder.SetParent(this);
		fView->AddChild(groupView, weight);
		return builder;
	}
	GroupBuilder AddGroup(BGroupLayout* groupLayout, float weight = 1.0f)
	{
		GroupBuilder builder(groupLayout);
		builder.SetParent(this);
		fView->AddChild(groupLayout, weight);
		return builder;
	}

	GridBuilder AddGrid(float horizontal = B_USE_DEFAULT_SPACING,
		float vertical = B_USE_DEFAULT_SPACING, float weight = 1.0f)
	{
		GridBuilder builder(new BGridLayout(horizontal, vertical));
		builder.SetParent(this);
		fView->AddChild(builder.Layout(), weight);
		return builder;
	}
	GridBuilder AddGrid(BGridView* gridView, float weight = 1.0f)
	{
		GridBuilder builder(gridView);
		builder.SetParent(this);
		fView->AddChild(gridView, weight);
		return builder;
	}
	GridBuilder AddGrid(BGridLayout* gridLayout, float weight = 1.0f)
	{
		GridBuilder builder(gridLayout);
		builder.SetParent(this);
		fView->AddChild(gridLayout, weight);
		return builder;
	}

	// A split within a split: the inner split view is one part of the outer, which allows
	// splitters in both directions.
	SplitBuilder AddSplit(
		orientation orientation, float spacing = B_USE_DEFAULT_SPACING, float weight = 1.0f)
	{
		SplitBuilder builder(orientation, spacing);
		builder.SetParent(this);
		fView->AddChild(builder.View(), weight);
		return builder;
	}
	SplitBuilder AddSplit(BSplitView* splitView, float weight = 1.0f)
	{
		SplitBuilder builder(splitView);
		builder.SetParent(this);
		fView->AddChild(splitView, weight);
		return builder;
	}

	CardBuilder AddCards(float weight = 1.0f)
	{
		CardBuilder builder(new BCardLayout());
		builder.SetParent(this);
		fView->AddChild(builder.Layout(), weight);
		return builder;
	}
	CardBuilder AddCards(BCardLayout* cardLayout, float weight = 1.0f)
	{
		CardBuilder builder(cardLayout);
		builder.SetParent(this);
		fView->AddChild(cardLayout, weight);
		return builder;
	}
	CardBuilder AddCards(BCardView* cardView, float weight = 1.0f)
	{
		CardBuilder builder(cardView);
		builder.SetParent(this);
		fView->AddChild(cardView, weight);
		return builder;
	}

	// Where this stands in the chain matters: parts added after it are not covered by the call.
	ThisBuilder& SetCollapsible(bool collapsible)
	{
		fView->SetCollapsible(collapsible);
		return *this;
	}
	// The part has to be added before it can be named. After two Add calls, index 1 is the second
	// part.
	ThisBuilder& SetCollapsible(int32 index, bool collapsible)
	{
		fView->SetCollapsible(index, collapsible);
		return *this;
	}
	ThisBuilder& SetCollapsible(int32 first, int32 last, bool collapsible)
	{
		fView->SetCollapsible(first, last, collapsible);
		return *this;
	}
	// The insets are those of the split view as a whole, not of its parts.
	ThisBuilder& SetInsets(float left, float top, float right, float bottom)
	{
		fView->SetInsets(left, top, right, bottom);
		return *this;
	}
	ThisBuilder& SetInsets(float horizontal, float vertical)
	{
		fView->SetInsets(horizontal, vertical);
		return *this;
	}
	ThisBuilder& SetInsets(float insets)
	{
		fView->SetInsets(insets);
		return *this;
	}

	// A split view is a view, so a split chain can be passed straight to a method that takes a
	// BView*, such as Add(BView*) of another builder.
	operator BSplitView*() { return fView; }

private:
	// The view itself, where the group, grid and card builders keep a layout. It is not owned.
	BSplitView* fView;
};

// Fills a card layout, which shows one of its items at a time in the same area. The cards do not
// share out space between them, so these Add methods take no weight, spacing between cards or
// position. The order of adding gives the cards their indices.
template <typename ParentBuilder> class Cards : public Base<ParentBuilder> {
public:
	typedef Cards<ParentBuilder> ThisBuilder;
	typedef Group<ThisBuilder> GroupBuilder;
	typedef Grid<ThisBuilder> GridBuilder;
	typedef Split<ThisBuilder> SplitBuilder;
	typedef Cards<ThisBuilder> CardBuilder;

	// Makes a card view and keeps just its layout; the view is reached through View().
	Cards() :
		fLayout((new BCardView())->CardLayout())
	{
	}
	explicit Cards(BWindow* window) :
		fLayout(new BCardLayout())
	{
		window->SetLayout(fLayout);
	}
	// Gives the view a new card layout, whatever it had. Pass a BCardLayout* or a BCardView* to
	// add cards to those already there.
	explicit Cards(BView* view) :
		fLayout(new BCardLayout())
	{
		view->SetLayout(fLayout);
	}
	explicit Cards(BCardLayout* layout) :
		fLayout(layout)
	{
	}
	explicit Cards(BCardView* view) :
		fLayout(view->CardLayout())
	{
	}

	BCardLayout* Layout() const { return fLayout; }
	BView* View() const { return fLayout->Owner(); }
	ThisBuilder& GetLayout(BCardLayout** _layout)
	{
		*_layout = fLayout;
		return *this;
	}
	ThisBuilder& GetView(BView** _view)
	{
		*_view = View();
		return *this;
	}

	// The view becomes one whole card. For several views on one card, start a group or grid and
	// add them to that.
	ThisBuilder& Add(BView* view)
	{
		fLayout->AddView(view);
		return *this;
	}
	ThisBuilder& Add(BLayoutItem* item)
	{
		fLayout->AddItem(item);
		return *this;
	}

	// The whole group is a single card: what is added before End() shares that card, and what is
	// added after End() starts the next. The spacing applies inside the group.
	GroupBuilder AddGroup(orientation orientation, float spacing = B_USE_DEFAULT_SPACING)
	{
		GroupBuilder builder(new BGroupLayout(orientation, spacing));
		builder.SetParent(this);
		fLayout->AddItem(builder.Layout());
		return builder;
	}
	GroupBuilder AddGroup(BGroupView* groupView)
	{
		GroupBuilder builder(groupView);
		builder.SetParent(this);
		fLayout->AddView(groupView);
		return builder;
	}
	GroupBuilder AddGroup(BGroupLayout* groupLayout)
	{
		GroupBuilder builder(groupLayout);
		builder.SetParent(this);
		fLayout->AddItem(groupLayout);
		return builder;
	}

	GridBuilder AddGrid(
		float horizontal = B_USE_DEFAULT_SPACING, float vertical = B_USE_DEFAULT_SPACING)
	{
		GridBuilder builder(new BGridLayout(horizontal, vertical));
		builder.SetParent(this);
		fLayout->AddItem(builder.Layout());
		return builder;
	}
	GridBuilder AddGrid(BGridLayout* gridLayout)
	{
		GridBuilder builder(gridLayout);
		builder.SetParent(this);
		fLayout->AddItem(gridLayout);
		return builder;
	}
	GridBuilder AddGrid(BGridView* gridView)
	{
		GridBuilder builder(gridView);
		builder.SetParent(this);
		fLayout->AddView(gridView);
		return builder;
	}

	// The new split view makes up one card, with its parts shown together.
	SplitBuilder AddSplit(orientation orientation, float spacing = B_USE_DEFAULT_SPACING)
	{
		SplitBuilder builder(orientation, spacing);
		builder.SetParent(this);
		fLayout->AddView(builder.View());
		return builder;
	}
	SplitBuilder AddSplit(BSplitView* splitView)
	{
		SplitBuilder builder(splitView);
		builder.SetParent(this);
		fLayout->AddView(splitView);
		return builder;
	}

	// Cards within a card: the inner layout has its own visible item and its own indices.
	CardBuilder AddCards()
	{
		CardBuilder builder(new BCardLayout());
		builder.SetParent(this);
		fLayout->AddItem(builder.Layout());
		return builder;
	}
	CardBuilder AddCards(BCardLayout* cardLayout)
	{
		CardBuilder builder(cardLayout);
		builder.SetParent(this);
		fLayout->AddItem(cardLayout);
		return builder;
	}
	CardBuilder AddCards(BCardView* cardView)
	{
		CardBuilder builder(cardView);
		builder.SetParent(this);
		fLayout->AddView(cardView);
		return builder;
	}

	ThisBuilder& SetExplicitMinSize(BSize size)
	{
		fLayout->SetExplicitMinSize(size);
		return *this;
	}
	ThisBuilder& SetExplicitMaxSize(BSize size)
	{
		fLayout->SetExplicitMaxSize(size);
		return *this;
	}
	ThisBuilder& SetExplicitPreferredSize(BSize size)
	{
		fLayout->SetExplicitPreferredSize(size);
		return *this;
	}
	ThisBuilder& SetExplicitAlignment(BAlignment alignment)
	{
		fLayout->SetExplicitAlignment(alignment);
		return *this;
	}
	// Indices follow the order of adding, so call this after the card in question is in. With
	// three cards added, index 2 is the last.
	ThisBuilder& SetVisibleItem(int32 index)
	{
		fLayout->SetVisibleItem(index);
		return *this;
	}

	// Gives the card layout, which the program usually keeps so that it can switch cards later.
	operator BCardLayout*() { return fLayout; }

private:
	BCardLayout* fLayout;
};

// Fills a menu (or menu bar): AddMenu starts a builder for a submenu, AddItem one for the item
// it adds, and End() returns.
template <typename ParentBuilder> class Menu : public Base<ParentBuilder> {
public:
	typedef Menu<ParentBuilder> ThisBuilder;
	// The item builder gets this menu's parent, not this menu, as its own parent. An item is thus
	// no level of its own: End() after AddItem leaves the whole menu, and further items are added
	// without an End() in between.
	typedef MenuItem<ParentBuilder> ItemBuilder;
	typedef Menu<ThisBuilder> MenuBuilder;

	// The menu must exist already and must not be null. There is no form that makes one, except
	// AddMenu for submenus.
	explicit Menu(BMenu* menu) :
		fMenu(menu)
	{
	}

	// Takes the pointer by reference, so the caller passes the variable itself and not its address
	// as with GetLayout.
	ThisBuilder& GetMenu(BMenu*& _menu)
	{
		_menu = fMenu;
		return *this;
	}

	// The menu takes ownership of the item or message.
	ItemBuilder AddItem(BMenuItem* item)
	{
		fMenu->AddItem(item);
		// The "this->" is needed: fParent is in a base class that depends on the template
		// parameter, and the plain name would not be looked up there.
		return ItemBuilder(this->fParent, this, item);
	}
	ItemBuilder AddItem(BMenu* menu)
	{
		fMenu->AddItem(menu);
		// The menu makes the item that holds the submenu, so it has to be looked up afterwards.
		// The chain stays in this menu, with that item ready for setting up; AddMenu goes into the
		// submenu instead.
		return ItemBuilder(this->fParent, this, fMenu->ItemAt(fMenu->IndexOf(menu)));
	}
	ItemBuilder AddItem(
		const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0)
	{
		return AddItem(new BMenuItem(label, message, shortcut, modifiers));
	}
	// Makes the message from its command code. For an item without a message pass nullptr: a
	// literal 0 fits this overload and the BMessage* one equally well and does not compile.
	ItemBuilder AddItem(
		const char* label, uint32 messageWhat, char shortcut = 0, uint32 modifiers = 0)
	{
		return AddItem(new BMenuItem(label, new BMessage(messageWhat), shortcut, modifiers));
	}

	// Goes down into the submenu; its End() returns here. Called after AddItem, it runs on the
	// item builder's menu part, so End() then gives a menu builder and the item can no longer be
	// set up.
	MenuBuilder AddMenu(BMenu* menu)
	{
		fMenu->AddItem(menu);
		MenuBuilder builder(menu);
		builder.SetParent(this);
		return builder;
	}
	MenuBuilder AddMenu(const char* title, menu_layout layout = B_ITEMS_IN_COLUMN)
	{
		return AddMenu(new BMenu(title, layout));
	}

	// Returns the menu builder, so SetEnabled and SetMarked cannot follow a separator; they must
	// come straight after the item they are for.
	ThisBuilder& AddSeparator()
	{
		fMenu->AddSeparatorItem();
		return *this;
	}

private:
	BMenu* fMenu;
};

// The item a menu builder just added, for setting it up; the Menu calls go on in that menu.
template <typename ParentBuilder> class MenuItem : public Menu<ParentBuilder> {
public:
	// Hides the menu builder's typedef of that name, so that the item setters return the item
	// builder and can be chained.
	typedef MenuItem<ParentBuilder> ThisBuilder;

	// Copies the menu builder, so this one has the same menu and can add to it without referring
	// back to the builder it came from.
	MenuItem(ParentBuilder* parentBuilder, Menu<ParentBuilder>* menuBuilder, BMenuItem* item) :
		Menu<ParentBuilder>(*menuBuilder),
		fItem(item)
	{
		this->SetParent(parentBuilder);
	}

	ThisBuilder& GetItem(BMenuItem*& _item)
	{
		_item = fItem;
		return *this;
	}
	ThisBuilder& SetEnabled(bool enabled)
	{
		// The item can be null when it was looked up in the menu, so the setters pass over a null
		// one and the chain goes on.
		if (fItem != nullptr)
			fItem->SetEnabled(enabled);
		return *this;
	}
	ThisBuilder& SetMarked(bool marked)
	{
		if (fItem != nullptr)
			fItem->SetMarked(marked);
		return *this;
	}

private:
	// The item the setters act on. A further AddItem returns a new builder for the new item and
	// leaves this one as it is.
	BMenuItem* fItem;
};

} // namespace BLayoutBuilder
