// The application's list of windows, which windows join when made and leave when deleted.
#pragma once

#include <vector>

#include <Messenger.h>

class BLooper;
class BWindow;

namespace saffron {

// Windows in the order they were made. `looper` is the window itself, as a looper.
void AddWindow(BWindow* window, BLooper* looper);
void RemoveWindow(BWindow* window);
int32 CountWindows();
BWindow* WindowAt(int32 index);
// Messengers of the windows, in order, taken while none of them can be deleted.
std::vector<BMessenger> WindowMessengers();
// Whether a window is active (has the focus), as it tells; a window deleted is no longer active.
void SetWindowActive(BWindow* window, bool active);
bool IsAnyWindowActive();
// True while the application asks its windows to quit; a window that quits the application when
// it closes does not ask again then.
bool IsApplicationQuitting();

} // namespace saffron
