// The gallery's scripted tour on the headless desktop, with a screenshot after every step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <Point.h>
#include <SupportDefs.h>

namespace saffron::tool {

class GalleryWindow;

// Clicks and points at the gallery's widgets the way a user would, through saffron::Desktop, waits
// until the kit is idle after each step, writes the whole screen to DIR/NN-NAME.png and prints "N
// what it did: DIR/NN-NAME.png". The last step closes the window, which quits the application.
class GalleryTour {
public:
	// `window` is shown and stays alive until the tour asks it to close. The directory exists.
	GalleryTour(GalleryWindow* window, const std::string& directory);

	// Runs in a thread of its own, while the application runs. 0 when every step was done and every
	// picture written; otherwise 1, with one line on standard error saying what failed.
	int Run();

private:
	struct Step {
		const char* name;
		// Acts, then says what it did; false when the step failed, with `_failure` set.
		std::function<bool(std::string* _what, std::string* _failure)> act;
	};

	std::vector<Step> _Steps();
	// Runs `locate` with the window locked.
	BPoint _Locate(const std::function<BPoint(GalleryWindow*)>& locate);
	bool _ClickOnNoteButton(const char* name, std::string* _failure);

	GalleryWindow* fWindow;
	std::string fDirectory;
};

} // namespace saffron::tool
