// Test helper: a view whose layout sizes are all explicit, for frames that follow from them
// alone.
#pragma once

#include <View.h>

inline BView* Sized(BSize min, BSize max, BSize preferred)
{
	BView* view = new BView("item", 0);
	view->SetExplicitMinSize(min);
	view->SetExplicitMaxSize(max);
	view->SetExplicitPreferredSize(preferred);
	return view;
}
