// After <storage/MimeType.h> alone a type can be checked; <NodeInfo.h> and <Mime.h> name theirs.
#include <Mime.h>
#include <NodeInfo.h>
#include <storage/MimeType.h>

int MimeAlone()
{
	const BMimeType type("text/plain");
	const icon_size size = B_MINI_ICON;
	BNodeInfo info;
	return type.IsValid() && size == 16 && info.InitCheck() == B_NO_INIT ? 0 : 1;
}
