// hello: a month calendar in a window on the screen, saved as a picture.
#include <Application.h>
#include <Message.h>
#include <Window.h>
#include <calendar/Calender.h>
#include <display/Desktop.h>

int main()
{
	BApplication app("application/x-vnd.example-hello");
	BWindow* window = new BWindow(
		BRect(100, 100, 659, 599), "Hello", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	window->AddChild(new MCalender(window->Bounds(), "calendar", "", new BMessage('date'), 2000, 1,
		14, true, false, ENGLISH, B_FOLLOW_ALL_SIDES, B_WILL_DRAW));
	window->Show();
	saffron::Desktop::WaitIdle();
	return saffron::Desktop::SaveScreenshot("hello.png") == B_OK ? 0 : 1;
}
