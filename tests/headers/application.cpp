// After <Application.h> alone the message, its codes, the geometry values and the list are there.
#include <Application.h>

int ApplicationAlone()
{
	BMessage message(B_QUIT_REQUESTED);
	message.AddRect("frame", BRect(0, 0, 9, 9));
	BList list;
	list.AddItem(&message);
	const BPoint where(1, 2);
	return message.what == B_QUIT_REQUESTED && list.CountItems() == 1 && where.y == 2 ? 0 : 1;
}
