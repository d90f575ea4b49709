// After <ListView.h> alone the list items are there.
#include <ListView.h>

int ListViewAlone()
{
	BStringItem item("entry");
	return strcmp(item.Text(), "entry") == 0 ? 0 : 1;
}
