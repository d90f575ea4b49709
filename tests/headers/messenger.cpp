// After <Messenger.h> alone, or <Handler.h> alone, a message is complete.
#include <Handler.h>
#include <Messenger.h>

int MessengerAlone()
{
	BMessage message('ping');
	message.AddString("name", "value");
	BMessenger nowhere;
	return nowhere.SendMessage(&message) != B_OK && message.HasString("name") ? 0 : 1;
}
