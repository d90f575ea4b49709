// After <Window.h> alone a message is complete and the application's message codes are there.
#include <Window.h>

int WindowAlone()
{
	BMessage message(B_QUIT_REQUESTED);
	message.AddInt32("value", 1);
	return message.FindInt32("value") == 1 && message.what == B_QUIT_REQUESTED ? 0 : 1;
}
