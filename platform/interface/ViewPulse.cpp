// Views' pulse hook.
#include "View.h"

void BView::Pulse() {}
