// Views and the keyboard focus: the hook that hears the window's activation.
#include <View.h>

void BView::WindowActivated(bool active) {}
